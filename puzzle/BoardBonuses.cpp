// SPDX-License-Identifier: GPL-3.0-or-later
// The fire and light bonuses: charge levels, arming and aiming, the blast and the light's walk.
#include <cstdlib>

#include "puzzle/PuzzleBoard.h"

int FireLevel(int charge) {
  if (charge <= 20) return -1;
  if (charge <= 40) return 0;
  if (charge <= 60) return 1;
  if (charge <= 80) return 2;
  if (charge <= 100) return 3;
  return 4;
}

bool InBlastMask(int fireLevel, int dx, int dy) {
  int ax = std::abs(dx), ay = std::abs(dy);
  switch (fireLevel) {
    case 0:
      return ax + ay <= 1;
    case 1:
      return (ax == 0 && ay <= 2) || (ay == 0 && ax <= 2);
    case 2:
      return ax + ay <= 2;
    case 3:
      return ax + ay <= 2 || (ax == 0 && ay == 3) || (ay == 0 && ax == 3);
    case 4:
      return ax + ay <= 3;
    default:
      return false;
  }
}

int ExplosionSize(int fireLevel) {
  static const int sizes[5] = {120, 200, 200, 280, 280};
  if (fireLevel < 0) return sizes[0];
  if (fireLevel > 4) return sizes[4];
  return sizes[fireLevel];
}

int LightSteps(int charge) {
  if (charge <= 10) return -1;
  if (charge <= 20) return 5;
  if (charge <= 30) return 10;
  if (charge <= 40) return 15;
  if (charge <= 50) return 20;
  return 25;
}

void PuzzleBoard::BonusMeters(float dt, const FrameInput& in) {
  int id = host ? host->UpdateMeters(fireCharge, lightCharges[lightKind], dt) : 0;
  if (id == 0) id = in.meterKey;
  // The charge of a running light is spent only when the run ends: arming either bonus now would
  // stop the run with its charge (and the run's own removals) still there for another one.
  if (lightRunning) id = 0;
  if (id == 100) {
    Sound("setFire.ogg");
    fireArmed = true;
    lightArmed = false;
    if (host) host->ParticlesFire(Particles::FireCursor);
  } else if (id == 200) {
    Sound("setLight.ogg");
    lightArmed = true;
    fireArmed = false;
    lightRunning = false;
    if (host) host->ParticlesFire(Particles::LightCursor);
  }
  // The cursor's sparks follow the pointer, or the keyboard's cursor while that is up.
  float aimX = in.x + 16, aimY = in.y + 16;
  if (cursorShown) {
    aimX = CellX(cursor.col) + kCellSize / 2;
    aimY = CellY(cursor.row) + kCellSize / 2;
  }
  if (fireArmed) {
    if (host) host->ParticlesMoveTo(Particles::FireCursor, aimX, aimY);
    AimFire(in);
  }
  if (lightArmed) {
    if (host) host->ParticlesMoveTo(Particles::LightCursor, aimX, aimY);
    AimLight(in);
  }
}

namespace {

// The matchable board cell under the pointer, if any.
bool CellUnder(const PuzzleBoard& board, float px, float py, int& c, int& r) {
  if (!(px >= kBoardLeft && px < kBoardRight && py >= kBoardTop && py < kBoardBottom)) return false;
  c = static_cast<int>((px - kBoardLeft) / kCellSize);
  r = static_cast<int>((py - kBoardTop) / kCellSize);
  return OnBoard(c, r) && IsMatchable(board.Cells()[r][c]);
}

}  // namespace

void PuzzleBoard::AimFire(const FrameInput& in) {
  int fireLevel = FireLevel(fireCharge);
  if (fireLevel == -1) {
    DisarmFire();
    return;
  }
  if (in.leftDown) {
    int c, r;
    if (CellUnder(*this, in.x, in.y, c, r)) FireAt({c, r});  // elsewhere the bonus stays armed
  } else if (aimByKey) {
    FireAt(cursor);
  } else if (in.rightDown) {
    DisarmFire();
  }
}

bool PuzzleBoard::FireAt(CellPos p) {
  int fireLevel = FireLevel(fireCharge);
  if (fireLevel == -1 || !OnBoard(p.col, p.row) || !IsMatchable(At(p))) return false;
  int c = p.col, r = p.row;
  Sound("deleteFire.ogg");
  bangCol = c;
  bangRow = r;
  if (host) host->ParticlesStop(Particles::FireCursor);
  // The picture is centred on the cell's centre.
  float size = static_cast<float>(ExplosionSize(fireLevel));
  bangX = kBoardLeft + kCellSize * (c - 3) + (280.0f - size) / 2 - 10;
  bangY = kBoardTop + kCellSize * (r - 3) + (280.0f - size) / 2 - 10;
  bangSize = size + 20;
  if (host) host->BangPlay();
  blastPending = true;
  fireArmed = false;
  return true;
}

void PuzzleBoard::DisarmFire() {
  fireArmed = false;
  if (host) host->ParticlesStop(Particles::FireCursor);
}

void PuzzleBoard::DisarmLight() {
  lightRunning = false;
  lightArmed = false;
  if (host) {
    host->ParticlesStop(Particles::LightCursor);
    host->ParticlesStop(Particles::LightTrail);
  }
}

void PuzzleBoard::AimLight(const FrameInput& in) {
  if (!lightArmed || lightRunning) return;
  int n = LightSteps(lightCharges[lightKind]);
  if (n == -1) {
    DisarmLight();
    return;
  }
  lightSteps = n;
  int c, r;
  if (in.leftDown && CellUnder(*this, in.x, in.y, c, r)) {
    LightAt({c, r}, in.x, in.y);
    return;
  }
  float x = CellX(cursor.col) + kCellSize / 2, y = CellY(cursor.row) + kCellSize / 2;
  if (aimByKey && LightAt(cursor, x, y)) return;
  if (in.rightDown) DisarmLight();
}

bool PuzzleBoard::LightAt(CellPos p, float x, float y) {
  if (!lightArmed || lightRunning || !OnBoard(p.col, p.row) || !IsMatchable(At(p))) return false;
  int n = LightSteps(lightCharges[lightKind]);
  if (n == -1) return false;
  lightSteps = n;
  Sound("deleteLight.ogg");
  lightStart = elapsed;
  lightRunning = true;
  lightInterval = 1.0f / static_cast<float>(n);
  if (host) host->ParticlesFireAt(Particles::LightTrail, x, y);
  LightStep(0, true, p.col, p.row);
  return true;
}

void PuzzleBoard::BonusSteps(float dt) {
  if (fireArmed && host) host->ParticlesUpdate(Particles::FireCursor, dt);
  if (host && host->BangPlaying()) {
    int frame = host->BangAdvance(dt);
    // One shot, one blast: several updates can show frame 5 and a long step can jump over it, so
    // the blast lands in the first update whose picture has reached it, with the charge of then.
    if (blastPending && frame >= 5) {
      blastPending = false;
      int fireLevel = FireLevel(fireCharge);
      if (fireLevel != -1) ApplyBlast(fireLevel);
    }
  }
  if (lightArmed) {
    LightStep(dt, false, 0, 0);
    if (host) host->ParticlesUpdate(Particles::LightCursor, dt);
  }
}

void PuzzleBoard::ApplyBlast(int fireLevel, CellPos centre) {
  bangCol = centre.col;
  bangRow = centre.row;
  ApplyBlast(fireLevel);
}

void PuzzleBoard::ApplyBlast(int fireLevel) {
  fireCharge = 0;
  for (int x = bangCol - 3; x <= bangCol + 3; ++x) {
    for (int y = bangRow - 3; y <= bangRow + 3; ++y) {
      if (!OnBoard(x, y) || !IsMatchable(cells[y][x])) continue;
      if (!InBlastMask(fireLevel, x - bangCol, y - bangRow)) continue;
      Cell& cell = cells[y][x];
      int p = RemoveChip(cell);
      score += p;
      if (cell.kind >= 0 && cell.kind < kChipKinds) {
        lightCharges[cell.kind] += 1;
      } else if (host) {
        host->ShowError("Ошибка!", "Err");
      }
      fireCharge += p;
      if (host) host->SpawnRemoval(RemovalEffect::Fire, CellX(x), CellY(y));
    }
  }
}

void PuzzleBoard::EndLight() {
  lightRunning = false;
  lightArmed = false;
  lightCharges[lightKind] = 0;
  if (host) {
    host->ParticlesStop(Particles::LightCursor);
    host->ParticlesStop(Particles::LightTrail);
  }
}

void PuzzleBoard::LightStep(float dt, bool first, int col, int row) {
  if (first) {
    walkCol = col;
    walkRow = row;
  }
  if (!lightRunning) return;
  if (elapsed - lightStart > 1.0f) {
    EndLight();
    return;
  }
  if (host) host->ParticlesUpdate(Particles::LightTrail, dt);
  walkClock += dt;
  if (walkClock < lightInterval) return;

  // The cell was chosen an interval ago; its chip may have fallen, vanished or been taken since.
  if (!IsMatchable(cells[walkRow][walkCol]) && !NextLightCell()) {
    EndLight();
    return;
  }
  Cell& cell = cells[walkRow][walkCol];
  int p = RemoveChip(cell);
  score += p;
  if (cell.kind >= 0 && cell.kind < kChipKinds) lightCharges[cell.kind] += 1;
  fireCharge += 1;
  float x = CellX(walkCol), y = CellY(walkRow);
  if (host) {
    host->ParticlesMoveTo(Particles::LightTrail, x, y);
    host->SpawnRemoval(RemovalEffect::Light, x, y);
  }
  // A board without a single matchable chip leaves the light nowhere to go: the run ends.
  if (!NextLightCell()) {
    EndLight();
    return;
  }
  walkClock = 0;
}

bool PuzzleBoard::NextLightCell() {
  for (int attempt = 0; attempt < 9; ++attempt) {
    int dc = Random(-1, 1);
    int dr = Random(-1, 1);
    int c = walkCol + dc, r = walkRow + dr;
    if (dc != 0 && dr != 0 && OnBoard(c, r) && IsMatchable(cells[r][c])) {
      walkCol = c;
      walkRow = r;
      return true;
    }
  }
  bool any = false;
  for (const auto& row : cells)
    for (const Cell& cell : row) any = any || IsMatchable(cell);
  if (!any) return false;
  // Random cells until a matchable one turns up; with one in 187 cells this ends quickly, and
  // the bound keeps a broken random source from hanging the frame.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    int c = Random(0, kBoardCols - 1);
    int r = Random(0, kBoardRows - 1);
    if (OnBoard(c, r) && IsMatchable(cells[r][c])) {
      walkCol = c;
      walkRow = r;
      return true;
    }
  }
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      if (IsMatchable(cells[r][c])) {
        walkCol = c;
        walkRow = r;
        return true;
      }
    }
  }
  return false;
}
