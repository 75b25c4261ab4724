// SPDX-License-Identifier: GPL-3.0-or-later
// A particle emitter with a writable description.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"
#include "platform/hgeSprite.h"

// A colour as four floats 0..1, so that start, end and variation can be mixed.
struct hgeColor {
  float r = 1, g = 1, b = 1, a = 1;
  hgeColor() = default;
  hgeColor(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
  explicit hgeColor(uint32_t argb);
  // Clamped to 0..1, as ARGB. Inline: every particle drawn asks it.
  uint32_t GetHWColor() const {
    return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
  }

 private:
  // NaN and out-of-range channels both end up inside 0..1, so a runaway colour never wraps.
  static uint32_t Channel(float c) {
    c = c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  }
};

struct hgeParticleSystemInfo {
  hgeSprite* sprite = nullptr;  // not owned; null draws nothing
  int blend = BLEND_DEFAULT;    // applied to the sprite while the system draws
  int nEmission = 0;            // particles per second
  float fLifetime = -1.0f;      // seconds the system emits; -1: endless
  float fParticleLifeMin = 1.0f, fParticleLifeMax = 1.0f;
  float fDirection = 0;    // radians; 0 points up the screen, growing clockwise
  float fSpread = 0;       // radians, the whole cone, centred on the direction
  bool bRelative = false;  // direction added to the heading of the system's last movement
  float fSpeedMin = 0, fSpeedMax = 0;      // pixels/s
  float fGravityMin = 0, fGravityMax = 0;  // pixels/s^2 downward
  // pixels/s^2 away from the system's position (radial) and clockwise around it (tangential)
  float fRadialAccelMin = 0, fRadialAccelMax = 0;
  float fTangentialAccelMin = 0, fTangentialAccelMax = 0;
  // Scale of the sprite over a particle's life; each particle's sizes are scaled by one random
  // factor from 1 - fSizeVar to 1 + fSizeVar.
  float fSizeStart = 1, fSizeEnd = 1, fSizeVar = 0;
  // Turning speed over a particle's life, radians/s clockwise; each particle adds one random
  // offset from -fSpinVar to +fSpinVar to both ends.
  float fSpinStart = 0, fSpinEnd = 0, fSpinVar = 0;
  // Colour over a particle's life; each particle shifts r, g and b by random offsets up to
  // fColorVar and alpha by one up to fAlphaVar (the same shift at both ends).
  hgeColor colColorStart, colColorEnd;
  float fColorVar = 0, fAlphaVar = 0;
};

struct hgeParticle {
  float x, y;
  float vx, vy;
  float fGravity, fRadialAccel, fTangentialAccel;
  float fRotation;          // radians, integrated from the spin
  float fSpin, fSpinDelta;  // radians/s, and its change per second
  float fSize, fSizeDelta;
  hgeColor colColor, colColorDelta;
  float fAge, fTerminalAge;
};

constexpr int MAX_PARTICLES = 500;

class hgeParticleSystem {
 public:
  hgeParticleSystemInfo info;

  explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);
  hgeParticleSystem(const hgeParticleSystem& other);
  hgeParticleSystem& operator=(const hgeParticleSystem& other);
  ~hgeParticleSystem();

  void Render();
  void FireAt(float x, float y);  // move there without a trail, then Fire
  void Fire();                    // (re)start emitting; the system's age starts at 0
  void Stop(bool bKillParticles = false);
  void Update(float dt);
  void MoveTo(float x, float y, bool bMoveParticles = false);
  void Transpose(float x, float y) {
    fTx = x;
    fTy = y;
  }
  void TrackBoundingBox(bool bTrack) { bUpdateBoundingBox = bTrack; }

  int GetParticlesAlive() const { return static_cast<int>(particles.size()); }
  // Seconds since Fire; -2 once the system stopped emitting.
  float GetAge() const { return fAge; }
  void GetPosition(float* x, float* y) const {
    *x = vecLocation[0];
    *y = vecLocation[1];
  }
  void GetTransposition(float* x, float* y) const {
    *x = fTx;
    *y = fTy;
  }
  // The area the particles covered at the last Update (before transposition), when tracking is
  // on; a clean rectangle otherwise.
  hgeRect* GetBoundingBox(hgeRect* rect) const;

 private:
  void Emit(int count);

  EngineRef hge;
  float fAge = -2.0f;
  float fHeading = 0;  // direction of the last movement, same convention as fDirection
  float fEmissionResidue = 0;
  float vecPrevLocation[2] = {0, 0};
  float vecLocation[2] = {0, 0};
  float fTx = 0, fTy = 0;
  bool bUpdateBoundingBox = false;
  hgeRect rectBoundingBox;
  std::vector<hgeParticle> particles;
};
