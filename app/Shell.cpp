/*
 * Defines the shared pause flag and passes folder queries to the platform layer.
 */
#include "app/Shell.h"

#include "platform/Files.h"

bool paused = false;

std::string ExeFolder() {
  return files::GameFolder();
}
