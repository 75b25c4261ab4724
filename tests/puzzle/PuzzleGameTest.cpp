// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleGame on a headless engine: level starts, bad catalogues, missing resources, the drawing
// order, the mouse, the bonuses, the end of a level, and the level validator.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/Places.h"
#include "../support/TestSupport.h"
#include "BoardText.h"
#include "puzzle/PuzzleGame.h"
#include "tools/level-validator/LevelBot.h"

namespace {

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::ReadFile;
using testing_support::RunMorpa;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::places::kFireMeter;
using testing_support::places::kLightMeter;

// TextureNames turns texture handles back into these names, so a test can tell what a quad shows.
// The "texSlider" prefix matters: GameFolder gives such pictures the meter size, the others 80 by
// 40.
const char* const kTextures[] = {
    "texChip0",       "texChip1",        "texChip2",        "texChip3",       "texChip4",
    "texChip5",       "texLevel",        "texBang",         "texSliderFireT", "texSliderFireS",
    "texSliderFireB", "texSliderLightT", "texSliderLightS", "texSliderLightB"};

// A game folder with the test catalogue, pictures for every name the game asks of a puzzle
// script, and the hint arrows.
class GameFolder {
 public:
  // meterWidth and meterHeight: the size of the meter pictures, and so of the meters.
  explicit GameFolder(const std::string& scriptName = "res/test_puzzle.res", int meterWidth = 40,
                      int meterHeight = 440) {
    // Each folder gets its own copy of the catalogue, so a test can rewrite or delete it without
    // touching the test data.
    WriteFile(dir / "res/xml_data/levels.xml", ReadFile(std::string(PUZZLE_DATA) + "/levels.xml"));
    std::string script;
    // Each picture gets its own colour: the step is added before use, so the first is 0xFF152433.
    // Fourteen steps carry into no neighbouring byte, so the alpha stays 0xFF.
    uint32_t colour = 0xFF102030;
    for (const char* name : kTextures) {
      // rfind from position 0 can match only at the very start, which makes this a prefix test.
      bool meter = std::string(name).rfind("texSlider", 0) == 0;
      std::string file = std::string("res/puzzle/") + name + ".png";
      MakePng(dir / file, meter ? meterWidth : 80, meter ? meterHeight : 40, colour += 0x00050403);
      script += std::string("texture ") + name + " file=" + file + "\n";
    }
    MakePng(dir / "res/puzzle/frame.png", 56, 56, 0xFF808080);
    MakePng(dir / "res/puzzle/spark.png", 8, 8, 0xFFFFFFFF);
    // The arrows are not entered in the script. Tests reach them through ArrowTexture, and
    // removing res/gui takes them away separately from the script's pictures.
    MakePng(dir / "res/gui/buttons/arrowVertical.png", 400, 80, 0xFFFFFF00);
    MakePng(dir / "res/gui/buttons/arrowHorizontal.png", 800, 40, 0xFF00FFFF);
    script += "sprite sprAddSliderLight texture=res/puzzle/frame.png rect=0,0,56,56\n";
    script += "sprite sprPsiSpark texture=res/puzzle/spark.png rect=0,0,8,8 hotspot=4,4\n";
    for (const char* psi :
         {"psiDelete", "psiBonusOneCursor", "psiBonusOneDelete", "psiBonusTwoCursor",
          "psiBonusTwoDelete", "psiBonusTwoMove", "psiScore1", "psiScore2", "psiScore3"})
      script +=
          std::string("particle ") + psi +
          " sprite=sprPsiSpark emission=20 lifetime=0.3 life=0.2,0.4 speed=10,40 spread=360deg\n";
    // Written last, once the loops above have collected the whole script. The name is a parameter,
    // but the picture paths inside it stay the same.
    WriteFile(dir / scriptName, script);
  }

  // Replaces the whole catalogue. A level already running is not affected; the next StartLevel
  // reads the new text.
  void SetLevels(const std::string& xml) { WriteFile(dir / "res/xml_data/levels.xml", xml); }

  TempDir dir;
};

// Holds one game object on a headless engine in its own temporary folder. Tests inject input, run
// frames, then look at the board or at the quads of the last scene. No level is started here, so
// each test picks its own.
class PuzzleGameTest : public ::testing::Test {
 protected:
  PuzzleGameTest() : engine(folder.dir.path()) {
    hge = engine.hge;
    // The script name is relative to the game folder, so the resources are loaded only after the
    // engine has been set up there.
    res = std::make_unique<hgeResourceManager>("res/test_puzzle.res");
    game = std::make_unique<PuzzleGame>(hge, nullptr);
  }

  // Runs whole frames through the engine, as the puzzle screen would.
  LevelResult RunFrames(int n) {
    LevelResult result = LevelResult::Playing;
    // HGE takes plain function pointers, so the two lambdas below can't capture this. They reach
    // the running test through this static pointer, which has to be set before the first frame.
    current = this;
    // The callbacks are installed at every call, so RunFrames works whatever callbacks were set
    // since the last one. Returning false tells HGE to go on.
    hge->System_SetState(
        HGE_FRAMEFUNC, +[]() {
          current->lastResult = current->game->Update(current->hge->Timer_GetDelta());
          return false;
        });
    // The background is drawn before the game, so it is quad 0 of each scene. The tests that walk
    // through the quads rely on this and start at 1.
    hge->System_SetState(
        HGE_RENDERFUNC, +[]() {
          current->hge->Gfx_BeginScene();
          DrawBackground(current->hge);
          current->game->Render(current->hge->Timer_GetDelta());
          current->hge->Gfx_EndScene();
          return false;
        });
    // Stops at the first result other than Playing, so the caller gets the result of the frame
    // that ended the level, and fewer than n frames may have run.
    for (int i = 0; i < n && result == LevelResult::Playing; ++i) {
      hge->Debug_RunFrame();
      result = lastResult;
    }
    return result;
  }

  // ASSERT_TRUE needs a void function and leaves only Inject: after a rejected line the test is
  // marked as failed but runs on.
  void Inject(const std::string& line) {
    ASSERT_TRUE(hge->Debug_InjectInput(line.c_str())) << line;
  }

  void Click(testing_support::Point p) { Click(p.x, p.y); }
  // Press and release get a frame each, so that an Update sees the button down before it goes up.
  // A click therefore costs two frames of level time.
  void Click(float x, float y) {
    Inject("move " + std::to_string(x) + " " + std::to_string(y));
    Inject("press left");
    RunFrames(1);
    Inject("release left");
    RunFrames(1);
  }

  // Maps loaded textures back to script names. Looking up a texture that is not here with [] gives
  // an empty string, which is how the background and the light's frame compare unequal to every
  // name.
  std::map<HTEXTURE, std::string> TextureNames() {
    std::map<HTEXTURE, std::string> names;
    for (const char* name : kTextures) names[res->GetTexture(name)] = name;
    names[game->ArrowTexture(0)] = "arrowV";
    names[game->ArrowTexture(1)] = "arrowH";
    return names;
  }

  // The order of these members matters. The engine needs the folder's path, the resources need the
  // engine, and the game comes last. Destruction runs backwards, so the folder goes only after
  // everything that used it.
  GameFolder folder;
  HeadlessEngine engine;
  HGE* hge;
  std::unique_ptr<hgeResourceManager> res;
  std::unique_ptr<PuzzleGame> game;
  // Carries Update's result out of the frame callback, whose own return value only tells HGE
  // whether to stop.
  LevelResult lastResult = LevelResult::Playing;
  static PuzzleGameTest* current;
};

PuzzleGameTest* PuzzleGameTest::current = nullptr;

TEST_F(PuzzleGameTest, StartLevelReadsTheLevelAndFillsTheBoard) {
  // Ready turns true with the first StartLevel, not with the constructor.
  EXPECT_FALSE(game->Ready());
  bool levelRead = game->StartLevel(res.get(), 2);
  EXPECT_TRUE(game->Ready());
  EXPECT_TRUE(levelRead);
  EXPECT_EQ(game->Board().Level(), 2);
  EXPECT_EQ(game->Board().TimeLeft(), 300.0f);
  EXPECT_EQ(game->Board().Score(), 0);
  // Spot checks across the board: a generator, a hole and two tile types, in rows 0 to 7, so that
  // swapped rows and columns or a shifted row would show.
  EXPECT_EQ(game->Board().Cells()[0][5].type, kCellGenerator);
  EXPECT_EQ(game->Board().Cells()[2][3].type, kCellHole);
  EXPECT_EQ(game->Board().Cells()[4][8].type, 2);
  EXPECT_EQ(game->Board().Cells()[7][13].type, 4);
  EXPECT_TRUE(engine.LoggedLine("Инициализация объекта игры обычная загрузка"));
  EXPECT_TRUE(engine.LoggedLine("Oбъекта игры обычная загрузка создан"));
  // A hole never gets a chip, while every other cell starts with one fading in. The layer fades in
  // on all cells, holes included.
  for (auto& row : game->Board().Cells()) {
    for (const Cell& cell : row) {
      EXPECT_EQ(cell.chipState, cell.type == kCellHole ? ChipEmpty : ChipAppearing);
      EXPECT_EQ(cell.layerState, LayerFadingIn);
    }
  }
  EXPECT_GE(game->Board().LightKind(), 0);
  EXPECT_LT(game->Board().LightKind(), kChipKinds);
  EXPECT_EQ(RunFrames(1), LevelResult::Playing);
}

TEST_F(PuzzleGameTest, LevelZeroIsTheDefaultAndTheCatalogueIsReadAtEveryStart) {
  // Level() stays 0 and is not replaced by the number of the default level, although the time and
  // the cells come from that level's element.
  game->StartLevel(res.get(), 0);
  EXPECT_EQ(game->Board().Level(), 0);
  EXPECT_EQ(game->Board().TimeLeft(), 240.0f);
  EXPECT_EQ(game->Board().Cells()[5][6].type, 3);

  std::string xml = ReadFile(folder.dir / "res/xml_data/levels.xml");
  // Both texts are 20 characters long, the new one padded with a space, so the rest of the file
  // keeps its place. If the catalogue's text changes, find fails and replace throws.
  xml.replace(xml.find("<Level_1 Time=\"240\">"), 20, "<Level_1 Time=\"77\"> ");
  folder.SetLevels(xml);
  game->StartLevel(res.get(), 1);
  EXPECT_EQ(game->Board().TimeLeft(), 77.0f);
}

// One unusable catalogue and the log line it must cause. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct BadLevelCase {
  const char* name;
  std::string xml;  // empty: no file; "/": a folder in its place
  int level;
  std::string log;
};

class BadLevelTest : public PuzzleGameTest, public ::testing::WithParamInterface<BadLevelCase> {};

// StartLevel reports the failure by its return value and the log, yet leaves the game ready with a
// default board. Callers that ignore the result still get a level that ends normally.
TEST_P(BadLevelTest, LogsAndPlaysAnAllPlainBoardThatIsWonAtOnce) {
  const BadLevelCase& tc = GetParam();
  std::string path = folder.dir / "res/xml_data/levels.xml";
  // The fixture has already written a good catalogue, which must go first: the "missing" case
  // needs no file, and the "folder" case needs the path free for a directory.
  std::filesystem::remove(path);
  if (tc.xml == "/") {
    std::filesystem::create_directories(path);
  } else if (!tc.xml.empty()) {
    folder.SetLevels(tc.xml);
  }
  bool levelRead = game->StartLevel(res.get(), tc.level);
  EXPECT_TRUE(engine.LoggedLine(tc.log)) << tc.name;
  EXPECT_FALSE(levelRead);
  EXPECT_TRUE(game->Ready());
  EXPECT_EQ(game->Board().TimeLeft(), kDefaultLevelTime);
  for (auto& row : game->Board().Cells())
    for (const Cell& cell : row) EXPECT_EQ(cell.type, kCellPlain);
  // Plain cells leave no tiles to clear, so the very first frame already finds the level won.
  EXPECT_EQ(RunFrames(1), LevelResult::Won);
}

const std::string kMissingFile = "Не удалось найти файл с уровнями";

// The first four cases share one message: a catalogue that can't be parsed is reported like one
// that isn't there. In default_missing level 0 is asked for, but the log names level 4, the one
// that Default points to. In time_nan the element exists and its row holds tiles of type 3, yet
// the board must come out all plain: a bad time rejects the whole level. NaN compares false with
// both 1 and 3600, so range comparisons alone may let it through.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BadLevelTest,
    ::testing::Values(BadLevelCase{"missing", "", 1, kMissingFile},
                      BadLevelCase{"folder", "/", 1, kMissingFile},
                      BadLevelCase{"malformed", "<Levels><Options Count=\"3\"></Level>", 1,
                                   kMissingFile},
                      BadLevelCase{"empty", "   ", 1, kMissingFile},
                      BadLevelCase{"out_of_range", "<L><Options Count=\"5\" Default=\"1\"/></L>", 5,
                                   "Уровня _5_ не существует или его номер вне пределов!"},
                      BadLevelCase{"default_missing", "<L><Options Count=\"5\" Default=\"4\"/></L>",
                                   0, "Уровня _4_ не существует или его номер вне пределов!"},
                      BadLevelCase{"time_nan",
                                   "<L><Options Count=\"5\" Default=\"1\"/><Level_3 Time=\"nan\">"
                                   "<R>33333333333333333</R></Level_3></L>",
                                   3,
                                   "Level _3_ has the time limit nan, not one from 1 to 3600 "
                                   "seconds: it cannot be played"}),
    [](const ::testing::TestParamInfo<BadLevelCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(PuzzleGameTest, LevelWithoutATimeGetsTheDefaultLimit) {
  // Puts a wrong time on the board first, so that the default limit checked below must come from
  // StartLevel and can't be left over.
  TestBoard::Edit(game->Board(), [](TestBoard& b) { b.timeLeft = 5; });
  bool levelRead = game->StartLevel(res.get(), 4);
  // A missing time is allowed and the level counts as read, unlike the time "nan" in the bad
  // catalogues above.
  EXPECT_TRUE(levelRead);
  EXPECT_EQ(game->Board().TimeLeft(), kDefaultLevelTime);
  EXPECT_EQ(game->Board().Cells()[2][8].type, 3);
  EXPECT_EQ(game->Board().Cells()[9][0].type, kCellPlain) << "missing rows are plain";
}

TEST_F(PuzzleGameTest, MissingResourcesDrawNothingAndBreakNothing) {
  // A manager whose script doesn't exist stands beside the null pointer: the game has to cope with
  // no manager and with one that knows none of the names.
  hgeResourceManager empty("res/no_such_script.res");
  for (hgeResourceManager* r : {static_cast<hgeResourceManager*>(nullptr), &empty}) {
    // Takes the arrow pictures away as well. On the second pass nothing is left to remove, which
    // remove_all accepts.
    std::filesystem::remove_all(folder.dir / "res/gui");
    game->StartLevel(r, 2);
    // Play with everything a player can do: swaps, a shot, the light, the hint wait.
    LevelBot bot(hge, *game);
    // Arms the shot on the board itself, so this step doesn't depend on a click hitting a meter
    // that has no picture.
    TestBoard::Edit(game->Board(), [](TestBoard& b) {
      b.fireCharge = 90;
      b.fireArmed = true;
    });
    for (int i = 0; i < 600; ++i) {
      bot.BeforeFrame();
      RunFrames(1);
    }
    TestBoard::Edit(game->Board(), [](TestBoard& b) {
      b.lightCharges[b.lightKind] = 45;
      b.lightArmed = true;
    });
    Inject("move 300 300");
    Inject("press left");
    RunFrames(120);
    // Nine seconds is past the 7.5 after which the hint shows, so the next frame has to deal with
    // an arrow that has no picture.
    TestBoard::Edit(game->Board(), [](TestBoard& b) { b.idleTime = 9; });
    RunFrames(1);
    // Only the background of the test screen shows: anything else drawn covers no pixel.
    const auto& quads = hge->Debug_SceneQuads();
    ASSERT_FALSE(quads.empty());
    for (size_t i = 1; i < quads.size(); ++i) {
      const hgeQuad& q = quads[i];
      // Corners 0 and 2 lie opposite each other, so an equal x or y means a quad without width or
      // height. The top byte of the colour is the alpha; zero there makes the quad invisible.
      bool noArea = q.v[0].x == q.v[2].x || q.v[0].y == q.v[2].y;
      EXPECT_TRUE(noArea || (q.v[0].col >> 24) == 0)
          << "quad " << i << " at " << q.v[0].x << "," << q.v[0].y;
    }
    // Points show that swaps and matches went on without pictures, so the empty scene isn't simply
    // a game that stood still.
    EXPECT_GT(game->Board().Score(), 0);
  }
}

TEST_F(PuzzleGameTest, DrawsTilesThenChipsThenLocksThenMeters) {
  game->StartLevel(res.get(), 2);
  RunFrames(40);  // the chips have faded in
  std::map<HTEXTURE, std::string> names = TextureNames();
  const auto& quads = hge->Debug_SceneQuads();
  int cellsWithPicture = 0;
  for (auto& row : game->Board().Cells())
    for (const Cell& cell : row) cellsWithPicture += cell.type != kCellHole;
  // The two passes below read one tile and at most one chip for each cell that isn't a hole, so
  // this keeps their index inside the scene.
  ASSERT_GT(quads.size(), static_cast<size_t>(2 * cellsWithPicture));

  // After the test screen's background, the tile pass, row by row.
  size_t i = 1;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      if (game->Board().Cells()[r][c].type == kCellHole) continue;
      // Tiles and locks both come from texLevel, so the texture alone can't tell them apart; the
      // place in the drawing order does.
      EXPECT_EQ(names[quads[i].tex], "texLevel") << i;
      EXPECT_EQ(quads[i].v[0].x, CellX(c));
      EXPECT_EQ(quads[i].v[0].y, CellY(r));
      ++i;
    }
  }
  // The chip pass: one chip per cell of the board, in its kind's picture.
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = game->Board().Cells()[r][c];
      if (cell.chipState == ChipEmpty) continue;
      EXPECT_EQ(names[quads[i].tex], "texChip" + std::to_string(cell.kind)) << i;
      // Chips are compared with the cell's own x and y and not with CellX and CellY, because a
      // chip's picture can be away from its cell while it moves.
      EXPECT_EQ(quads[i].v[0].x, cell.x);
      EXPECT_EQ(quads[i].v[0].y, cell.y);
      ++i;
    }
  }
  // Particles would come here; none fly yet. Then the lock pass: the six locked cells.
  int locks = 0;
  while (i < quads.size() && names[quads[i].tex] == "texLevel") ++i, ++locks;
  // The count stops at the first quad with another texture, which is the light's frame. Level 2 of
  // the test catalogue has six locks.
  EXPECT_EQ(locks, 6);
  // The frame of the light's chip kind, the chip itself at (750, 58), then the two meters.
  ASSERT_LT(i + 1, quads.size());
  // The frame picture is 56 pixels wide and starts 8 before the chip: 750 - 8 = 742 and 58 - 8 =
  // 50.
  EXPECT_EQ(quads[i].v[0].x, 742);
  EXPECT_EQ(quads[i].v[0].y, 50);
  EXPECT_EQ(names[quads[i + 1].tex], "texChip" + std::to_string(game->Board().LightKind()));
  EXPECT_EQ(quads[i + 1].v[0].x, 750);
  EXPECT_EQ(quads[i + 1].v[0].y, 58);
  // Collects everything up to the end of the scene, so an extra quad after the meters fails too.
  // No "S" picture is expected in a level where no chip has been removed yet.
  std::vector<std::string> rest;
  for (size_t j = i + 2; j < quads.size(); ++j) rest.push_back(names[quads[j].tex]);
  EXPECT_EQ(rest, (std::vector<std::string>{"texSliderFireB", "texSliderFireT", "texSliderLightB",
                                            "texSliderLightT"}));
}

TEST_F(PuzzleGameTest, HintArrowShowsAfterSevenAndAHalfIdleSeconds) {
  game->StartLevel(res.get(), 1);
  auto arrows = [this] {
    std::map<HTEXTURE, std::string> names = TextureNames();
    int n = 0;
    for (const hgeQuad& q : hge->Debug_SceneQuads())
      n += names[q.tex] == "arrowV" || names[q.tex] == "arrowH";
    return n;
  };
  // The engine runs 60 frames a second here: 420 frames are 7 seconds, just short of the hint, and
  // 60 more make 8 seconds, just past it.
  RunFrames(60 * 7);
  // A match would mean that the board had not been idle for the whole wait, and the times checked
  // here would no longer fit.
  ASSERT_EQ(game->Board().Score(), 0) << "the first fill leaves no line";
  EXPECT_EQ(arrows(), 0);
  RunFrames(60);
  ASSERT_NE(TestBoard(game->Board()).hintPattern, -1);
  EXPECT_EQ(arrows(), 1);
  int arrow;
  float x, y;
  uint32_t colour;
  // HintArrow gives the arrow's index, place and colour. The drawn quad must agree with the index
  // and the place, so the board's answer and the picture can't drift apart.
  ASSERT_TRUE(game->Board().HintArrow(arrow, x, y, colour));
  bool found = false;
  for (const hgeQuad& q : hge->Debug_SceneQuads())
    found = found || (q.v[0].x == x && q.v[0].y == y && q.tex == game->ArrowTexture(arrow));
  EXPECT_TRUE(found);
}

TEST_F(PuzzleGameTest, StartingAnotherLevelLeavesNothingOfThePreviousScript) {
  GameFolder other;  // same names, other pictures
  // The second script needs its own file paths, so that its textures are loaded apart from the
  // first one's and get other handles.
  std::filesystem::copy(other.dir / "res/puzzle", folder.dir / "res/other",
                        std::filesystem::copy_options::recursive);
  std::string script = ReadFile(other.dir / "res/test_puzzle.res");
  // Replaces the 11 characters of "res/puzzle/" until none is left. The loop ends because the new
  // text doesn't contain the old one.
  for (size_t at; (at = script.find("res/puzzle/")) != std::string::npos;)
    script.replace(at, 11, "res/other/");
  WriteFile(folder.dir / "res/other.res", script);
  hgeResourceManager second("res/other.res");

  game->StartLevel(res.get(), 1);
  RunFrames(30);
  game->StartLevel(&second, 2);
  RunFrames(30);
  // The first manager is still alive, so its handles stay valid and can't have been given to the
  // second script's textures.
  std::map<HTEXTURE, std::string> first;
  for (const char* name : kTextures) first[res->GetTexture(name)] = name;
  // Without this check an empty scene would pass the loop below without comparing anything.
  ASSERT_GT(hge->Debug_SceneQuads().size(), 300u);
  for (const hgeQuad& q : hge->Debug_SceneQuads())
    EXPECT_EQ(first.count(q.tex), 0u) << first[q.tex];
}

TEST_F(PuzzleGameTest, InstantWinKeys) {
  game->StartLevel(res.get(), 3);
  // "down" keeps a key held over the following frames. Alt and P alone must not win; only W, added
  // while both are held, does.
  Inject("down alt");
  Inject("down p");
  EXPECT_EQ(RunFrames(1), LevelResult::Playing);
  Inject("down w");
  EXPECT_EQ(RunFrames(1), LevelResult::Won);
}

TEST_F(PuzzleGameTest, MouseSwapsMatchesAndRefills) {
  game->StartLevel(res.get(), 1);
  RunFrames(30);
  CellPos cell;
  int direction;
  ASSERT_TRUE(LevelBot::BestSwap(game->Board(), cell, direction));
  // Adding 20 to a cell's corner aims at its middle.
  float x = CellX(cell.col) + 20, y = CellY(cell.row) + 20;
  Inject("move " + std::to_string(x) + " " + std::to_string(y));
  Inject("press left");
  RunFrames(1);
  EXPECT_EQ(game->Board().Cells()[cell.row][cell.col].chipState, ChipSelected);
  // BestSwap's direction is handled as right or down only. Twelve pixels are enough for a swap
  // even though the pointer, at 20 + 12 = 32, is still inside the cell.
  Inject("move " + std::to_string(x + (direction == MoveRight ? 12 : 0)) + " " +
         std::to_string(y + (direction == MoveDown ? 12 : 0)));
  RunFrames(1);
  // The cells trade chips at once and the pictures follow. After a swap to the right this cell
  // holds its neighbour's chip, which is still travelling left.
  EXPECT_EQ(game->Board().Cells()[cell.row][cell.col].move, OppositeMove(direction));
  Inject("release left");
  RunFrames(20);
  EXPECT_GE(game->Board().Score(), 3);
  // Each point also charges the fire meter, so both numbers agree as long as no shot has used up
  // the charge.
  EXPECT_EQ(game->Board().FireCharge(), game->Board().Score());
  // The removed chips fade for a second, then the chips above fall and the generators refill
  // until no cell is empty.
  auto emptyCells = [this] {
    int n = 0;
    for (auto& row : game->Board().Cells())
      for (const Cell& c : row) n += c.type != kCellHole && c.chipState == ChipEmpty;
    return n;
  };
  // Right after the match the removed chips still fade and no cell is empty. Without this flag the
  // loop would end before the refill had begun.
  bool sawEmpty = false;
  int frames = 0;
  for (; frames < 600 && (!sawEmpty || emptyCells() > 0); ++frames) {
    RunFrames(1);
    sawEmpty = sawEmpty || emptyCells() > 0;
  }
  EXPECT_TRUE(sawEmpty);
  EXPECT_EQ(emptyCells(), 0) << "after " << frames << " frames";
}

TEST_F(PuzzleGameTest, MetersArmAndTheBonusesFire) {
  game->StartLevel(res.get(), 1);
  RunFrames(30);
  TestBoard::Edit(game->Board(),
                  [](TestBoard& b) { b.fireCharge = 45; });  // level 1: a plus of reach two
  Click(kFireMeter);
  EXPECT_TRUE(game->Board().FireArmed());
  // Row 6, column 8 is far enough from the edges for the whole plus: the middle and two cells each
  // way, 1 + 4 * 2 = 9, which is the score expected below.
  Click(CellX(8) + 20, CellY(6) + 20);
  EXPECT_FALSE(game->Board().FireArmed());
  EXPECT_EQ(TestBoard(game->Board()).bangCol, 8);
  RunFrames(15);
  EXPECT_GE(game->Board().Score(), 9);
  EXPECT_EQ(game->Board().Cells()[6][8].chipState, ChipVanishing);

  // Two seconds let the removed chips fade and the board refill, so the light starts from a
  // settled score.
  RunFrames(120);
  int before = game->Board().Score();
  TestBoard::Edit(game->Board(), [](TestBoard& b) { b.lightCharges[b.lightKind] = 25; });
  Click(kLightMeter);
  EXPECT_TRUE(game->Board().LightArmed());
  int col = 0, row = 0;
  // Walks row by row: col wraps to 0 at the end of a row, and only then does row grow by one. It
  // counts on a matchable cell being somewhere on the board.
  while (!IsMatchable(game->Board().Cells()[row][col]))
    col = (col + 1) % kBoardCols, row += col == 0;
  Click(CellX(col) + 20, CellY(row) + 20);
  EXPECT_TRUE(game->Board().LightRunning());
  // The light needs time to run. After 70 frames, a little over a second, it must have finished
  // and disarmed itself.
  RunFrames(70);
  EXPECT_FALSE(game->Board().LightArmed());
  EXPECT_GE(game->Board().Score(), before + 8);
}

// The puzzle screen starts the next level on the same game object, whatever the last one left.
TEST_F(PuzzleGameTest, BonusesArmInALevelStartedWhileTheLightStillRan) {
  struct Case {
    const char* name;
    bool fire;  // the bonus tried in the next level: fire, else the light
  };
  // Both cases use the same game object, so the second one also starts on whatever the first left
  // behind.
  for (const Case& tc : {Case{"fire", true}, Case{"light", false}}) {
    SCOPED_TRACE(tc.name);
    auto firstMatchable = [this](int& col, int& row) {
      col = 0;
      row = 0;
      while (!IsMatchable(game->Board().Cells()[row][col]))
        col = (col + 1) % kBoardCols, row += col == 0;
    };
    game->StartLevel(res.get(), 1);
    RunFrames(30);
    TestBoard::Edit(game->Board(), [](TestBoard& b) { b.lightCharges[b.lightKind] = 25; });
    Click(kLightMeter);
    int col, row;
    firstMatchable(col, row);
    Click(CellX(col) + 20, CellY(row) + 20);
    ASSERT_TRUE(game->Board().LightRunning());

    // Started on purpose without waiting for the light to end. If StartLevel left it running, the
    // bonuses tried below could be blocked.
    game->StartLevel(res.get(), 2);
    EXPECT_FALSE(game->Board().LightRunning());
    RunFrames(30);
    if (tc.fire) {
      TestBoard::Edit(game->Board(), [](TestBoard& b) { b.fireCharge = 45; });
      Click(kFireMeter);
      EXPECT_TRUE(game->Board().FireArmed());
      firstMatchable(col, row);
      Click(CellX(col) + 20, CellY(row) + 20);
      RunFrames(15);
      // The target is the first matchable cell from the top left, where the edge can cut the plus:
      // in the corner only 1 + 2 + 2 = 5 of 9 cells remain. Hence a lower bound than in the middle
      // of the board.
      EXPECT_GE(game->Board().Score(), 3);
    } else {
      TestBoard::Edit(game->Board(), [](TestBoard& b) { b.lightCharges[b.lightKind] = 25; });
      Click(kLightMeter);
      EXPECT_TRUE(game->Board().LightArmed());
      firstMatchable(col, row);
      Click(CellX(col) + 20, CellY(row) + 20);
      EXPECT_TRUE(game->Board().LightRunning());
      RunFrames(70);
      EXPECT_FALSE(game->Board().LightRunning());
      EXPECT_GE(game->Board().Score(), 8);
    }
  }
}

TEST_F(PuzzleGameTest, BotWinsByClearingTilesAndLocks) {
  for (int level : {1, 2}) {
    LevelOutcome out = PlayLevel(hge, *game, res.get(), level);
    EXPECT_EQ(out.result, LevelResult::Won) << "level " << level;
    EXPECT_FALSE(game->Board().TilesLeft());
    EXPECT_GT(out.swaps, 0);
    EXPECT_GT(out.score, 0);
    // The win must come from clearing the board within the limit and not at the moment the clock
    // runs out.
    EXPECT_LT(out.timeUsed, out.timeLimit);
  }
}

TEST_F(PuzzleGameTest, BotWinsALevelStartedWithAButtonStillHeld) {
  // The last level can end between a press and its release.
  for (const char* button : {"press left", "press right"}) {
    // The button is never released here, and one frame lets the engine take the press in. On the
    // first pass no level has been started, so Update also has to cope with a game that isn't
    // ready.
    Inject("move 300 300");
    Inject(button);
    RunFrames(1);
    LevelOutcome out = PlayLevel(hge, *game, res.get(), 1);
    EXPECT_EQ(out.result, LevelResult::Won) << button;
    EXPECT_GT(out.score, 0) << button;
  }
}

// The bot finds the meters where the puzzle's GUI put them, as big as the script's pictures.
TEST(LevelBotTest, ClicksMetersOfAnySize) {
  // Meters of 20 by 200 pixels in place of the usual 40 by 440. The fixture always uses the
  // default size, so this test builds its own folder, engine and game.
  GameFolder folder("res/test_puzzle.res", 20, 200);
  HeadlessEngine engine(folder.dir.path());
  hgeResourceManager res("res/test_puzzle.res");
  PuzzleGame game(engine.hge, nullptr);
  LevelOutcome out = PlayLevel(engine.hge, game, &res, 2);
  EXPECT_EQ(out.result, LevelResult::Won);
  // At least one shot proves that the bot's clicks reached the smaller meter; a win alone could
  // come from swaps.
  EXPECT_GT(out.fireShots, 0);
  // A shot either fires or is cancelled by the bot; it never takes thousands of clicks.
  EXPECT_LT(out.fireShots, 60);
}

TEST_F(PuzzleGameTest, LevelIsLostWhenTheClockRunsOut) {
  LevelOutcome out = PlayLevel(hge, *game, res.get(), 3);
  EXPECT_EQ(out.result, LevelResult::Lost);
  // Level 3 allows only two seconds, too few to clear it. The tolerance of 0.05 is three frames at
  // 60 a second.
  EXPECT_NEAR(out.timeUsed, 2.0f, 0.05f);
  EXPECT_TRUE(game->Board().TilesLeft());
}

TEST_F(PuzzleGameTest, LevelRestoredFromItsSnapshotPlaysOnToAWin) {
  // The bot plays a level for a while, another level is started, and the first one comes back
  // from its snapshot for the bot to finish.
  game->StartLevel(res.get(), 2);
  LevelBot first(hge, *game);
  // Ninety frames are a second and a half: long enough for a swap and some points, short enough
  // that the level can't be finished. The checks after the loop make sure of the first.
  for (int i = 0; i < 90; ++i) {
    first.BeforeFrame();
    ASSERT_EQ(RunFrames(1), LevelResult::Playing) << "the level ended before it could be suspended";
  }
  ASSERT_GT(first.swaps, 0);
  BoardSnapshot saved = game->Board().Snapshot();
  ASSERT_GT(saved.score, 0);

  // Another level overwrites the board, so all that is compared below has to come from the
  // snapshot and can't have survived in place.
  game->StartLevel(res.get(), 1);
  RunFrames(30);
  ASSERT_TRUE(game->Board().Restore(saved));
  // Compared before any frame runs, as the clock would change the elapsed time at once.
  EXPECT_EQ(game->Board().Snapshot(), saved);

  // A fresh bot, so that nothing the first one remembers of its own play is carried into the
  // restored level.
  LevelBot bot(hge, *game);
  LevelResult result = LevelResult::Playing;
  // 60 * 300 frames cover the level's full 300 seconds. Part of them was spent before the
  // snapshot, so the level is decided before the loop runs out.
  for (int i = 0; i < 60 * 300 && result == LevelResult::Playing; ++i) {
    bot.BeforeFrame();
    result = RunFrames(1);
  }
  EXPECT_EQ(result, LevelResult::Won);
  EXPECT_EQ(game->Board().Level(), 2);
  EXPECT_FALSE(game->Board().TilesLeft());
  EXPECT_GT(game->Board().Score(), saved.score);
  EXPECT_GT(game->Board().Elapsed(), saved.elapsed);
  EXPECT_LT(game->Board().TimeLeft(), saved.timeLeft);
}

// --- the validator -------------------------------------------------------------------------------

testing_support::RunResult RunValidator(const std::string& args) {
  // The arguments go onto the command line as they are, so one string can hold several options.
  // The tests read the exit status and the printed output.
  return testing_support::RunCommand(std::string(LEVEL_VALIDATOR) + " " + args);
}

TEST(LevelValidatorTest, ReportsEveryLevelAndFailsOnALostOne) {
  GameFolder folder;
  testing_support::RunResult all =
      RunValidator("--data " + folder.dir.path() + " --res res/test_puzzle.res");
  // Without --level the whole catalogue is played. Level 3 can't be won in its two seconds, so one
  // lost level is enough for status 1, while the levels after it are still reported.
  EXPECT_EQ(all.status, 1) << all.output;
  EXPECT_NE(all.output.find("level 0 (Level_1): won"), std::string::npos) << all.output;
  EXPECT_NE(all.output.find("level 2: won"), std::string::npos) << all.output;
  EXPECT_NE(all.output.find("level 3: LOST"), std::string::npos) << all.output;
  EXPECT_NE(all.output.find("level 4: won"), std::string::npos) << all.output;

  // A catalogue alone is enough here, with no game folder or script. The status is 0 although the
  // same file holds the lost level 3, because only level 2 was asked for.
  testing_support::RunResult one =
      RunValidator("--levels " + folder.dir / "res/xml_data/levels.xml" + " --level 2 --seed 7");
  EXPECT_EQ(one.status, 0) << one.output;
  EXPECT_NE(one.output.find("level 2: won"), std::string::npos) << one.output;
  EXPECT_EQ(one.output.find("level 3"), std::string::npos) << one.output;
}

// The game's own levels with its own puzzle pictures, one after another on one game object as a
// player meets them.
TEST(LevelValidatorTest, WinsTheGamesFirstLevelsInARow) {
  // The range includes both ends, so 0-3 is four levels. The fixed seed keeps the run repeatable.
  testing_support::RunResult run = RunValidator("--data " MORPA_GAME_DIR " --level 0-3 --seed 1");
  EXPECT_EQ(run.status, 0) << run.output;
  for (int n = 0; n <= 3; ++n)
    EXPECT_NE(run.output.find("level " + std::to_string(n) + ": won"), std::string::npos)
        << run.output;
  EXPECT_NE(run.output.find("4 levels, 0 failed"), std::string::npos) << run.output;
}

// Without --draw the validator only advances the board's pictures: the play must be the same.
TEST(LevelValidatorTest, PlaysTheSameWithAndWithoutDrawing) {
  // Keeps only the lines that begin with "level ", so other output may differ between the two
  // runs. Each piece starts with its own line break, and the search goes on from the next one, so
  // neighbouring lines are both found. On a last line without a break, end is npos: substr takes
  // the rest and the next find ends the loop.
  auto results = [](const std::string& output) {
    std::string lines;
    size_t at = 0;
    while ((at = output.find("\nlevel ", at)) != std::string::npos) {
      size_t end = output.find('\n', at + 1);
      lines += output.substr(at, end - at);
      at = end;
    }
    return lines;
  };
  const std::string args = "--data " MORPA_GAME_DIR " --level 5-8 --seed 3";
  testing_support::RunResult plain = RunValidator(args);
  testing_support::RunResult drawn = RunValidator(args + " --draw");
  EXPECT_EQ(plain.status, 0) << plain.output;
  // Two empty results would compare equal, so the last level's line has to be there before the
  // comparison means anything.
  ASSERT_NE(results(plain.output).find("level 8: won after"), std::string::npos) << plain.output;
  EXPECT_EQ(results(plain.output), results(drawn.output));
}

// The exit status separates two kinds of failure: 2 for arguments that can't be understood, 1 for
// a catalogue or level that can't be played.
TEST(LevelValidatorTest, BadUseAndBadCatalogues) {
  TempDir dir;
  struct Case {
    std::string args;
    int status;
  };
  // The first file is malformed, as Level_1 is never closed. The second is well formed but has no
  // level elements at all.
  WriteFile(dir / "bad.xml", "<Levels><Options Count=\"2\"/><Level_1 Time=\"5\"></Levels>");
  WriteFile(dir / "holes.xml", "<Levels><Options Count=\"1\"/></Levels>");
  // The slash binds tighter than the plus, so each path is joined before the option's name is put
  // in front. In the last case the text after the slash carries a further option along with the
  // file name.
  const Case cases[] = {
      {"--seed", 2},
      {"--level x", 2},
      {"--level 3-1", 2},
      {"--level 1-", 2},
      {"--frobnicate", 2},
      {"--levels " + dir / "missing.xml", 1},
      {"--levels " + dir / "bad.xml", 1},
      {"--levels " + dir / "holes.xml", 1},  // level 0's element is missing
      {"--levels " + dir / "holes.xml --level 7", 1},
  };
  for (const Case& tc : cases) {
    testing_support::RunResult r = RunValidator(tc.args);
    EXPECT_EQ(r.status, tc.status) << tc.args << "\n" << r.output;
  }
}

}  // namespace
