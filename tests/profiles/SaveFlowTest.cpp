// SPDX-License-Identifier: GPL-3.0-or-later
// The save as a player meets it in the real game, headless: a Save.xml the system will not hand
// over at start is left as it is, and the game says so and ends rather than play without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/GameSession.h"
#include "tests/profiles/SaveTestSupport.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::ReadFile;

namespace {

// The environment that makes the game's opening of one file fail with an error number.
std::string FailingOpen(const std::string& path, int error) {
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  // The sanitizer runtime wants to be the first library loaded; the preloaded one comes first.
  asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
  return "LD_PRELOAD='" + std::string(MORPA_OPEN_FAILURE) + "' MORPA_FAIL_OPEN='" + path +
         "' MORPA_FAIL_OPEN_ERRNO=" + std::to_string(error) + " ASAN_OPTIONS='" + asan + "'";
}

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFlow, ASaveThatCannotBeReadAtStartIsLeftAsItIsAndTheGameEnds) {
  const std::string save = savetest::SaveDocument(2, 1, 3, 1);
  GameSession game(save);
  testing_support::WriteFile(game.SavePath() + ".bak", save);
  game.environment = FailingOpen(game.SavePath(), EACCES);
  PlayScript s(8);
  s.Shot("menu.png").Quit();
  EXPECT_FALSE(game.Run(s));
  EXPECT_EQ(game.result.status, 1) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("Message box: Morpa: The saved players cannot be read: cannot read " +
                          game.SavePath() + ": Permission denied"))
      << game.log;
  EXPECT_TRUE(game.Logged("Can't load saves!")) << game.log;
  EXPECT_FALSE(std::filesystem::exists(game.Shot("menu.png"))) << "the game went on to play";
  const std::string folder = game.dir / "save";
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"Save.xml", "Save.xml.bak"}));
  EXPECT_EQ(ReadFile(game.SavePath()), save);
  EXPECT_EQ(ReadFile(game.SavePath() + ".bak"), save);

  // Once the file can be read again, every player is there.
  game.environment.clear();
  PlayScript again(8);
  again.Shot("menu.png").Quit();
  ASSERT_TRUE(game.Run(again)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("User are loaded.")) << game.log;
  EXPECT_TRUE(std::filesystem::exists(game.Shot("menu.png")));
  testing_support::SavedGame saved(game.SavePath());
  ASSERT_NE(saved.User(2), nullptr);
  EXPECT_STREQ(saved.User(1)->Attribute("Name"), "Player0");
  EXPECT_STREQ(saved.User(2)->Attribute("Name"), "Player1");
}

}  // namespace
