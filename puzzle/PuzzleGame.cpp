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

void SetBlend(hgeParticleSystem* ps, int blend) {
  ps->info.blend = blend;
  if (ps->info.sprite) ps->info.sprite->SetBlendMode(blend);
}

}  // namespace

PuzzleGame::PuzzleGame(HGE* engine, SoundManager* soundManager) : sound(soundManager), board(this) {
  (void)engine;
}

PuzzleGame::~PuzzleGame() {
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
  ReleaseResources();
  LoadResources(res);
  bool known = SetUpBoard(levelNumber);
  board.FillBoard();
  board.MarkMatches();
  board.ResetLevelState(levelNumber);
  hge->System_Log("Oбъекта игры обычная загрузка создан");
  ready = true;
  return known;
}

void PuzzleGame::ReleaseResources() {
  for (hgeAnimation*& anim : chipAnims) {
    delete anim;
    anim = nullptr;
  }
  delete bangAnim;
  bangAnim = nullptr;
  delete layerAnim;
  layerAnim = nullptr;
  delete bonusGui;
  bonusGui = nullptr;
  // The arrow pictures are the game folder's, the same for every level: they stay loaded. Freeing
  // a texture rasterises every draw still waiting for it, a whole scene at each level start.
  delete arrowV;
  delete arrowH;
  arrowV = arrowH = nullptr;
  // Effects still flying hold the previous script's sprites; the new level starts without them.
  effects.KillAll();
  scoreEffects.KillAll();
  scoreSystems[0] = scoreSystems[1] = scoreSystems[2] = nullptr;
  deleteSystem = fireCursor = lightCursor = fireDelete = lightDelete = lightTrail = nullptr;
  lightKindFrame = nullptr;
}

void PuzzleGame::LoadResources(hgeResourceManager* res) {
  resources = res;
  auto texture = [res](const char* name) -> HTEXTURE { return res ? res->GetTexture(name) : 0; };
  auto system = [res](const char* name) -> hgeParticleSystem* {
    return res ? res->GetParticleSystem(name) : nullptr;
  };

  for (int k = 0; k < kChipKinds; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "texChip%i", k);
    chipAnims[k] = new hgeAnimation(texture(name), 40, 1.0f, 0, 0, 40, 40);
    chipAnims[k]->SetFrame(0);
  }
  layerAnim = new hgeAnimation(texture("texLevel"), 30, 1.0f, 0, 0, 40, 40);

  // The settings below replace the script's; everything else stays as the script gives it.
  deleteSystem = system("psiDelete");
  if (deleteSystem) {
    deleteSystem->info.fLifetime = 0.5f;
    deleteSystem->info.fParticleLifeMax = 1.25f;
    SetBlend(deleteSystem, kAdditive);
  }
  fireCursor = system("psiBonusOneCursor");
  if (fireCursor) {
    SetBlend(fireCursor, kAdditive);
    fireCursor->info.fDirection = 1.1666666f;
    fireCursor->info.fSizeStart = 0.5f;
    fireCursor->info.fSizeEnd = 0.0f;
    fireCursor->info.fGravityMin = fireCursor->info.fGravityMax = 300.0f;
  }
  fireDelete = system("psiBonusOneDelete");
  if (fireDelete) {
    fireDelete->info.fLifetime = 0.5f;
    fireDelete->info.fDirection = 0.33333334f;
    SetBlend(fireDelete, kAdditive);
  }
  bangAnim = new hgeAnimation(texture("texBang"), 12, 25.0f, 0, 0, 280, 280);
  bangAnim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  lightCursor = system("psiBonusTwoCursor");
  if (lightCursor) {
    SetBlend(lightCursor, kAdditive);
    lightCursor->info.fDirection = 1.1666666f;
    lightCursor->info.fSizeStart = 0.8f;
    lightCursor->info.fSizeEnd = 0.0f;
    lightCursor->info.fGravityMin = lightCursor->info.fGravityMax = 300.0f;
  }
  lightDelete = system("psiBonusTwoDelete");
  if (lightDelete) {
    lightDelete->info.fLifetime = 0.5f;
    lightDelete->info.fDirection = 0.33333334f;
    SetBlend(lightDelete, kAdditive);
  }
  lightTrail = system("psiBonusTwoMove");
  if (lightTrail) {
    lightTrail->info.fLifetime = -1.0f;
    lightTrail->info.fParticleLifeMin = 0.5f;
    lightTrail->info.fParticleLifeMax = 1.0f;
    lightTrail->info.nEmission = 200;
  }
  static const char* const scoreNames[3] = {"psiScore1", "psiScore2", "psiScore3"};
  for (int i = 0; i < 3; ++i) {
    scoreSystems[i] = system(scoreNames[i]);
    if (!scoreSystems[i]) continue;
    SetBlend(scoreSystems[i], BLEND_ALPHABLEND);
    if (scoreSystems[i]->info.sprite) scoreSystems[i]->info.sprite->SetColor(0xFFFFFFFF);
    scoreSystems[i]->info.fLifetime = 1.0f;
    scoreSystems[i]->info.nEmission = 100;
  }

  // The placements carry a width and height, but a bar takes its size from its fill picture.
  bonusGui = new hgeGUI();
  bonusGui->AddCtrl(new ProgressBar(100, texture("texSliderFireT"), PlacedRect(10, 100, 40, 440), 0,
                                    100, 0, true, ProgressBar::Owner::PuzzleMeter,
                                    texture("texSliderFireS"), texture("texSliderFireB")));
  bonusGui->AddCtrl(new ProgressBar(200, texture("texSliderLightT"), PlacedRect(750, 100, 40, 440),
                                    0, 50, 0, true, ProgressBar::Owner::PuzzleMeter,
                                    texture("texSliderLightS"), texture("texSliderLightB")));

  std::string folder = files::GameFolder();
  if (!arrowVTexture)
    arrowVTexture = hge->Texture_Load((folder + "res/gui/buttons/arrowVertical.png").c_str());
  arrowV = new hgeAnimation(arrowVTexture, 10, 15.0f, 0, 0, 40, 80);
  arrowV->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
  arrowV->Play();
  if (!arrowHTexture)
    arrowHTexture = hge->Texture_Load((folder + "res/gui/buttons/arrowHorizontal.png").c_str());
  arrowH = new hgeAnimation(arrowHTexture, 10, 15.0f, 0, 0, 80, 40);
  arrowH->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
  arrowH->Play();

  lightKindFrame = res ? res->GetSprite("sprAddSliderLight") : nullptr;
}

bool PuzzleGame::SetUpBoard(int levelNumber) {
  CellType grid[kBoardRows][kBoardCols];
  // The catalogue leaves the limit alone when it has none to give.
  float limit = kDefaultLevelTime;
  bool known = levelsPath.empty() ? ReadLevel(levelNumber, grid, limit)
                                  : ReadLevelFile(levelsPath, levelNumber, grid, limit);
  board.SetTimeLeft(limit);
  board.SetUpCells(grid);
  return known;
}

// --- suspended levels --------------------------------------------------------------------------

namespace {

bool IsCellCode(char ch) {
  return (ch >= '0' && ch <= '8') || ch == 'E' || ch == 'G';
}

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
  if (snapshot.lightKind >= 0 && snapshot.lightKind < kChipKinds)
    state.lightCharge = snapshot.lightCharges[snapshot.lightKind];
  state.lines = EncodeBoard();
  return state;
}

std::vector<std::string> PuzzleGame::EncodeBoard() const {
  static_assert(savedboard::kRows == kBoardRows && savedboard::kColumns == kBoardCols);
  BoardSnapshot snapshot = board.Snapshot();
  std::vector<std::string> lines(savedboard::kLines, std::string(kBoardCols, ' '));
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      lines[r][c] = savedboard::CellCode(snapshot.types[r][c]);
      int chip = snapshot.chips[r][c];
      lines[kBoardRows + r][c] = savedboard::ChipCode(chip != BoardSnapshot::kNoChip, chip);
    }
  }
  return lines;
}

bool PuzzleGame::DecodeBoard(const std::vector<std::string>& lines, BoardSnapshot& into) {
  if (!savedboard::Complete(lines)) return false;
  for (int r = 0; r < kBoardRows; ++r) {
    const std::string& types = lines[r];
    const std::string& chips = lines[kBoardRows + r];
    for (int c = 0; c < kBoardCols; ++c) {
      if (!IsCellCode(types[c]) || !IsChipCode(chips[c])) return false;
      into.types[r][c] = savedboard::CellType(types[c], kCellPlain);
      int kind = 0;
      into.chips[r][c] = savedboard::ChipRead(chips[c], &kind) ? kind : BoardSnapshot::kNoChip;
    }
  }
  return true;
}

bool PuzzleGame::RestoreBoard(const std::vector<std::string>& lines) {
  BoardSnapshot snapshot = board.Snapshot();
  if (!DecodeBoard(lines, snapshot)) {
    hge->System_Log("Не удалось загрузить сохраненный уровень.");
    return false;
  }
  return board.Restore(snapshot);
}

bool PuzzleGame::StartFromSave(hgeResourceManager* res, const SavedPuzzleState& state) {
  hge->System_Log("Инициализация объекта игры загрузка сохранения");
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

FrameInput PuzzleGame::ReadInput() const {
  FrameInput in;
  hge->Input_GetMousePos(&in.x, &in.y);
  in.leftDown = hge->Input_KeyDown(HGEK_LBUTTON);
  in.leftHeld = hge->Input_GetKeyState(HGEK_LBUTTON);
  in.leftUp = hge->Input_KeyUp(HGEK_LBUTTON);
  in.rightDown = hge->Input_KeyDown(HGEK_RBUTTON);
  in.rightHeld = hge->Input_GetKeyState(HGEK_RBUTTON);
  in.instantWin = hge->Input_GetKeyState(HGEK_ALT) && hge->Input_GetKeyState(HGEK_P) &&
                  hge->Input_GetKeyState(HGEK_W);
  return in;
}

LevelResult PuzzleGame::Update(float dt) {
  return Update(dt, ReadInput());
}

LevelResult PuzzleGame::Update(float dt, const FrameInput& in) {
  if (!ready) return LevelResult::Playing;
  return board.Update(dt, in);
}

const hgeGUIObject* PuzzleGame::Meter(int id) const {
  return bonusGui ? bonusGui->GetCtrl(id) : nullptr;
}

bool PuzzleGame::ExplosionPlaying() const {
  return bangAnim && bangAnim->IsPlaying();
}

int PuzzleGame::EffectCount() const {
  return effects.GetCount() + scoreEffects.GetCount();
}

void PuzzleGame::DrawLayer(const PictureFrame& picture, float x, float y) {
  if (!layerAnim->GetTexture() || (picture.colour >> 24) == 0) return;
  // Neighbouring cells mostly show the same frame: the picture's region is worked out again
  // only when it changes.
  if (layerAnim->GetFrame() != picture.frame) layerAnim->SetFrame(picture.frame);
  layerAnim->SetColor(picture.colour);
  layerAnim->Render(x, y);
}

void PuzzleGame::Render(float dt) {
  if (!ready) return;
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
      const Cell& cell = board.CellAt(p);
      if (board.HasPicture(cell)) DrawLayer(board.TilePass(p, dt), cell.layerX, cell.layerY);
    }

  for (CellPos p; p.row < kBoardRows; ++p.row) {
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      const Cell& cell = board.CellAt(p);
      PictureFrame picture = board.ChipPass(p, dt);
      if (cell.kind < 0 || cell.kind >= kChipKinds) continue;
      hgeAnimation* anim = chipAnims[cell.kind];
      // Empty cells draw fully transparent; leaving them out looks the same.
      if (!anim->GetTexture() || (picture.colour >> 24) == 0) continue;
      if (anim->GetFrame() != picture.frame) anim->SetFrame(picture.frame);
      anim->SetColor(picture.colour);
      anim->Render(cell.x, cell.y);
    }
  }

  effects.Render();
  scoreEffects.Render();
  if (board.LightArmed() && board.LightRunning() && lightTrail) lightTrail->Render();
  if (bangAnim->IsPlaying() && bangAnim->GetTexture()) {
    float x, y, size;
    board.ExplosionArea(x, y, size);
    bangAnim->RenderStretch(x, y, x + size, y + size);
  }

  board.ScoreEffects(dt);

  for (CellPos p; p.row < kBoardRows; ++p.row)
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      const Cell& cell = board.CellAt(p);
      if (board.HasPicture(cell)) DrawLayer(board.LockPass(p), cell.layerX, cell.layerY);
    }

  // Which chip kind charges the light bonus.
  if (lightKindFrame) lightKindFrame->Render(742, 50);
  int lightKind = board.LightKind();
  if (lightKind >= 0 && lightKind < kChipKinds && chipAnims[lightKind]->GetTexture()) {
    chipAnims[lightKind]->SetFrame(0);
    chipAnims[lightKind]->SetColor(0xFFFFFFFF);
    chipAnims[lightKind]->Render(750, 58);
  }

  bonusGui->Render();
  if (board.FireArmed() && fireCursor) fireCursor->Render();
  if (board.LightArmed() && lightCursor) lightCursor->Render();
  if (board.IdleTime() > 7.5f) DrawHintArrows(dt);
}

void PuzzleGame::DrawHintArrows(float dt) {
  int arrow;
  float x, y;
  uint32_t colour = 0xFFFFFFFF;
  bool due = board.HintArrow(arrow, x, y, colour);
  arrowV->SetColor(colour);
  arrowH->SetColor(colour);
  if (!due) return;
  hgeAnimation* anim = arrow == 0 ? arrowV : arrowH;
  anim->Update(dt);
  if (anim->GetTexture()) anim->Render(x, y);
}

// --- the engine side of the rules --------------------------------------------------------------

int PuzzleGame::RandomInt(int min, int max) {
  return hge->Random_Int(min, max);
}

void PuzzleGame::PlaySound(const char* name) {
  if (sound) sound->Play(name, true);
}

void PuzzleGame::ShowError(const char* text, const char* caption) {
  hge->System_MessageBox(text, caption, true);
}

void PuzzleGame::Log(const char* line) {
  hge->System_Log("%s", line);
}

void PuzzleGame::SpawnRemoval(RemovalEffect effect, float x, float y) {
  hgeParticleSystem* ps = effect == RemovalEffect::Line   ? deleteSystem
                          : effect == RemovalEffect::Fire ? fireDelete
                                                          : lightDelete;
  if (!ps) return;
  if (!effects.SpawnPS(&ps->info, x, y))
    hge->System_Log("Не удалось создать систему частиц для удаления!");
}

void PuzzleGame::SpawnScore(int pointsKind, float x, float y) {
  if (pointsKind < 0 || pointsKind > 2 || !scoreSystems[pointsKind]) return;
  if (!scoreEffects.SpawnPS(&scoreSystems[pointsKind]->info, x, y))
    hge->System_Log("Не удалось создать систему частиц для очков!");
}

hgeParticleSystem* PuzzleGame::System(Particles which) const {
  switch (which) {
    case Particles::FireCursor:
      return fireCursor;
    case Particles::LightCursor:
      return lightCursor;
    case Particles::LightTrail:
      return lightTrail;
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
  if (hgeParticleSystem* ps = System(which)) ps->Stop(false);
}

void PuzzleGame::ParticlesMoveTo(Particles which, float x, float y) {
  if (hgeParticleSystem* ps = System(which)) ps->MoveTo(x, y, false);
}

void PuzzleGame::ParticlesUpdate(Particles which, float dt) {
  if (hgeParticleSystem* ps = System(which)) ps->Update(dt);
}

int PuzzleGame::UpdateMeters(int fireValue, int lightValue, float dt) {
  if (!bonusGui) return 0;
  if (auto* meter = static_cast<ProgressBar*>(bonusGui->GetCtrl(100)))
    meter->SetValue(static_cast<float>(fireValue));
  if (auto* meter = static_cast<ProgressBar*>(bonusGui->GetCtrl(200)))
    meter->SetValue(static_cast<float>(lightValue));
  return bonusGui->Update(dt);
}

void PuzzleGame::BangPlay() {
  if (bangAnim) bangAnim->Play();
}

bool PuzzleGame::BangPlaying() {
  return bangAnim && bangAnim->IsPlaying();
}

int PuzzleGame::BangAdvance(float dt) {
  if (!bangAnim) return -1;
  bangAnim->Update(dt);
  return bangAnim->GetFrame();
}

void PuzzleGame::UpdateEffects(float dt) {
  effects.Update(dt);
  scoreEffects.Update(dt);
}
