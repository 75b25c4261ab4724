// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GameData.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/ResourceScripts.h"
#include "core/Shell.h"
#include "platform/hge.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "puzzle/PuzzleGame.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"

GameData::GameData(HGE* h) : hge(h), language(h) {
  users = std::make_unique<UserStore>();
  planets = std::make_unique<PlanetCatalogue>(ExeFolder() + "res/xml_data/planets.xml");
  for (const char* name : kResourceScripts) resourceFiles.emplace_back(name);
  // The fonts' atlas pictures first: the first script draws its text with them.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ExeFolder() + "res/fonts", error)) {
    if (entry.path().extension() == ".png")
      hge->Texture_Prefetch(("res/fonts/" + entry.path().filename().string()).c_str());
  }
  // The pictures of every precached script start decoding now, on the engine's workers, while
  // the splashes show; each loading step then only hands ready pixels over.
  for (int i = 0; i < kResourceScriptCount - 1; ++i)
    hgeResourceManager(resourceFiles[i].c_str()).Prefetch();
}

GameData::~GameData() {
  looks.reset();  // it borrows the creatures' script
  // Scripts go in loading order, each purging its textures first.
  for (const std::string& name : resourceFiles) {
    auto it = resources.find(name);
    if (it == resources.end()) continue;
    it->second->Purge(0);
    resources.erase(it);
  }
  users.reset();
  planets.reset();
  puzzleGame.reset();
}

hgeResourceManager* GameData::Resources(const std::string& scriptName) const {
  auto it = resources.find(scriptName);
  return it == resources.end() ? nullptr : it->second.get();
}

int GameData::LoadStep() {
  switch (stage) {
    case LoadStage::Sounds:
      progress = sound.LoadNext(0.7f, 0.7f);
      if (sound.Ready()) stage = LoadStage::PuzzleGame;
      break;
    case LoadStage::PuzzleGame:
      puzzleGame = std::make_unique<PuzzleGame>(hge, &sound);
      progress += 1;
      fileBase = progress;
      stage = LoadStage::Scripts;
      break;
    case LoadStage::Scripts:
      LoadScript(progress - fileBase);
      progress += 1;
      break;
  }
  return progress;
}

void GameData::LoadScript(int i) {
  if (i >= kResourceScriptCount) {
    looks = std::make_unique<LookCatalogue>(Resources("res/creatures.res"));
    loaded = true;
    return;
  }
  const std::string& name = resourceFiles[i];
  auto start = std::chrono::steady_clock::now();
  auto& manager = resources[name];
  manager = std::make_unique<hgeResourceManager>(name.c_str());
  // The help pages load when first shown; everything else is made now, off the game screens.
  if (i < kResourceScriptCount - 1 && !manager->Precache(0))
    hge->System_Log("%s - can't load file.", name.c_str());
  // One script is one frame of the loading screen: its time shows where loading is slow.
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  hge->System_Log("Loaded %s in %.1f ms", name.c_str(), ms);
}

void GameData::ApplyCursor() {
  if (!cursorGui) return;
  hgeResourceManager* common = Resources("common.res");
  hgeSprite* cursor = common ? common->GetSprite("sprMenuMainCursor") : nullptr;
  if (users->UserCount() >= 1) {
    int winCursor = users->Profile().Options().WinCursor();
    hge->System_SetState(HGE_HIDEMOUSE, winCursor == 0);
    cursorGui->SetCursor(winCursor == 0 ? cursor : nullptr);
  } else {
    // No player yet: the game's own cursor over the hidden system one.
    cursorGui->SetCursor(cursor);
  }
}

void GameData::ApplyVolumes() {
  bool player = users->UserCount() >= 1;
  sound.SetMusicVolume(player ? users->Profile().Options().Sound() : 0.7f);
  sound.SetEffectVolume(player ? users->Profile().Options().Effect() : 0.7f);
}

void GameData::ApplyDisplayMode() {
  int width = 0, height = 0;
  bool small = hge->System_GetDesktopMode(&width, &height) && (width <= 800 || height <= 600);
  if (users->UserCount() >= 1) {
    hge->System_SetState(HGE_WINDOWED, !(small || users->Profile().Options().FullScreen() != 0));
  } else {
    hge->System_SetState(HGE_WINDOWED, false);
  }
}
