// SPDX-License-Identifier: GPL-3.0-or-later
// A player for puzzle levels that uses the mouse like a quick human: it looks at the board, makes
// at most one swap per second by dragging a chip, and arms and fires the bonuses by clicking their
// meters once they are charged. Its input goes through the engine's injected input, so the game
// sees exactly what a mouse would give it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "puzzle/PuzzleGame.h"

class LevelBot {
 public:
  LevelBot(HGE* hge, PuzzleGame& game);

  // Feeds the input of the coming frame; call once before each frame.
  void BeforeFrame();

  // Seconds of game time between two swaps.
  float swapInterval = 1.0f;
  int swaps = 0;
  int fireShots = 0;
  int lightRuns = 0;

  // The best swap on the board as it is: the chip's cell and the direction (MoveCode), or false.
  static bool BestSwap(const PuzzleBoard& board, CellPos& cell, int& direction);

 private:
  using Lines = std::vector<std::string>;

  void Plan();
  void Click(float x, float y);
  // Clicks the middle of a bonus meter; false when the puzzle has no such meter to click.
  bool ClickMeter(int id);
  bool PlanFireShot();
  bool PlanLightStart();
  bool PlanSwap();
  bool AnyTileLeft() const;

  HGE* hge;
  PuzzleGame& game;
  const PuzzleBoard& board;  // the game's
  std::deque<Lines> frames;  // the input lines of the coming frames
  float nextSwap = 0;        // game time of the next allowed swap
  float nextLook = 0;        // game time of the next look at the board
};

struct LevelOutcome {
  LevelResult result = LevelResult::Playing;  // Playing: not finished within the cap
  float timeUsed = 0;
  float timeLimit = 0;
  int score = 0;
  int shuffles = 0;
  int swaps = 0;
  int fireShots = 0;
  int lightRuns = 0;
  long frames = 0;
  bool levelRead = false;
};

// An opaque picture over the whole window, as the puzzle screen's background is: it starts each
// frame's drawing afresh.
void DrawBackground(HGE* hge);

// Starts the level on the game and lets the bot play it to its end, frame by frame through the
// engine (which must be initiated, headless). maxSeconds caps the game time of a level whose clock
// would never run out. The engine's frame and render functions are replaced while it runs.
// Without draw the frames advance the board's pictures as drawing them would, but draw nothing:
// the same play and the same end, without the cost of pictures nobody sees.
LevelOutcome PlayLevel(HGE* hge, PuzzleGame& game, hgeResourceManager* res, int level,
                       float maxSeconds = 3600.0f, bool draw = true);
