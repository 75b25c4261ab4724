// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level-validator/LevelBot.h"

#include <cstdio>

namespace {

// Tiles and locks are what wins a level: a removal there is worth ten elsewhere.
int Weight(const Cell& cell) {
  return cell.type >= 1 && cell.type <= 8 ? 10 : 1;
}

bool IsTile(const Cell& cell) {
  return cell.type >= 1 && cell.type <= 8;
}

// Builds one input line with one decimal, such as "move 30.0 320.0" for the fire meter.
std::string Move(float x, float y) {
  char line[64];
  std::snprintf(line, sizeof line, "move %.1f %.1f", x, y);
  return line;
}

float CentreX(int col) {
  return CellX(col) + kCellSize / 2;
}
float CentreY(int row) {
  return CellY(row) + kCellSize / 2;
}

// The GUI ids of the meters in the puzzle's bonus GUI.
constexpr int kFireMeter = 100, kLightMeter = 200;

// Whether the chip in the cell lies in a line of three or more of its row or column once the chips
// of a and b have changed places: what MarkMatches would mark it for, found by looking along its
// row and column only.
bool InLineAfterSwap(const PuzzleBoard& board, CellPos a, CellPos b, int col, int row) {
  Cell swappedA = board.CellAt(a), swappedB = board.CellAt(b);
  SwapChips(swappedA, swappedB);
  auto key = [&](int c, int r) {
    const Cell& cell = c == a.col && r == a.row   ? swappedA
                       : c == b.col && r == b.row ? swappedB
                                                  : board.Cells()[r][c];
    return IsMatchable(cell) && cell.kind >= 0 ? cell.kind : -1;
  };
  const int kind = key(col, row);
  if (kind < 0) return false;
  int across = 1, down = 1;
  for (int c = col - 1; c >= 0 && key(c, row) == kind; --c) ++across;
  for (int c = col + 1; c < kBoardCols && key(c, row) == kind; ++c) ++across;
  for (int r = row - 1; r >= 0 && key(col, r) == kind; --r) ++down;
  for (int r = row + 1; r < kBoardRows && key(col, r) == kind; ++r) ++down;
  return across >= 3 || down >= 3;
}

}  // namespace

LevelBot::LevelBot(HGE* engine, PuzzleGame& puzzle)
    : hge(engine), game(puzzle), board(puzzle.Board()) {
  // A level can end between a press and its release; a button still held would reach this
  // level (a held right button cancels every selection on the board).
  Lines release;
  if (hge->Input_GetKeyState(HGEK_LBUTTON)) release.push_back("release left");
  if (hge->Input_GetKeyState(HGEK_RBUTTON)) release.push_back("release right");
  if (!release.empty()) frames.push_back(release);
}

bool LevelBot::ClickMeter(int id) {
  // The meters stand where the puzzle's GUI put them, as big as their pictures: click the middle.
  const hgeGUIObject* meter = game.Meter(id);
  if (!meter || meter->rect.x2 <= meter->rect.x1 || meter->rect.y2 <= meter->rect.y1) return false;
  Click((meter->rect.x1 + meter->rect.x2) / 2, (meter->rect.y1 + meter->rect.y2) / 2);
  return true;
}

void LevelBot::BeforeFrame() {
  if (frames.empty() && board.Elapsed() >= nextLook) Plan();
  if (frames.empty()) return;
  for (const std::string& line : frames.front()) hge->Debug_InjectInput(line.c_str());
  frames.pop_front();
}

// Press and release go into separate entries so that they are injected before different frames.
void LevelBot::Click(float x, float y) {
  frames.push_back({Move(x, y), "press left"});
  frames.push_back({"release left"});
}

bool LevelBot::AnyTileLeft() const {
  for (const auto& row : board.Cells())
    for (const Cell& cell : row)
      if (IsTile(cell)) return true;
  return false;
}

void LevelBot::Plan() {
  nextLook = board.Elapsed() + 0.05f;
  if (board.LightArmed() && board.LightRunning()) return;  // the light takes a second
  if (game.ExplosionPlaying()) return;                     // a second shot would restart it

  if (board.FireArmed()) {
    if (!PlanFireShot()) {
      // Nothing worth a shot any more: cancel with the right button.
      frames.push_back({"press right"});
      frames.push_back({"release right"});
    }
    return;
  }
  if (board.LightArmed()) {
    PlanLightStart();
    return;
  }

  if (board.Selecting()) {
    // A selection left from a swap that did not happen: the right button over a chip clears it.
    for (int r = 0; r < kBoardRows; ++r) {
      for (int c = 0; c < kBoardCols; ++c) {
        if (!IsMovable(board.Cells()[r][c])) continue;
        frames.push_back({Move(CentreX(c), CentreY(r)), "press right"});
        frames.push_back({"release right"});
        return;
      }
    }
    return;
  }

  if (FireLevel(board.FireCharge()) >= 0 && PlanFireShot()) return;
  if (LightSteps(board.LightCharge(board.LightKind())) >= 0 && AnyTileLeft() && PlanLightStart())
    return;
  if (board.Elapsed() >= nextSwap && PlanSwap()) nextSwap = board.Elapsed() + swapInterval;
}

bool LevelBot::PlanFireShot() {
  int level = FireLevel(board.FireCharge());
  if (level < 0) return false;
  int best = 0, bestCol = -1, bestRow = -1;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      if (!IsMatchable(board.Cells()[r][c])) continue;
      int value = 0, tiles = 0;
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          if (!OnBoard(c + dx, r + dy) || !InBlastMask(level, dx, dy)) continue;
          const Cell& cell = board.Cells()[r + dy][c + dx];
          if (!IsMatchable(cell)) continue;
          value += Weight(cell);
          tiles += IsTile(cell);
        }
      }
      if (tiles > 0 && value > best) {
        best = value;
        bestCol = c;
        bestRow = r;
      }
    }
  }
  if (bestCol < 0) return false;
  if (!board.FireArmed()) {
    if (!ClickMeter(kFireMeter)) return false;
    fireShots++;
  }
  Click(CentreX(bestCol), CentreY(bestRow));
  return true;
}

bool LevelBot::PlanLightStart() {
  if (LightSteps(board.LightCharge(board.LightKind())) < 0) return false;
  int best = -1, bestCol = -1, bestRow = -1;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      if (!IsMatchable(board.Cells()[r][c])) continue;
      // The light walks diagonally from its first cell.
      int value = Weight(board.Cells()[r][c]);
      for (int dy : {-1, 1})
        for (int dx : {-1, 1})
          if (OnBoard(c + dx, r + dy) && IsMatchable(board.Cells()[r + dy][c + dx]))
            value += Weight(board.Cells()[r + dy][c + dx]);
      if (value > best) {
        best = value;
        bestCol = c;
        bestRow = r;
      }
    }
  }
  if (bestCol < 0) return false;
  if (!board.LightArmed()) {
    if (!ClickMeter(kLightMeter)) return false;
    lightRuns++;
  }
  Click(CentreX(bestCol), CentreY(bestRow));
  return true;
}

bool LevelBot::BestSwap(const PuzzleBoard& board, CellPos& cell, int& direction) {
  PuzzleBoard scratch = board;  // MarkSwap leaves its marks behind
  long best = -1;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& a = board.Cells()[r][c];
      if (!IsMovable(a)) continue;
      const CellPos others[2] = {{c + 1, r}, {c, r + 1}};
      for (int i = 0; i < 2; ++i) {
        CellPos o = others[i];
        if (!OnBoard(o.col, o.row) || !IsMovable(board.CellAt(o))) continue;
        // Dragging toward a locked cell is refused by the game.
        if (!CanHoldFreeChip(board.CellAt(o))) continue;
        if (a.kind == board.CellAt(o).kind) continue;
        // Most swaps make no line at either cell; only those that do need the whole board
        // marked to weigh them.
        CellPos here{c, r};
        if (!InLineAfterSwap(board, here, o, c, r) &&
            !InLineAfterSwap(board, here, o, o.col, o.row))
          continue;
        scratch.MarkSwap(here, o);
        if (!scratch.Marked(here) && !scratch.Marked(o)) continue;
        long value = 0;
        for (int y = 0; y < kBoardRows; ++y)
          for (int x = 0; x < kBoardCols; ++x)
            if (scratch.Marked({x, y})) value += Weight(board.Cells()[y][x]);
        // Lower swaps first: what falls after them may match again.
        value = value * 100 + r;
        if (value > best) {
          best = value;
          cell = {c, r};
          direction = i == 0 ? MoveRight : MoveDown;
        }
      }
    }
  }
  return best >= 0;
}

bool LevelBot::PlanSwap() {
  CellPos cell;
  int direction = 0;
  if (!BestSwap(board, cell, direction)) return false;
  float x = CentreX(cell.col), y = CentreY(cell.row);
  // Fifteen pixels: past the game's ten-pixel drag threshold and still inside the chip's cell.
  float dx = direction == MoveRight ? 15.0f : 0.0f, dy = direction == MoveDown ? 15.0f : 0.0f;
  // Press, movement and release take three frames, so the game sees the button held while the
  // mouse moves.
  frames.push_back({Move(x, y), "press left"});
  frames.push_back({Move(x + dx, y + dy)});
  frames.push_back({"release left"});
  swaps++;
  return true;
}

// --- playing a level ---------------------------------------------------------------------------

void DrawBackground(HGE* hge) {
  hgeQuad q{};
  const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
  for (int i = 0; i < 4; ++i) {
    q.v[i].x = corners[i][0];
    q.v[i].y = corners[i][1];
    q.v[i].z = 0.5f;
    q.v[i].col = 0xFF203040;
  }
  q.tex = 0;
  q.blend = BLEND_DEFAULT;
  hge->Gfx_RenderQuad(&q);
}

namespace {

HGE* g_hge = nullptr;
PuzzleGame* g_game = nullptr;
LevelResult g_result = LevelResult::Playing;
bool g_draw = true;

bool FrameFunc() {
  g_result = g_game->Update(g_hge->Timer_GetDelta());
  // Returning true would ask the engine to stop; the end of the level is passed on through
  // g_result instead.
  return false;
}

bool RenderFunc() {
  if (!g_draw) {
    // What the drawing does to the board (its pictures' clocks and states, the score effects),
    // without the pictures.
    g_game->Board().AdvancePictures(g_hge->Timer_GetDelta());
    return false;
  }
  g_hge->Gfx_BeginScene();
  DrawBackground(g_hge);
  g_game->Render(g_hge->Timer_GetDelta());
  g_hge->Gfx_EndScene();
  return false;
}

}  // namespace

LevelOutcome PlayLevel(HGE* hge, PuzzleGame& game, hgeResourceManager* res, int level,
                       float maxSeconds, bool draw) {
  hgeCallback oldFrame = hge->System_GetState(HGE_FRAMEFUNC);
  hgeCallback oldRender = hge->System_GetState(HGE_RENDERFUNC);
  g_hge = hge;
  g_game = &game;
  g_result = LevelResult::Playing;
  g_draw = draw;
  hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
  hge->System_SetState(HGE_RENDERFUNC, RenderFunc);

  LevelOutcome out;
  out.levelRead = game.StartLevel(res, level);
  out.timeLimit = game.Board().TimeLeft();
  LevelBot bot(hge, game);
  while (g_result == LevelResult::Playing && game.Board().Elapsed() < maxSeconds) {
    bot.BeforeFrame();
    if (hge->Debug_RunFrame()) break;
    out.frames++;
  }
  out.result = g_result;
  out.timeUsed = game.Board().Elapsed();
  out.score = game.Board().Score();
  out.shuffles = game.Board().Shuffles();
  out.swaps = bot.swaps;
  out.fireShots = bot.fireShots;
  out.lightRuns = bot.lightRuns;

  hge->System_SetState(HGE_FRAMEFUNC, oldFrame);
  hge->System_SetState(HGE_RENDERFUNC, oldRender);
  g_game = nullptr;
  return out;
}
