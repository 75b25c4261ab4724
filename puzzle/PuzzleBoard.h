// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the match-three board: cells and chips, moves, falls, generators, line marking,
// removals and points, the move search and the shuffle, the shine wave, the player's swaps, the
// two bonuses, the clock and the result, and the picture state machines.
//
// Nothing here touches the engine. Random numbers, sounds, particles, the meters and the
// explosion picture are reached through a BoardHost, so the rules run the same in the game (where
// PuzzleGame is the host) and in tests (with a seeded host of their own).
//
// The rules live in one file per section: BoardCells (cell predicates), BoardSetup (level start
// and first fill), BoardFrame (the update's order, clock and result), BoardInput (the player's
// swaps), BoardFalls (moving chips, falls, generators), BoardMatching (lines, removals, move
// search, shuffle), BoardBonuses (fire and light), BoardPictures (picture states, shine, hints)
// and BoardSnapshot (what a suspended level keeps).
#pragma once

#include <cstdint>

#include "puzzle/AnimSpec.h"
#include "puzzle/BoardCell.h"
#include "puzzle/BoardHost.h"
#include "puzzle/BoardSnapshot.h"

struct Offset {
  int dx, dy;
};

// Cells A, B, C hold one kind; the odd one of them would be swapped into D.
constexpr int kMovePatternCount = 16;
extern const Offset kMovePatterns[kMovePatternCount][4];

// Fire charge to fire level: -1 (not usable), then 0 to 4.
int FireLevel(int charge);
bool InBlastMask(int fireLevel, int dx, int dy);
int ExplosionSize(int fireLevel);  // side of the explosion picture before its 20-pixel margin
// Light charge to chips removed per run: -1 (not usable), 5, 10, ... 25.
int LightSteps(int charge);

// Everything of one frame's input the rules look at.
struct FrameInput {
  float x = 0, y = 0;  // the pointer
  bool leftDown = false, leftHeld = false, leftUp = false;
  bool rightDown = false, rightHeld = false;
  bool instantWin = false;  // Alt, P and W held together
  // The board's keys pressed this frame. The screen hands Escape over (cancel) only when the
  // board has something to put down (TakesEscape); otherwise Escape is the submenu's.
  int arrow = 0;              // MoveDown, MoveUp, MoveLeft or MoveRight; 0 none
  bool pick = false;          // Space or Enter
  bool cancel = false;        // Escape
  int meterKey = 0;           // 100 for key 1 (the fire meter), 200 for key 2 (the light meter)
  bool hintKey = false;       // H
  bool pointerMoved = false;  // the mouse moved since the last frame
};

// Where a level stands after a frame.
enum class LevelResult { Playing, Won, Lost };

// What one picture pass draws for a cell.
struct PictureFrame {
  int frame = 0;
  uint32_t colour = 0;
};

class PuzzleBoard {
 public:
  explicit PuzzleBoard(BoardHost* host = nullptr);
  PuzzleBoard(const PuzzleBoard&) = default;
  PuzzleBoard& operator=(const PuzzleBoard&) = default;

  // --- what the game, the screen and the tools read ---------------------------------------------
  using CellGrid = Cell[kBoardRows][kBoardCols];
  const CellGrid& Cells() const { return cells; }
  const Cell& CellAt(CellPos p) const { return cells[p.row][p.col]; }
  int Score() const { return score; }
  int Level() const { return level; }
  float TimeLeft() const { return timeLeft; }
  float Elapsed() const { return elapsed; }
  // Seconds since the score last changed (the hint arrows wait for it).
  float IdleTime() const { return idleTime; }
  int Shuffles() const { return shuffles; }
  int FireCharge() const { return fireCharge; }
  int LightCharge(int kind) const { return lightCharges[kind]; }
  int LightKind() const { return lightKind; }  // the chip kind that charges the light
  bool FireArmed() const { return fireArmed; }
  bool LightArmed() const { return lightArmed; }
  bool LightRunning() const { return lightRunning; }
  // A chip is selected or dragged: the next click or release finishes a swap.
  bool Selecting() const { return clickCount != 0 || dragging; }
  // The keyboard's frame on one cell: shown from the first board key of a level until the mouse
  // moves.
  bool CursorShown() const { return cursorShown; }
  CellPos Cursor() const { return cursor; }
  // The chip at p is the picked one (by a click or a key).
  bool PickedAt(CellPos p) const {
    return clickCount == 1 && firstCell.col == p.col && firstCell.row == p.row;
  }
  // A picked chip, an armed bonus: Escape puts it down instead of opening the submenu.
  bool TakesEscape() const;
  // Where the explosion picture of the last shot is drawn: its corner and side.
  void ExplosionArea(float& x, float& y, float& size) const {
    x = bangX;
    y = bangY;
    size = bangSize;
  }

  // While held, the level's time limit does not run down (the rest of the board goes on): the
  // screen holds it while a first-level hint covers the board and while a won board settles.
  void HoldClock(bool held) { clockHeld = held; }
  // The seconds the level has left; set at its start, after SetUpCells.
  void SetTimeLeft(float seconds) { timeLeft = seconds; }

  // --- level start -----------------------------------------------------------------------------
  // Types from the grid, every chip empty, every picture fading in.
  void SetUpCells(const CellType grid[kBoardRows][kBoardCols]);
  // Chips everywhere but in holes, re-drawn until no line of three is left.
  void FillBoard();
  // The score, clock, bonus and input part of a level start.
  void ResetLevelState(int levelNumber);

  // --- suspended levels ------------------------------------------------------------------------
  BoardSnapshot Snapshot() const;
  // Rebuilds the level from a snapshot as a level start would: every picture fades in, every chip
  // stands in its cell and fades in, empty cells wait for the falls and generators; the clock,
  // score and charges go on from the snapshot, no bonus is armed or running, no chip selected. An
  // explosion picture still playing is the host's to drop (PuzzleGame makes a new one at every
  // level start). Refuses (false, the board untouched) a snapshot holding a value the game cannot
  // produce.
  bool Restore(const BoardSnapshot& snapshot);

  // --- one frame -------------------------------------------------------------------------------
  // The whole update in its order; returns Result.
  LevelResult Update(float dt, const FrameInput& in);
  // Steps of the update, in order.
  void HandleInput(const FrameInput& in);
  void AdvanceMoves(float dt);
  void Falls();
  void NoMoveStep(float dt);
  void BonusMeters(float dt, const FrameInput& in);
  void RemoveMarked();
  void BonusSteps(float dt);
  void ScoreClock(float dt);
  LevelResult Result(bool instantWin) const;

  // --- rules -----------------------------------------------------------------------------------
  bool Generate(int col, int row);  // true when it created a chip
  void AdvanceMove(Cell& cell, float dt);
  bool StartFall(int col, int row, int code);  // true when the chip started to fall
  void MarkMatches();
  int RemoveChip(Cell& cell);
  bool FindMove();
  void Shuffle();
  void ShineWave();
  bool TilesLeft() const;  // a cell of type 1 to 8 remains
  // Nothing on the board is still on its way: no chip moving, fading in or out, no empty cell
  // waiting for a chip, no line marked, no bonus shot or run under way. A cascade is over.
  bool Settled() const;

  // --- move searches -------------------------------------------------------------------------
  // The lines a swap of the chips at a and b would make: the chips change places, the board is
  // marked as MarkMatches marks it, and the chips go back; Marked reads the marks. Meant for a
  // copy of the board (the level bot weighs its swaps so): the marks are the next removal's.
  void MarkSwap(CellPos a, CellPos b);
  bool Marked(CellPos p) const { return marks[p.row][p.col]; }

  // --- input rules -----------------------------------------------------------------------------
  void Deselect(CellPos p);
  void Highlight(CellPos p, bool onlyWhenChanged);
  int ClickDirection() const;
  int DragDirection(float px, float py) const;
  bool WouldMatch();
  void TrySwap(int direction);

  // --- the keyboard ---------------------------------------------------------------------------
  void BoardKeys(const FrameInput& in);
  // Where the cursor first shows: the middle cell, else the playable cell nearest to it.
  CellPos CursorStart() const;
  // The next playable cell from `from` in a direction, over holes; `from` when none is left
  // before the edge.
  CellPos CursorStep(CellPos from, int direction) const;
  // What a click on the cell's centre does: the press, then the release the next frame brings.
  void ClickCell(CellPos p);

  // --- bonus rules -----------------------------------------------------------------------------
  void AimFire(const FrameInput& in);
  void AimLight(const FrameInput& in);
  // The shot of an armed fire bonus or the start of an armed light at a cell; false (still
  // armed) when the cell holds no matchable chip.
  bool FireAt(CellPos p);
  bool LightAt(CellPos p, float x, float y);
  void DisarmFire();
  void DisarmLight();
  // Removes the matchable chips of the blast area around (bangCol, bangRow).
  void ApplyBlast(int fireLevel);
  // The same around another cell, as if the shot had been aimed there.
  void ApplyBlast(int fireLevel, CellPos centre);
  void LightStep(float dt, bool first, int col, int row);
  // The next cell of the light walk; false when no cell of the board is matchable.
  bool NextLightCell();
  void EndLight();

  // --- pictures --------------------------------------------------------------------------------
  // The tile, chip and lock passes of one cell: advance its clocks, change its state when the
  // picture runs out, and give what to draw (the chip pass gives it before the state change).
  PictureFrame TilePass(Cell& cell, float dt);
  PictureFrame ChipPass(Cell& cell, float dt);
  PictureFrame LockPass(Cell& cell);
  // The same passes for a cell of this board.
  PictureFrame TilePass(CellPos p, float dt) { return TilePass(cells[p.row][p.col], dt); }
  PictureFrame ChipPass(CellPos p, float dt) { return ChipPass(cells[p.row][p.col], dt); }
  PictureFrame LockPass(CellPos p) { return LockPass(cells[p.row][p.col]); }
  bool HasPicture(const Cell& cell) const {
    return cell.type != kCellHole && cell.layerState != LayerHidden;
  }
  // Spawns the armed score effects (through the host).
  void ScoreEffects(float dt);
  // All picture passes and score effects without drawing, as a frame's drawing would run them.
  void AdvancePictures(float dt);
  // The hint arrow to draw: 0 vertical, 1 horizontal, with its corner and colour; false when
  // none is due or no move is known.
  bool HintArrow(int& arrow, float& x, float& y, uint32_t& colour) const;

 private:
  // The rule tests set up and read the state below through TestBoard (tests/puzzle/BoardText.h).
  friend class TestBoard;

  BoardHost* host;

  // --- the board -------------------------------------------------------------------------------
  Cell cells[kBoardRows][kBoardCols];
  bool marks[kBoardRows][kBoardCols] = {};
  int hintCol = -1, hintRow = -1, hintPattern = -1;
  AnimTables tables;

  // --- score and clock -------------------------------------------------------------------------
  int score = 0;
  int level = 0;
  float elapsed = 0;
  float timeLeft = 0;
  float idleTime = 0;
  int lastScore = 0;
  bool scoreSeen = false;  // the first update of the object's life took lastScore
  float noMoveTime = 0;
  int shuffles = 0;        // shuffle steps since the level start, for tools
  bool clockHeld = false;  // see HoldClock

  // --- bonuses ---------------------------------------------------------------------------------
  int fireCharge = 0;
  int lightCharges[kChipKinds] = {};
  int lightKind = 0;
  bool fireArmed = false, lightArmed = false, lightRunning = false;
  int bangCol = 0, bangRow = 0;
  float bangX = 0, bangY = 0, bangSize = 0;
  bool blastPending = false;  // a shot whose explosion has not reached its blast yet
  int lightSteps = 0;
  float lightInterval = 0, lightStart = 0;
  int walkCol = 0, walkRow = 0;
  float walkClock = 0;

  // --- the player's input ----------------------------------------------------------------------
  int clickCount = 0;
  bool dragging = false;
  CellPos firstCell, secondCell;
  float pressX = 0, pressY = 0;
  // The mouse's part of HandleInput: the pointer over a cell, its buttons.
  void PointerInput(const FrameInput& in);

  // --- the keyboard's cursor (not kept with a suspended level) ---------------------------------
  bool cursorShown = false;
  bool cursorPlaced = false;  // it has stood somewhere in this level
  CellPos cursor;
  bool aimByKey = false;  // Space or Enter gives an armed bonus its cell this frame
  // A new or restored level: no chip picked, the cursor hidden until the next board key.
  void ForgetInput();

  Cell& At(CellPos p) { return cells[p.row][p.col]; }
  int Random(int min, int max) { return host ? host->RandomInt(min, max) : min; }
  void Sound(const char* name) {
    if (host) host->PlaySound(name);
  }
};
