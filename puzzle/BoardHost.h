// SPDX-License-Identifier: GPL-3.0-or-later
// What the board's rules need from the world around them: random numbers, sounds, error boxes,
// the log, particle effects, the bonus meters and the explosion picture. PuzzleGame answers with
// the engine; tests answer with a seeded generator and recorders.
#pragma once

enum class RemovalEffect { Line, Fire, Light };
enum class Particles { FireCursor, LightCursor, LightTrail };

class BoardHost {
 public:
  virtual ~BoardHost() = default;
  virtual int RandomInt(int min, int max) = 0;
  virtual void PlaySound(const char* name) { (void)name; }
  virtual void ShowError(const char* text, const char* caption) {
    (void)text;
    (void)caption;
  }
  virtual void Log(const char* line) { (void)line; }
  // The removal and score effects at a cell's corner.
  virtual void SpawnRemoval(RemovalEffect effect, float x, float y) {
    (void)effect;
    (void)x;
    (void)y;
  }
  virtual void SpawnScore(int pointsKind, float x, float y) {
    (void)pointsKind;
    (void)x;
    (void)y;
  }
  virtual void ParticlesFire(Particles which) { (void)which; }
  virtual void ParticlesFireAt(Particles which, float x, float y) {
    (void)which;
    (void)x;
    (void)y;
  }
  virtual void ParticlesStop(Particles which) { (void)which; }
  virtual void ParticlesMoveTo(Particles which, float x, float y) {
    (void)which;
    (void)x;
    (void)y;
  }
  virtual void ParticlesUpdate(Particles which, float dt) {
    (void)which;
    (void)dt;
  }
  // Shows the two charges on the meters, runs them, and returns the id of a meter the player
  // clicked this frame (100 fire, 200 light), else 0.
  virtual int UpdateMeters(int fireValue, int lightValue, float dt) {
    (void)fireValue;
    (void)lightValue;
    (void)dt;
    return 0;
  }
  // The explosion picture: restart it; whether it plays; advance it and give its frame.
  virtual void BangPlay() {}
  virtual bool BangPlaying() { return false; }
  virtual int BangAdvance(float dt) {
    (void)dt;
    return -1;
  }
  virtual void UpdateEffects(float dt) { (void)dt; }
};
