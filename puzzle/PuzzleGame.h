// SPDX-License-Identifier: GPL-3.0-or-later
// The match-three game: one object made while the game loads and reused for every level. It owns
// the board (PuzzleBoard, the rules), the board's pictures, the particle effects and the two bonus
// meters, and runs the rules against the engine's input, random numbers and drawing.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeGUI.h"
#include "platform/hgeParticleManager.h"
#include "platform/hgeParticleSystem.h"
#include "platform/hgeRect.h"
#include "platform/hgeResourceManager.h"
#include "puzzle/PuzzleBoard.h"

class SoundManager;

// A suspended level as the saved game keeps it: the clock, the score, the fire charge, the one
// light counter that matters and the board as 22 lines of 17 characters.
struct SavedPuzzleState {
  int level = 0;
  int score = 0;
  float timeLeft = 0;  // kept in the attribute TimePassed, whatever its name says
  float elapsed = 0;
  int fireCharge = 0;
  int lightCharge = 0;  // lightCharges[lightKind]; the other kinds restart at 0
  int lightKind = 0;
  std::vector<std::string> lines;
};

class PuzzleGame : private BoardHost {
 public:
  PuzzleGame(HGE* hge, SoundManager* sound);
  ~PuzzleGame() override;
  PuzzleGame(const PuzzleGame&) = delete;
  PuzzleGame& operator=(const PuzzleGame&) = delete;

  // Where the level catalogue is read from; empty (the default) means the game folder's own
  // (tools point it at another file).
  void SetLevelsPath(std::string path) { levelsPath = std::move(path); }

  // Releases the previous level, takes the pictures and effects of res (the planet's puzzle
  // script; may be null), reads the level and fills the board. Level 0 is the catalogue's default.
  // False when the catalogue did not have the level: the board is then all plain and would count
  // as won at once, so it is not one to offer a player.
  bool StartLevel(hgeResourceManager* res, int level);
  // A level has been started or restored from a save: its frames run and it can be drawn.
  bool Ready() const { return ready; }
  // One frame of the level; Playing while no level has started.
  LevelResult Update(float dt);
  // One frame on input the caller has already looked at (a picture over the board may keep a
  // click for itself).
  LevelResult Update(float dt, const FrameInput& in);
  void Render(float dt);
  // This frame's input as the rules read it: the pointer, its buttons and the board's keys (all
  // but Escape, which is the screen's to hand over).
  FrameInput ReadInput();

  // --- suspended levels ------------------------------------------------------------------------
  // The level on the board as the saved game keeps it.
  SavedPuzzleState Suspended() const;
  // Lines 1 to 11: the cell type of rows 0 to 10; lines 12 to 22: the chip standing in each cell.
  std::vector<std::string> EncodeBoard() const;
  // Reads the 22 lines into the board part of a snapshot. False when they are not what the game
  // writes: another number of lines, a line of another length, a character that stands for
  // nothing.
  static bool DecodeBoard(const std::vector<std::string>& lines, BoardSnapshot& into);
  // Puts a saved board on the current level, keeping its clock, score and charges; false (the
  // board untouched) when the lines are damaged or describe a board the game cannot make.
  bool RestoreBoard(const std::vector<std::string>& lines);
  // Rebuilds a suspended level as it was left: the board fades in as at a level start, the clock,
  // score and charges go on. False, with a log line and the game as it was, when the state is
  // damaged: its board (see DecodeBoard), a level the catalogue does not have, no time left, or a
  // value out of the board's ranges. A time beyond the level's own limit is cut to the limit.
  bool StartFromSave(hgeResourceManager* res, const SavedPuzzleState& state);

  // The rules' state of the current level: cells, score, clock, charges.
  PuzzleBoard& Board() { return board; }
  const PuzzleBoard& Board() const { return board; }

  // --- what the level bot, the tests and the benchmarks look at ---------------------------------
  // A bonus meter (100 fire, 200 light) where this level's GUI placed it; null before a level.
  const hgeGUIObject* Meter(int id) const;
  // The explosion picture of a fire shot is still playing.
  bool ExplosionPlaying() const;
  // The hint arrow's texture: 0 vertical, 1 horizontal (as PuzzleBoard::HintArrow gives them).
  HTEXTURE ArrowTexture(int arrow) const { return arrow == 0 ? arrowVTexture : arrowHTexture; }
  // Particle systems alive in the removal and score effects.
  int EffectCount() const;

 private:
  void LoadResources(hgeResourceManager* res);
  void ReleaseResources();
  // Reads the level into the board; false when the catalogue does not have it.
  bool SetUpBoard(int level);
  void DrawHintArrows(float dt);
  // The keyboard's frame around its cell, drawn over everything on the board.
  void DrawCursor();
  void FillRect(float x, float y, float w, float h, uint32_t colour);

  // What a level start builds from its script; dropped and built anew at every start. The
  // animations and the meters are owned; the particle systems and the sprite are the script's.
  struct LevelParts {
    std::unique_ptr<hgeGUI> bonusGui;  // the fire and light meters
    std::unique_ptr<hgeAnimation> layerAnim;
    std::array<std::unique_ptr<hgeAnimation>, kChipKinds> chipAnims;
    std::unique_ptr<hgeAnimation> bangAnim;
    std::unique_ptr<hgeAnimation> arrowV;
    std::unique_ptr<hgeAnimation> arrowH;
    hgeParticleSystem* scoreSystems[3] = {};
    hgeParticleSystem* deleteSystem = nullptr;
    hgeParticleSystem* fireCursor = nullptr;
    hgeParticleSystem* lightCursor = nullptr;
    hgeParticleSystem* fireDelete = nullptr;
    hgeParticleSystem* lightDelete = nullptr;
    hgeParticleSystem* lightTrail = nullptr;
    // "sprAddSliderLight" of the script, looked up once per level start rather than every frame.
    hgeSprite* lightKindFrame = nullptr;
  };

  SoundManager* sound;
  EngineRef hge;
  LevelParts parts;
  hgeResourceManager* resources = nullptr;
  hgeParticleManager effects;
  hgeParticleManager scoreEffects;
  bool ready = false;
  // The arrow pictures are the game folder's, the same for every level: loaded once, kept.
  HTEXTURE arrowVTexture = 0;
  HTEXTURE arrowHTexture = 0;
  std::string levelsPath;
  // Where the pointer was when the input was last read; a move hides the keyboard's cursor.
  float pointerX = 0, pointerY = 0;
  bool pointerRead = false;

  PuzzleBoard board;

  // BoardHost: the engine side of the rules.
  int RandomInt(int min, int max) override;
  void PlaySound(const char* name) override;
  void ShowError(const char* text, const char* caption) override;
  void Log(const char* line) override;
  void SpawnRemoval(RemovalEffect effect, float x, float y) override;
  void SpawnScore(int pointsKind, float x, float y) override;
  void ParticlesFire(Particles which) override;
  void ParticlesFireAt(Particles which, float x, float y) override;
  void ParticlesStop(Particles which) override;
  void ParticlesMoveTo(Particles which, float x, float y) override;
  void ParticlesUpdate(Particles which, float dt) override;
  int UpdateMeters(int fireValue, int lightValue, float dt) override;
  void BangPlay() override;
  bool BangPlaying() override;
  int BangAdvance(float dt) override;
  void UpdateEffects(float dt) override;

  hgeParticleSystem* System(Particles which) const;
  void DrawLayer(const PictureFrame& picture, float x, float y);
  void RenderBoard(float dt);
};
