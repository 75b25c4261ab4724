#include "app/Shell.h"

#include "platform/hge.h"

bool paused = false;

std::string ExeFolder() {
  HGE* hge = hgeCreate(HGE_VERSION);
  std::string folder = hge->Resource_MakePath(nullptr);
  hge->Release();
  return folder;
}
