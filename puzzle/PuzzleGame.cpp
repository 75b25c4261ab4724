// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/PuzzleGame.h"

#include <cstdio>
#include <exception>

#include "platform/Files.h"
#include "profiles/SavedBoard.h"
#include "sound/SoundManager.h"
#include "ui/ProgressBar.h"

namespace {

// The additive blend the removal and cursor effects use.
constexpr int kAdditive = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;

// The mode goes into the info and into the sprite it points to, if there is one. SpawnRemoval and
// SpawnScore hand this same info to SpawnPS, so the setting reaches the effects spawned from it.
void SetBlend(hgeParticleSystem* ps, int blend) {
  ps->info.blend = blend;
  if (ps->info.sprite) ps->info.sprite->SetBlendMode(blend);
}

// Both bonuses' cursor trails fall the same way; only their first particle size differs.
void TuneBonusCursor(hgeParticleSystem* ps, float sizeStart) {
  // LoadResources passes on whatever the lookup gave, and that is null when there is no script.
  if (!ps) return;
  SetBlend(ps, kAdditive);
  ps->info.fDirection = 1.1666666f;
  ps->info.fSizeStart = sizeStart;
  ps->info.fSizeEnd = 0.0f;
  // Equal bounds leave no random spread: each particle is pulled with the same strength.
  ps->info.fGravityMin = ps->info.fGravityMax = 300.0f;
}

void TuneBonusRemoval(hgeParticleSystem* ps) {
  if (!ps) return;
  // The emitter runs for half a second and then ends by itself, so a removal effect needs no stop
  // call.
  ps->info.fLifetime = 0.5f;
  ps->info.fDirection = 0.33333334f;
  SetBlend(ps, kAdditive);
}

}  // namespace

// The board gets this object as its BoardHost. It is the last data member declared in the class,
// so the sound pointer, engine, parts and effect managers are built before it and destroyed after
// it.
PuzzleGame::PuzzleGame(HGE* engine, SoundManager* soundManager) : sound(soundManager), board(this) {
  (void)engine;
}

PuzzleGame::~PuzzleGame() {
  // This drops the arrow animations before their textures are freed below; the textures themselves
  // outlive a level change and are freed only here.
  ReleaseResources();
  effects.KillAll();
  scoreEffects.KillAll();
  if (arrowVTexture) hge->Texture_Free(arrowVTexture);
  if (arrowHTexture) hge->Texture_Free(arrowHTexture);
}

// --- level start -------------------------------------------------------------------------------

// The start's log lines are the game's own and kept to the letter, odd as they read: the Latin
// "O" that begins "Oбъекта игры обычная загрузка создан" and the grammar of both "created" lines
// are what readers of the log search for. Do not mend them.

bool PuzzleGame::StartLevel(hgeResourceManager* res, int levelNumber) {
  hge->System_Log("Инициализация объекта игры обычная загрузка");
  // The old parts go first, then the new script's pictures are taken, then the cells are set up.
  // FillBoard comes after SetUpBoard because it works on the cells of the new level.
  ReleaseResources();
  LoadResources(res);
  bool known = SetUpBoard(levelNumber);
  board.FillBoard();
  board.MarkMatches();
  board.ResetLevelState(levelNumber);
  hge->System_Log("Oбъекта игры обычная загрузка создан");
  // Set even when the level was not found, so Update and Render run on that board too. The return
  // value is the caller's only sign of it.
  ready = true;
  return known;
}

// Assigning an empty LevelParts deletes the animations and meters it owns and merely forgets the
// script's particle systems and sprite. The ready flag is left as it was and RenderBoard uses
// layerAnim and bonusGui without a null test, so LoadResources must follow before the next frame
// is drawn.
void PuzzleGame::ReleaseResources() {
  // The arrow pictures are the game folder's, the same for every level: their textures stay
  // loaded. Freeing a texture rasterises every draw still waiting for it, a whole scene at each
  // level start.
  parts = LevelParts{};
  // Effects still flying hold the previous script's sprites; the new level starts without them.
  effects.KillAll();
  scoreEffects.KillAll();
}

void PuzzleGame::LoadResources(hgeResourceManager* res) {
  // With a null res the two lookups below give 0 and null. The animations and meters are still
  // created, so drawing code tests GetTexture() for them, while particle systems are tested for
  // null.
  resources = res;
  auto texture = [res](const char* name) -> HTEXTURE { return res ? res->GetTexture(name) : 0; };
  auto system = [res](const char* name) -> hgeParticleSystem* {
    return res ? res->GetParticleSystem(name) : nullptr;
  };

  for (int k = 0; k < kChipKinds; ++k) {
    // "texChip" takes seven characters and the terminator one, which leaves eight for the number;
    // k = 3 gives "texChip3".
    char name[16];
    std::snprintf(name, sizeof name, "texChip%i", k);
    // Forty frames of 40 by 40. The animation is not played: RenderBoard sets the frame the board
    // asks for, so the speed of 1.0 has no effect. One animation serves all chips of its kind.
    parts.chipAnims[k] = std::make_unique<hgeAnimation>(texture(name), 40, 1.0f, 0, 0, 40, 40);
    parts.chipAnims[k]->SetFrame(0);
  }
  // Shared by the tile pass and the lock pass; DrawLayer sets its frame and colour before each
  // draw.
  parts.layerAnim = std::make_unique<hgeAnimation>(texture("texLevel"), 30, 1.0f, 0, 0, 40, 40);

  // The settings below replace the script's; everything else stays as the script gives it.
  parts.deleteSystem = system("psiDelete");
  if (parts.deleteSystem) {
    parts.deleteSystem->info.fLifetime = 0.5f;
    parts.deleteSystem->info.fParticleLifeMax = 1.25f;
    SetBlend(parts.deleteSystem, kAdditive);
  }
  parts.fireCursor = system("psiBonusOneCursor");
  TuneBonusCursor(parts.fireCursor, 0.5f);
  parts.fireDelete = system("psiBonusOneDelete");
  TuneBonusRemoval(parts.fireDelete);
  parts.bangAnim = std::make_unique<hgeAnimation>(texture("texBang"), 12, 25.0f, 0, 0, 280, 280);
  // Without looping the animation stops by itself: 12 frames at 25 a second last about half a
  // second. RenderBoard and BangPlaying take IsPlaying() as the sign that the explosion is still
  // on.
  parts.bangAnim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  parts.lightCursor = system("psiBonusTwoCursor");
  TuneBonusCursor(parts.lightCursor, 0.8f);
  parts.lightDelete = system("psiBonusTwoDelete");
  TuneBonusRemoval(parts.lightDelete);
  parts.lightTrail = system("psiBonusTwoMove");
  if (parts.lightTrail) {
    // A lifetime of -1 makes the emitter run until it is stopped, so the trail lasts until
    // ParticlesStop is called for it.
    parts.lightTrail->info.fLifetime = -1.0f;
    parts.lightTrail->info.fParticleLifeMin = 0.5f;
    parts.lightTrail->info.fParticleLifeMax = 1.0f;
    parts.lightTrail->info.nEmission = 200;
  }
  // The position in this list is the pointsKind that SpawnScore receives, so the order matters.
  static const char* const scoreNames[3] = {"psiScore1", "psiScore2", "psiScore3"};
  for (int i = 0; i < 3; ++i) {
    parts.scoreSystems[i] = system(scoreNames[i]);
    if (!parts.scoreSystems[i]) continue;
    SetBlend(parts.scoreSystems[i], BLEND_ALPHABLEND);
    if (parts.scoreSystems[i]->info.sprite)
      parts.scoreSystems[i]->info.sprite->SetColor(0xFFFFFFFF);
    // One second at 100 particles a second gives about 100 particles for each score shown.
    parts.scoreSystems[i]->info.fLifetime = 1.0f;
    parts.scoreSystems[i]->info.nEmission = 100;
  }

  // The placements carry a width and height, but a bar takes its size from its fill picture.
  parts.bonusGui = std::make_unique<hgeGUI>();
  // The ids 100 and 200 tie several places together: UpdateMeters and Meter look the bars up by
  // them, and ReadInput reports the keys 1 and 2 as the same numbers. Change them together.
  parts.bonusGui->Add<ProgressBar>(100, texture("texSliderFireT"), PlacedRect(10, 100, 40, 440), 0,
                                   100, 0, true, ProgressBar::Owner::PuzzleMeter,
                                   texture("texSliderFireS"), texture("texSliderFireB"));
  parts.bonusGui->Add<ProgressBar>(200, texture("texSliderLightT"), PlacedRect(750, 100, 40, 440),
                                   0, 50, 0, true, ProgressBar::Owner::PuzzleMeter,
                                   texture("texSliderLightS"), texture("texSliderLightB"));

  std::string folder = files::GameFolder();
  // Loaded only while the handle is 0, so later levels reuse the texture and a failed load is
  // tried again at the next level start.
  if (!arrowVTexture)
    arrowVTexture = hge->Texture_Load((folder + "res/gui/buttons/arrowVertical.png").c_str());
  parts.arrowV = std::make_unique<hgeAnimation>(arrowVTexture, 10, 15.0f, 0, 0, 40, 80);
  parts.arrowV->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
  // Play only starts the clock. The frames move when DrawHintArrows calls Update, so the arrow
  // rests between hints.
  parts.arrowV->Play();
  if (!arrowHTexture)
    arrowHTexture = hge->Texture_Load((folder + "res/gui/buttons/arrowHorizontal.png").c_str());
  parts.arrowH = std::make_unique<hgeAnimation>(arrowHTexture, 10, 15.0f, 0, 0, 80, 40);
  parts.arrowH->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
  parts.arrowH->Play();

  parts.lightKindFrame = res ? res->GetSprite("sprAddSliderLight") : nullptr;
}

bool PuzzleGame::SetUpBoard(int levelNumber) {
  CellType grid[kBoardRows][kBoardCols];
  // The catalogue leaves the limit alone when it has none to give.
  float limit = kDefaultLevelTime;
  // The grid goes to the board whether or not the level was found, and it has no initial values
  // here, so both readers have to fill it even when they return false.
  bool known = levelsPath.empty() ? ReadLevel(levelNumber, grid, limit)
                                  : ReadLevelFile(levelsPath, levelNumber, grid, limit);
  board.SetTimeLeft(limit);
  board.SetUpCells(grid);
  return known;
}

// --- suspended levels --------------------------------------------------------------------------

namespace {

// DecodeBoard asks this before it converts a character. The conversion has a plain cell as its
// fallback, so without the test an unknown character would quietly become a plain cell instead of
// marking the save as damaged.
bool IsCellCode(char ch) {
  return (ch >= '0' && ch <= '8') || ch == 'E' || ch == 'G';
}

// A narrower set than the cell codes: '7' is accepted as a cell but refused as a chip.
bool IsChipCode(char ch) {
  return (ch >= '0' && ch <= '5') || ch == 'E';
}

}  // namespace

SavedPuzzleState PuzzleGame::Suspended() const {
  BoardSnapshot snapshot = board.Snapshot();
  SavedPuzzleState state;
  state.level = snapshot.level;
  state.score = snapshot.score;
  state.timeLeft = snapshot.timeLeft;
  state.elapsed = snapshot.elapsed;
  state.fireCharge = snapshot.fireCharge;
  state.lightKind = snapshot.lightKind;
  // The range test guards the array index. With a kind outside the range, lightCharge keeps its
  // default of 0.
  if (snapshot.lightKind >= 0 && snapshot.lightKind < kChipKinds)
    state.lightCharge = snapshot.lightCharges[snapshot.lightKind];
  state.lines = EncodeBoard();
  return state;
}

std::vector<std::string> PuzzleGame::EncodeBoard() const {
  // The saved format and the board must have the same size, as the loops below use the board's
  // bounds to index the format's lines.
  static_assert(savedboard::kRows == kBoardRows && savedboard::kColumns == kBoardCols);
  BoardSnapshot snapshot = board.Snapshot();
  std::vector<std::string> lines(savedboard::kLines, std::string(kBoardCols, ' '));
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      lines[r][c] = savedboard::CellCode(snapshot.types[r][c]);
      int chip = snapshot.chips[r][c];
      // Chip lines follow all the cell lines: with 11 rows, row 3 has its cells in lines[3] and
      // its chips in lines[14].
      lines[kBoardRows + r][c] = savedboard::ChipCode(chip != BoardSnapshot::kNoChip, chip);
    }
  }
  return lines;
}

bool PuzzleGame::DecodeBoard(const std::vector<std::string>& lines, BoardSnapshot& into) {
  // This has to pass first, since the loops index lines and characters without bounds checks of
  // their own.
  if (!savedboard::Complete(lines)) return false;
  for (int r = 0; r < kBoardRows; ++r) {
    const std::string& types = lines[r];
    const std::string& chips = lines[kBoardRows + r];
    for (int c = 0; c < kBoardCols; ++c) {
      // A bad character ends the reading midway, with earlier cells already written to the
      // snapshot. Callers must discard the snapshot when the result is false, as both callers here
      // do.
      if (!IsCellCode(types[c]) || !IsChipCode(chips[c])) return false;
      into.types[r][c] = savedboard::CellType(types[c], kCellPlain);
      int kind = 0;
      into.chips[r][c] = savedboard::ChipRead(chips[c], &kind) ? kind : BoardSnapshot::kNoChip;
    }
  }
  return true;
}

bool PuzzleGame::RestoreBoard(const std::vector<std::string>& lines) {
  // Starting from the live snapshot is what keeps the clock, score and charges: DecodeBoard
  // overwrites only the types and chips.
  BoardSnapshot snapshot = board.Snapshot();
  if (!DecodeBoard(lines, snapshot)) {
    hge->System_Log("Не удалось загрузить сохраненный уровень.");
    return false;
  }
  return board.Restore(snapshot);
}

bool PuzzleGame::StartFromSave(hgeResourceManager* res, const SavedPuzzleState& state) {
  hge->System_Log("Инициализация объекта игры загрузка сохранения");
  // Everything is gathered and checked in this local snapshot first. Each refusal returns before
  // ReleaseResources, so a rejected save leaves the running level and its pictures in place.
  BoardSnapshot snapshot;
  if (!DecodeBoard(state.lines, snapshot)) {
    hge->System_Log("Не удалось загрузить сохраненный уровень.");
    return false;
  }
  // Only a level with time left is ever suspended; NaN fails this test too.
  if (!(state.timeLeft > 0 && state.timeLeft <= kSnapshotSecondsMax)) {
    hge->System_Log("The suspended level has %g seconds left: it cannot be played",
                    static_cast<double>(state.timeLeft));
    return false;
  }
  // The grid is filled only because the readers need somewhere to write. The cells come from the
  // saved lines; the catalogue supplies just the limit and whether the level exists.
  CellType grid[kBoardRows][kBoardCols];
  float limit = kDefaultLevelTime;
  bool known = levelsPath.empty() ? ReadLevel(state.level, grid, limit)
                                  : ReadLevelFile(levelsPath, state.level, grid, limit);
  if (!known) {
    hge->System_Log("The suspended level %d is not in the level catalogue", state.level);
    return false;
  }
  snapshot.level = state.level;
  snapshot.score = state.score;
  // The clock only runs down, so more than the limit was not written by this catalogue's level.
  snapshot.timeLeft = state.timeLeft;
  // With a limit of 90, a saved 95 becomes 90 and a saved 40 stays. A limit of zero or below cuts
  // nothing.
  if (limit > 0 && state.timeLeft > limit) {
    hge->System_Log("The suspended level had %g seconds left, more than its %g: cut to the limit",
                    static_cast<double>(state.timeLeft), static_cast<double>(limit));
    snapshot.timeLeft = limit;
  }
  snapshot.elapsed = state.elapsed;
  snapshot.fireCharge = state.fireCharge;
  snapshot.lightKind = state.lightKind;
  if (state.lightKind >= 0 && state.lightKind < kChipKinds)
    snapshot.lightCharges[state.lightKind] = state.lightCharge;
  // The board refuses anything out of its ranges before it changes.
  PuzzleBoard restored = board;
  // A trial on a copy. The real board takes the same snapshot below, once the old parts have been
  // replaced, and its result is not tested again because the copy has already accepted it.
  if (!restored.Restore(snapshot)) {
    hge->System_Log("The suspended level holds values the board cannot take");
    return false;
  }
  ReleaseResources();
  LoadResources(res);
  board.Restore(snapshot);
  hge->System_Log("Объекта игры загрузка сохранения создан");
  ready = true;
  return true;
}

// --- frames ------------------------------------------------------------------------------------

FrameInput PuzzleGame::ReadInput() {
  FrameInput in;
  hge->Input_GetMousePos(&in.x, &in.y);
  // The first read has nothing to compare with and reports no move. The test must come before the
  // stored position is overwritten, and a second call in the same frame would find no movement, so
  // read the input once per frame.
  in.pointerMoved = pointerRead && (in.x != pointerX || in.y != pointerY);
  pointerX = in.x;
  pointerY = in.y;
  pointerRead = true;
  // KeyDown and KeyUp report the change in this frame, GetKeyState whether the button is held now.
  // The rules get both, so a click can be told from a drag.
  in.leftDown = hge->Input_KeyDown(HGEK_LBUTTON);
  in.leftHeld = hge->Input_GetKeyState(HGEK_LBUTTON);
  in.leftUp = hge->Input_KeyUp(HGEK_LBUTTON);
  in.rightDown = hge->Input_KeyDown(HGEK_RBUTTON);
  in.rightHeld = hge->Input_GetKeyState(HGEK_RBUTTON);
  // Tested as held keys, so the three may be pressed in any order.
  in.instantWin = hge->Input_GetKeyState(HGEK_ALT) && hge->Input_GetKeyState(HGEK_P) &&
                  hge->Input_GetKeyState(HGEK_W);
  static const struct {
    int key, move;
  } kArrows[] = {
      {HGEK_LEFT, MoveLeft}, {HGEK_RIGHT, MoveRight}, {HGEK_UP, MoveUp}, {HGEK_DOWN, MoveDown}};
  // At most one arrow per frame: when several go down together, the first in the table wins, so
  // Left beats Up.
  for (const auto& a : kArrows)
    if (!in.arrow && hge->Input_KeyDown(a.key)) in.arrow = a.move;
  in.pick = hge->Input_KeyDown(HGEK_SPACE) || hge->Input_KeyDown(HGEK_ENTER);
  if (hge->Input_KeyDown(HGEK_1))
    in.meterKey = 100;
  else if (hge->Input_KeyDown(HGEK_2))
    in.meterKey = 200;
  in.hintKey = hge->Input_KeyDown(HGEK_H);
  return in;
}

LevelResult PuzzleGame::Update(float dt) {
  // The input is read before the other overload tests ready, so the pointer position is tracked
  // even before a level starts.
  return Update(dt, ReadInput());
}

LevelResult PuzzleGame::Update(float dt, const FrameInput& in) {
  if (!ready) return LevelResult::Playing;
  return board.Update(dt, in);
}

const hgeGUIObject* PuzzleGame::Meter(int id) const {
  return parts.bonusGui ? parts.bonusGui->GetCtrl(id) : nullptr;
}

bool PuzzleGame::ExplosionPlaying() const {
  return parts.bangAnim && parts.bangAnim->IsPlaying();
}

int PuzzleGame::EffectCount() const {
  return effects.GetCount() + scoreEffects.GetCount();
}

void PuzzleGame::DrawLayer(const PictureFrame& picture, float x, float y) {
  // The top byte of the colour is its alpha: 0x00FFFFFF is invisible and skipped.
  if (!parts.layerAnim->GetTexture() || (picture.colour >> 24) == 0) return;
  // Neighbouring cells mostly show the same frame: the picture's region is worked out again
  // only when it changes.
  if (parts.layerAnim->GetFrame() != picture.frame) parts.layerAnim->SetFrame(picture.frame);
  parts.layerAnim->SetColor(picture.colour);
  parts.layerAnim->Render(x, y);
}

void PuzzleGame::Render(float dt) {
  if (!ready) return;
  // An exception from drawing ends here: the rest of that frame is not drawn, the error is shown
  // and logged, and the game loop goes on.
  try {
    RenderBoard(dt);
  } catch (const std::exception& e) {
    hge->System_MessageBox("Ошибка в Render", "Ошибка", true);
    hge->System_Log("PuzzleGame::Render (%s) ошибка в Render", e.what());
  } catch (...) {
    hge->System_MessageBox("Ошибка в Render", "Ошибка", true);
    hge->System_Log("PuzzleGame::Render ошибка в Render");
  }
}

void PuzzleGame::RenderBoard(float dt) {
  // Within each pass later cells overlap earlier ones: rows top to bottom, columns left to right.
  for (CellPos p; p.row < kBoardRows; ++p.row)
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      // The order of the passes is the stacking order: tiles, chips, effects, explosion, locks,
      // meters, bonus cursors, hint arrows and finally the keyboard's frame. Moving a pass changes
      // what covers what.
      const Cell& cell = board.CellAt(p);
      if (board.HasPicture(cell)) DrawLayer(board.TilePass(p, dt), cell.layerX, cell.layerY);
    }

  for (CellPos p; p.row < kBoardRows; ++p.row) {
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      const Cell& cell = board.CellAt(p);
      // Called before the skips below, so that cells which draw nothing still get their share of
      // dt.
      PictureFrame picture = board.ChipPass(p, dt);
      // Guards the index into chipAnims against a kind outside the chip range.
      if (cell.kind < 0 || cell.kind >= kChipKinds) continue;
      hgeAnimation* anim = parts.chipAnims[cell.kind].get();
      // Empty cells draw fully transparent; leaving them out looks the same.
      if (!anim->GetTexture() || (picture.colour >> 24) == 0) continue;
      if (anim->GetFrame() != picture.frame) anim->SetFrame(picture.frame);
      anim->SetColor(picture.colour);
      anim->Render(cell.x, cell.y);
    }
  }

  effects.Render();
  scoreEffects.Render();
  if (board.LightArmed() && board.LightRunning() && parts.lightTrail) parts.lightTrail->Render();
  if (parts.bangAnim->IsPlaying() && parts.bangAnim->GetTexture()) {
    float x, y, size;
    // Gives the top left corner and the side of a square, to which the 280 pixel picture is
    // stretched: x 100, y 200 and size 120 end at 220, 320.
    board.ExplosionArea(x, y, size);
    parts.bangAnim->RenderStretch(x, y, x + size, y + size);
  }

  // The effect managers have already been drawn, so anything this adds to them is first seen in
  // the next frame.
  board.ScoreEffects(dt);

  for (CellPos p; p.row < kBoardRows; ++p.row)
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      const Cell& cell = board.CellAt(p);
      if (board.HasPicture(cell)) DrawLayer(board.LockPass(p), cell.layerX, cell.layerY);
    }

  // Which chip kind charges the light bonus.
  if (parts.lightKindFrame) parts.lightKindFrame->Render(742, 50);
  int lightKind = board.LightKind();
  if (lightKind >= 0 && lightKind < kChipKinds && parts.chipAnims[lightKind]->GetTexture()) {
    // This borrows the animation the chips use. Leaving it at frame 0 and white is harmless,
    // because the chip pass sets the colour, and the frame where it differs, before each draw.
    parts.chipAnims[lightKind]->SetFrame(0);
    parts.chipAnims[lightKind]->SetColor(0xFFFFFFFF);
    parts.chipAnims[lightKind]->Render(750, 58);
  }

  parts.bonusGui->Render();
  if (board.FireArmed() && parts.fireCursor) parts.fireCursor->Render();
  if (board.LightArmed() && parts.lightCursor) parts.lightCursor->Render();
  if (board.IdleTime() > 7.5f) DrawHintArrows(dt);
  DrawCursor();
}

void PuzzleGame::FillRect(float x, float y, float w, float h, uint32_t colour) {
  hgeQuad q{};
  // Corners run clockwise from the top left, so that neighbours in the list share an edge of the
  // quad.
  const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  for (int i = 0; i < 4; ++i) {
    q.v[i].x = corners[i][0];
    q.v[i].y = corners[i][1];
    q.v[i].z = 0.5f;
    q.v[i].col = colour;
  }
  // No texture: the quad shows its vertex colour alone.
  q.tex = 0;
  q.blend = BLEND_DEFAULT;
  hge->Gfx_RenderQuad(&q);
}

void PuzzleGame::DrawCursor() {
  if (!board.CursorShown()) return;
  CellPos p = board.Cursor();
  // A light band between two dark ones reads on pale tiles, dark chips and the effects alike.
  // It turns gold while its chip is picked (an arrow now swaps), and takes the colour of a bonus
  // that waits for its cell.
  uint32_t light = 0xFFFFFFFF;
  // A waiting fire bonus comes before a waiting light bonus, and both come before a picked chip.
  if (board.FireArmed())
    light = 0xFFFF8A2A;
  else if (board.LightArmed())
    light = 0xFF7FE6FF;
  else if (board.PickedAt(p))
    light = 0xFFFFB40A;
  const uint32_t dark = 0xE0101828;
  // The top and bottom bars take the full width and the side bars fit between them, so no corner
  // is drawn twice. An overlap would show in the dark colour, which is slightly transparent. With
  // side 50 and width 2 the side bars are 46 high.
  auto ring = [this](float x, float y, float side, float width, uint32_t colour) {
    FillRect(x, y, side, width, colour);
    FillRect(x, y + side - width, side, width, colour);
    FillRect(x, y + width, width, side - 2 * width, colour);
    FillRect(x + side - width, y + width, width, side - 2 * width, colour);
  };
  float x = CellX(p.col), y = CellY(p.row);
  // The three rings touch without gaps. Measured from the cell's edge, the outer dark one covers
  // -5 to -3, the light one -3 to 1 and the inner dark one 1 to 2. Each side grows by twice its
  // offset to stay centred.
  ring(x - 5, y - 5, kCellSize + 10, 2, dark);
  ring(x - 3, y - 3, kCellSize + 6, 4, light);
  ring(x + 1, y + 1, kCellSize - 2, 1, dark);
}

void PuzzleGame::DrawHintArrows(float dt) {
  int arrow;
  float x, y;
  uint32_t colour = 0xFFFFFFFF;
  bool due = board.HintArrow(arrow, x, y, colour);
  parts.arrowV->SetColor(colour);
  parts.arrowH->SetColor(colour);
  // arrow, x and y have no initial values and may be read only when a hint is due. The colour
  // starts white, so it can be set on both arrows before this test.
  if (!due) return;
  hgeAnimation* anim = arrow == 0 ? parts.arrowV.get() : parts.arrowH.get();
  anim->Update(dt);
  if (anim->GetTexture()) anim->Render(x, y);
}

// --- the engine side of the rules --------------------------------------------------------------

int PuzzleGame::RandomInt(int min, int max) {
  // HGE includes both ends: min 0 and max 5 can give 5.
  return hge->Random_Int(min, max);
}

void PuzzleGame::PlaySound(const char* name) {
  if (sound) sound->Play(name, true);
}

void PuzzleGame::ShowError(const char* text, const char* caption) {
  hge->System_MessageBox(text, caption, true);
}

void PuzzleGame::Log(const char* line) {
  // The line is passed as an argument, not as the format, so a percent sign in it is printed as it
  // stands.
  hge->System_Log("%s", line);
}

void PuzzleGame::SpawnRemoval(RemovalEffect effect, float x, float y) {
  hgeParticleSystem* ps = effect == RemovalEffect::Line   ? parts.deleteSystem
                          : effect == RemovalEffect::Fire ? parts.fireDelete
                                                          : parts.lightDelete;
  // An effect the script lacks is left out silently; only a failed spawn is logged.
  if (!ps) return;
  if (!effects.SpawnPS(&ps->info, x, y))
    hge->System_Log("Не удалось создать систему частиц для удаления!");
}

void PuzzleGame::SpawnScore(int pointsKind, float x, float y) {
  // The value indexes scoreSystems, so only 0 to 2 may pass.
  if (pointsKind < 0 || pointsKind > 2 || !parts.scoreSystems[pointsKind]) return;
  if (!scoreEffects.SpawnPS(&parts.scoreSystems[pointsKind]->info, x, y))
    hge->System_Log("Не удалось создать систему частиц для очков!");
}

// Finds the one shared instance behind each of the Particles calls below, unlike removals and
// scores, which are spawned as new systems. Null means the level's script has no such system, and
// the calls then do nothing.
hgeParticleSystem* PuzzleGame::System(Particles which) const {
  switch (which) {
    case Particles::FireCursor:
      return parts.fireCursor;
    case Particles::LightCursor:
      return parts.lightCursor;
    case Particles::LightTrail:
      return parts.lightTrail;
  }
  return nullptr;
}

void PuzzleGame::ParticlesFire(Particles which) {
  if (hgeParticleSystem* ps = System(which)) ps->Fire();
}

void PuzzleGame::ParticlesFireAt(Particles which, float x, float y) {
  if (hgeParticleSystem* ps = System(which)) ps->FireAt(x, y);
}

void PuzzleGame::ParticlesStop(Particles which) {
  // With false the emitter stops but particles already in flight live out their time.
  if (hgeParticleSystem* ps = System(which)) ps->Stop(false);
}

void PuzzleGame::ParticlesMoveTo(Particles which, float x, float y) {
  // With false the particles already emitted stay where they are, so a moving system leaves a
  // trail behind it.
  if (hgeParticleSystem* ps = System(which)) ps->MoveTo(x, y, false);
}

void PuzzleGame::ParticlesUpdate(Particles which, float dt) {
  if (hgeParticleSystem* ps = System(which)) ps->Update(dt);
}

int PuzzleGame::UpdateMeters(int fireValue, int lightValue, float dt) {
  if (!parts.bonusGui) return 0;
  // The cast relies on LoadResources having created the controls 100 and 200 as ProgressBar.
  // Values are set before the GUI's Update, so that this frame's update already works with them.
  if (auto* meter = static_cast<ProgressBar*>(parts.bonusGui->GetCtrl(100)))
    meter->SetValue(static_cast<float>(fireValue));
  if (auto* meter = static_cast<ProgressBar*>(parts.bonusGui->GetCtrl(200)))
    meter->SetValue(static_cast<float>(lightValue));
  return parts.bonusGui->Update(dt);
}

void PuzzleGame::BangPlay() {
  if (parts.bangAnim) parts.bangAnim->Play();
}

bool PuzzleGame::BangPlaying() {
  return parts.bangAnim && parts.bangAnim->IsPlaying();
}

int PuzzleGame::BangAdvance(float dt) {
  // -1 means there is no explosion picture; otherwise the result is the frame reached after dt has
  // been applied.
  if (!parts.bangAnim) return -1;
  parts.bangAnim->Update(dt);
  return parts.bangAnim->GetFrame();
}

void PuzzleGame::UpdateEffects(float dt) {
  // Only spawned effects are advanced here. The cursor and trail systems are not in these managers
  // and move through ParticlesUpdate.
  effects.Update(dt);
  scoreEffects.Update(dt);
}
