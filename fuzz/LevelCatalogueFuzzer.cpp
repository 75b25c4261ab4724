// SPDX-License-Identifier: GPL-3.0-or-later
// The level catalogue: any text gives a level or a clean refusal, a level's grid holds only cell
// types the board knows, and a board set up from whatever grid the catalogue gave starts, fills
// and plays a few seconds of random input without harm.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelCatalogue.h"
#include "puzzle/PuzzleBoard.h"

namespace {

// Draws the board's random numbers from a fixed seed, so that the same input plays the same game
// again.
class SeededHost : public BoardHost {
 public:
  explicit SeededHost(uint32_t seed) : rng(seed) {}
  int RandomInt(int min, int max) override {
    // The distribution requires min <= max, so a reversed range such as 0 to -1 yields min
    // instead.
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(rng);
  }
  std::mt19937 rng;
};

bool KnownType(CellType t) {
  return (t >= 0 && t <= 8) || t == kCellHole || t == kCellGenerator;
}

void Play(const CellType grid[kBoardRows][kBoardCols], float timeLimit, uint32_t seed) {
  SeededHost host(seed);
  PuzzleBoard board(&host);
  board.SetUpCells(grid);
  board.ResetLevelState(1);
  board.SetTimeLeft(std::isfinite(timeLimit) ? timeLimit : kDefaultLevelTime);
  board.FillBoard();
  // A generator separate from the host's keeps the mouse input independent of how many numbers the
  // board draws.
  std::mt19937 input(seed);
  FrameInput in;
  for (int frame = 0; frame < 180; ++frame) {
    in.x = static_cast<float>(input() % 800);
    in.y = static_cast<float>(input() % 600);
    bool down = input() % 4 == 0;
    // Press and release are edges against the previous frame, so both must be worked out before
    // leftHeld is overwritten. Down after up gives leftDown; staying down gives neither.
    in.leftDown = down && !in.leftHeld;
    in.leftUp = !down && in.leftHeld;
    in.leftHeld = down;
    in.rightDown = input() % 50 == 0;
    board.Update(1.0f / 60, in);
    fuzzing::Expect(board.Score() >= 0, "a negative score");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  CellType grid[kBoardRows][kBoardCols];
  bool played = false;
  for (int level : {0, 1, 2, 7, 84}) {
    // A marker value: if it is still there after the call, ParseLevel set no time.
    float timeLimit = -12345.0f;
    LevelLookup found = ParseLevel(xml, level, grid, timeLimit);
    // The grid starts uninitialised and is reused for each level, so ParseLevel has to write every
    // cell, even when it refuses.
    for (const auto& row : grid)
      for (CellType t : row) Expect(KnownType(t), "a cell type the board does not know");
    if (found.status != LevelStatus::Ok) {
      Expect(timeLimit == -12345.0f, "a refused level changed the time limit");
      for (const auto& row : grid)
        for (CellType t : row) Expect(t == kCellPlain, "a refused level left cells behind");
      continue;
    }
    // Level 0 asks for the default level, so its number may differ from the request.
    if (level != 0) Expect(found.number == level, "another level than the one asked for");
    Expect(timeLimit == -12345.0f || UsableLevelTime(timeLimit),
           "a level read with no usable time");
    // Only the first level that reads is played, which bounds the cost of an input to 180 frames.
    if (!played) {
      Play(grid, timeLimit, static_cast<uint32_t>(size));
      played = true;
    }
  }

  const std::string path = fuzzing::Scratch() + "/levels.xml";
  fuzzing::WriteFile(path, xml);
  int count = -1, defaultLevel = -1;
  if (ReadLevelOptions(path, count, defaultLevel)) {
    float timeLimit = 0;
    // The status is not looked at: the number must match defaultLevel even if the level itself is
    // refused.
    LevelLookup d = ParseLevel(xml, 0, grid, timeLimit);
    Expect(d.number == defaultLevel, "the options and the lookup disagree on the default level");
  }
  return 0;
}
