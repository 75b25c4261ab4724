#include "core/Shell.h"

#include "platform/Files.h"

std::string ExeFolder() {
  return files::GameFolder();
}
