// SPDX-License-Identifier: GPL-3.0-or-later
// One screen of the game, in this process, on a headless engine over the test game folder: the
// frame function updates it and the render function draws it, as the game's own functions do.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/Screen.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "profiles/UserStore.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/UiTestGame.h"

namespace ui_test {

class UiWorld : public testing_support::ScreenDriver {
 public:
  // withSound: the built game's sounds on the system's device (a silent one under CTest).
  explicit UiWorld(const std::string& saveXml = "", const std::vector<std::string>& leaveOut = {},
                   bool withSound = false) {
    if (withSound) {
      unsetenv("MORPA_NO_AUDIO");
      std::filesystem::create_directories(game / "res/sound");
      std::error_code ec;  // no sounds built: the test finds none playing
      std::filesystem::copy(std::string(MORPA_GAME_DIR) + "/res/sound", game / "res/sound", ec);
    } else {
      setenv("MORPA_NO_AUDIO", "1", 1);
    }
    WriteUiGame(game.path(), leaveOut);
    if (!saveXml.empty()) testing_support::WriteFile(saves / "Save.xml", saveXml);
    engine = std::make_unique<testing_support::HeadlessEngine>(game.path());
    Drive(engine->hge);
    data = std::make_unique<GameData>(hge);
    while (!data->Loaded()) data->LoadStep();
    data->Users()->Open(saves.path());
  }
  ~UiWorld() override {
    screen.reset();
    data.reset();
    engine.reset();
  }

  template <class S, class... Args>
  S* Open(Args&&... args) {
    screen.reset();
    screen = std::make_unique<S>(data.get(), hge, std::forward<Args>(args)...);
    code = ScreenCode::Stay;
    return static_cast<S*>(screen.get());
  }

  HTEXTURE Tex(const std::string& script, const std::string& name) {
    hgeResourceManager* res = data->Resources(script);
    if (!res) return 0;
    if (name.rfind("spr", 0) == 0) {
      hgeSprite* s = res->GetSprite(name.c_str());
      return s ? s->GetTexture() : 0;
    }
    return res->GetTexture(name.c_str());
  }
  // Whether the last frame drew a quad of this picture, and where its first one went.
  bool Drew(const std::string& script, const std::string& name, hgeRect* where = nullptr) {
    HTEXTURE t = Tex(script, name);
    for (const hgeQuad& q : hge->Debug_SceneQuads()) {
      if (t && q.tex == t && (q.v[0].col >> 24) != 0) {
        if (where) where->Set(q.v[0].x, q.v[0].y, q.v[2].x, q.v[2].y);
        return true;
      }
    }
    return false;
  }

  std::string SavedFile() const { return testing_support::ReadFile(saves / "Save.xml"); }
  UserStore& Users() { return *data->Users(); }

  testing_support::TempDir game, saves;
  std::unique_ptr<testing_support::HeadlessEngine> engine;
  std::unique_ptr<GameData> data;
};

}  // namespace ui_test
