// SPDX-License-Identifier: GPL-3.0-or-later
// The first level played with the keys, and with a game controller, in the real game, headless:
// the cursor walks to a chip, picks it, swaps it into a line, and the level is won with Alt+P+W.
// The board of the level is the one the seed deals: a first session opens the level and closes the
// window over it, which keeps the board in Save.xml, and the move is read off that board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/GameSession.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::SavedGame;

namespace {

constexpr int kSeed = 11;
constexpr int kRows = 11, kCols = 17;
// Where the cursor shows first.
constexpr int kMiddleCol = 8, kMiddleRow = 5;

// Ann, current, on the grass planet, with no level passed: the puzzle deals her level 0.
std::string FirstLevelSave() {
  return testing_support::SaveBuilder()
      .Player("Ann")
      .Score(0)
      .LevelMaxPass(0)
      .Planet(0, "grass")
      .ShortEmptyLists()
      .Puzzle(testing_support::SuspendedPuzzle(), false);
}

// The board's controls, on the keyboard or on a game controller.
struct Controls {
  const char* name;
  bool pad;
  // A press of "left", "right", "up", "down", "space" (the pick) or "enter" (the menus' press),
  // on the keys or the pad.
  void Press(PlayScript& s, const std::string& what) const {
    if (!pad)
      s.Key(what);
    else if (what == "space" || what == "enter")
      s.Do("pad a");
    else
      s.Do("pad dp" + what);
  }
  // From the start of the game to the board of the level, its chips faded in: the first key
  // shows the ring on Play, then Play, the planet's Enter and its puzzle button.
  PlayScript ToTheBoard() const {
    PlayScript s(8);
    Press(s, "down");
    s.Wait(0.2);
    Press(s, "enter");
    s.Wait(0.5);
    Press(s, "enter");
    s.Wait(1.5);
    Press(s, "enter");
    s.Wait(2.0);
    return s;
  }
};

// A swap of two neighbouring chips that makes a line, and the keys that make it from where the
// cursor first shows: across the row, along the column, Space, and the arrow toward the other.
struct KeyMove {
  int col = 0, row = 0;
  std::string toward;  // "right" or "down"
  std::vector<std::string> keys;
};

// The saved board: lines 0 to 10 the cells' types, 11 to 21 their chips.
bool Free(const std::vector<std::string>& lines, int c, int r) {
  char type = lines[r][c];
  char chip = lines[kRows + r][c];
  bool unlocked = type == 'G' || (type >= '0' && type <= '8' && (type - '0') % 3 == 0);
  return unlocked && chip >= '0' && chip <= '5';
}

int RunThrough(const std::vector<std::string>& kinds, int c, int r, int dc, int dr) {
  char kind = kinds[r][c];
  int n = 1;
  for (int s = 1;; ++s) {
    int x = c + s * dc, y = r + s * dr;
    if (x < 0 || y < 0 || x >= kCols || y >= kRows || kinds[y][x] != kind) break;
    ++n;
  }
  for (int s = 1;; ++s) {
    int x = c - s * dc, y = r - s * dr;
    if (x < 0 || y < 0 || x >= kCols || y >= kRows || kinds[y][x] != kind) break;
    ++n;
  }
  return n;
}

bool MakesLine(const std::vector<std::string>& kinds, int c, int r) {
  return kinds[r][c] >= '0' && kinds[r][c] <= '5' &&
         (RunThrough(kinds, c, r, 1, 0) >= 3 || RunThrough(kinds, c, r, 0, 1) >= 3);
}

// The scoring swap nearest to the cursor at (fromCol, fromRow) that it reaches in a straight walk
// (across its row, then along the chip's column) over no hole.
std::optional<KeyMove> FindKeyMove(const std::vector<std::string>& lines, int fromCol,
                                   int fromRow) {
  std::optional<KeyMove> best;
  int bestKeys = 0;
  std::vector<std::string> kinds(lines.begin() + kRows, lines.end());
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      for (int dir = 0; dir < 2; ++dir) {
        int oc = c + (dir == 0), orow = r + (dir == 1);
        if (oc >= kCols || orow >= kRows || !Free(lines, c, r) || !Free(lines, oc, orow)) continue;
        std::vector<std::string> swapped = kinds;
        std::swap(swapped[r][c], swapped[orow][oc]);
        if (!MakesLine(swapped, c, r) && !MakesLine(swapped, oc, orow)) continue;
        bool clear = true;
        for (int x = std::min(c, fromCol); x <= std::max(c, fromCol); ++x)
          clear = clear && lines[fromRow][x] != 'E';
        for (int y = std::min(r, fromRow); y <= std::max(r, fromRow); ++y)
          clear = clear && lines[y][c] != 'E';
        int keys = std::abs(c - fromCol) + std::abs(r - fromRow);
        if (!clear || (best && keys >= bestKeys)) continue;
        KeyMove m;
        m.col = c;
        m.row = r;
        m.toward = dir == 0 ? "right" : "down";
        for (int x = fromCol; x != c; x += c > x ? 1 : -1)
          m.keys.push_back(c > x ? "right" : "left");
        for (int y = fromRow; y != r; y += r > y ? 1 : -1) m.keys.push_back(r > y ? "down" : "up");
        best = m;
        bestKeys = keys;
      }
    }
  }
  return best;
}

std::vector<std::string> SavedLines(SavedGame& saved) {
  std::vector<std::string> out;
  TiXmlElement* user = saved.User();
  TiXmlElement* p = user ? user->FirstChildElement("SavedPuzzle") : nullptr;
  for (TiXmlElement* e = p ? p->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    out.push_back(e->Attribute("Puzzle") ? e->Attribute("Puzzle") : "?");
  return out;
}

int IntAttr(TiXmlElement* e, const char* name) {
  int v = -12345;
  if (e) e->QueryIntAttribute(name, &v);
  return v;
}

// The level the seed deals: the board kept when the window closes over it.
std::vector<std::string> DealtBoard(const Controls& controls) {
  GameSession deal(FirstLevelSave());
  PlayScript s = controls.ToTheBoard();
  s.Quit();
  if (!deal.Run(s, kSeed)) return {};
  SavedGame saved(deal.SavePath());
  return SavedLines(saved);
}

// The middle of the light band of the cursor's frame, on the left side of the cell.
testing_support::Point FrameBand(int col, int row) {
  return {60.0f + 40 * col - 1, 100.0f + 40 * row + 20};
}

class PuzzleKeysFlow : public ::testing::TestWithParam<Controls> {};

TEST_P(PuzzleKeysFlow, TheFirstLevelIsPlayedAndWon) {
  const Controls& controls = GetParam();
  std::vector<std::string> board = DealtBoard(controls);
  ASSERT_EQ(board.size(), 22u);
  // The first level's cells are rows 3 to 10 of columns 4 to 12: from the middle the cursor goes
  // up to row 3 and stays there however often the key is pressed.
  ASSERT_EQ(board[2], std::string(kCols, 'E'));
  ASSERT_NE(board[3][kMiddleCol], 'E');
  std::optional<KeyMove> move = FindKeyMove(board, kMiddleCol, 3);
  ASSERT_TRUE(move) << "the dealt board has no swap that makes a line";

  GameSession game(FirstLevelSave());
  PlayScript s = controls.ToTheBoard();
  s.Shot("before.png");
  controls.Press(s, "left");  // the first arrow only shows the cursor
  s.Wait(0.1).Shot("shown.png");
  for (int i = 0; i < 4; ++i) controls.Press(s, "up");
  s.Wait(0.1).Shot("top.png");
  for (const std::string& key : move->keys) controls.Press(s, key);
  s.Wait(0.2).Shot("cursor.png");
  controls.Press(s, "space");
  s.Wait(0.2).Shot("picked.png");
  controls.Press(s, move->toward);
  s.Wait(2.0).Shot("swapped.png");
  s.Do("down alt").Do("down p").Do("down w").Do("up w").Do("up p").Do("up alt");
  s.Wait(1.5).Shot("won.png").Quit();
  ASSERT_TRUE(game.Run(s, kSeed)) << game.log;

  // Not one mouse event in the script: the frame is drawn where the keys took it, white, and gold
  // once its chip is picked.
  EXPECT_TRUE(game.Logged("Screen opened: PuzzleScreen")) << game.log;
  const uint32_t white = 0xFFFFFF, gold = 0xFFB40A;
  EXPECT_EQ(game.Pixel("shown.png", FrameBand(kMiddleCol, kMiddleRow)) & 0xFFFFFF, white);
  EXPECT_NE(game.Pixel("before.png", FrameBand(kMiddleCol, kMiddleRow)) & 0xFFFFFF, white);
  EXPECT_EQ(game.Pixel("top.png", FrameBand(kMiddleCol, 3)) & 0xFFFFFF, white);
  EXPECT_NE(game.Pixel("top.png", FrameBand(kMiddleCol, kMiddleRow)) & 0xFFFFFF, white);
  testing_support::Point band = FrameBand(move->col, move->row);
  EXPECT_EQ(game.Pixel("cursor.png", band) & 0xFFFFFF, white);
  EXPECT_EQ(game.Pixel("picked.png", band) & 0xFFFFFF, gold);

  SavedGame saved(game.SavePath());
  // The instant win scores nothing of its own: the points are the swap's line (and whatever
  // fell into lines after it).
  EXPECT_GE(saved.Score(), 3) << game.log;
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 1);
  EXPECT_EQ(IntAttr(saved.User(), "Save"), 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, PuzzleKeysFlow,
                         ::testing::Values(Controls{"keys", false}, Controls{"pad", true}),
                         [](const ::testing::TestParamInfo<Controls>& info) {
                           return std::string(info.param.name);
                         });

TEST(PuzzleKeysFlow, WhileTheRingIsOnAMeterSpaceAndTheArrowThatLetsGoAreNotTheBoards) {
  GameSession game(FirstLevelSave());
  PlayScript s = Controls{"keys", false}.ToTheBoard();
  s.Key("tab").Wait(0.2).Shot("meter.png");  // the ring on the fire meter
  s.Key("space").Wait(0.2).Shot("pressed.png");
  s.Key("left").Wait(0.2).Shot("let-go.png");
  s.Key("left").Wait(0.2).Shot("board.png").Quit();
  ASSERT_TRUE(game.Run(s, kSeed)) << game.log;
  const testing_support::Point middle = FrameBand(kMiddleCol, kMiddleRow);
  // Space pressed the meter (the empty bonus put itself down at once) and picked nothing; the
  // first arrow took the ring off the meter, the next one is the board's first key.
  EXPECT_EQ(game.Pixel("pressed.png", middle), game.Pixel("meter.png", middle));
  EXPECT_EQ(game.Pixel("let-go.png", middle), game.Pixel("meter.png", middle));
  EXPECT_EQ(game.Pixel("board.png", middle) & 0xFFFFFF, 0xFFFFFFu);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PuzzlePadFlow, AControllerPulledOutMidLevelOpensTheSubmenu) {
  GameSession game(FirstLevelSave());
  PlayScript s = Controls{"pad", true}.ToTheBoard();
  s.Do("pad dpleft").Do("pad a").Wait(0.3).Shot("picked.png");
  s.Do("pad disconnect").Wait(1.0).Shot("submenu.png");
  // B is Escape: with the controller back, it puts the submenu away and play goes on.
  s.Do("pad connect").Wait(0.3).Do("pad b").Wait(2.0).Shot("back.png").Quit();
  ASSERT_TRUE(game.Run(s, kSeed)) << game.log;
  EXPECT_TRUE(game.Logged("Game controller disconnected")) << game.log;
  EXPECT_EQ(Count(game.log, "Screen opened: InGameSubmenu"), 1) << game.log;
  // The submenu stands over the board; once it is gone the board shows as before.
  EXPECT_NE(game.Pixel("submenu.png", 400, 300), game.Pixel("picked.png", 400, 300));
  EXPECT_EQ(game.Pixel("back.png", 100, 570), game.Pixel("picked.png", 100, 570));
}

}  // namespace
