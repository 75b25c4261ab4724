// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeParticleSystem.h"

#include <cmath>

hgeColor::hgeColor(uint32_t argb)
    : r(((argb >> 16) & 0xFF) / 255.0f),
      g(((argb >> 8) & 0xFF) / 255.0f),
      b((argb & 0xFF) / 255.0f),
      a(((argb >> 24) & 0xFF) / 255.0f) {}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi) {
  if (psi) info = *psi;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem& other)
    : info(other.info),
      fAge(other.fAge),
      fHeading(other.fHeading),
      fEmissionResidue(other.fEmissionResidue),
      fTx(other.fTx),
      fTy(other.fTy),
      bUpdateBoundingBox(other.bUpdateBoundingBox),
      rectBoundingBox(other.rectBoundingBox),
      particles(other.particles) {
  vecPrevLocation[0] = other.vecPrevLocation[0];
  vecPrevLocation[1] = other.vecPrevLocation[1];
  vecLocation[0] = other.vecLocation[0];
  vecLocation[1] = other.vecLocation[1];
}

hgeParticleSystem& hgeParticleSystem::operator=(const hgeParticleSystem& other) {
  if (this == &other) return *this;
  // Every field but the engine reference, which this object already holds.
  info = other.info;
  fAge = other.fAge;
  fHeading = other.fHeading;
  fEmissionResidue = other.fEmissionResidue;
  vecPrevLocation[0] = other.vecPrevLocation[0];
  vecPrevLocation[1] = other.vecPrevLocation[1];
  vecLocation[0] = other.vecLocation[0];
  vecLocation[1] = other.vecLocation[1];
  fTx = other.fTx;
  fTy = other.fTy;
  bUpdateBoundingBox = other.bUpdateBoundingBox;
  rectBoundingBox = other.rectBoundingBox;
  particles = other.particles;
  return *this;
}

hgeParticleSystem::~hgeParticleSystem() = default;

void hgeParticleSystem::Fire() {
  fAge = 0;
  // A restart must emit exactly lifetime * emission again, not carry a leftover fraction.
  fEmissionResidue = 0;
}

void hgeParticleSystem::FireAt(float x, float y) {
  vecLocation[0] = vecPrevLocation[0] = x;
  vecLocation[1] = vecPrevLocation[1] = y;
  Fire();
}

void hgeParticleSystem::Stop(bool bKillParticles) {
  // This is the stopped marker that Update also sets and hgeParticleManager compares for exactly.
  // Unless they are killed here, live particles run out their time in later Updates.
  fAge = -2.0f;
  fEmissionResidue = 0;
  if (bKillParticles) {
    particles.clear();
    rectBoundingBox.Clear();
  }
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles) {
  // Without bMoveParticles only the end of the path changes, so the next Update turns the heading
  // and spreads new particles between the old and new positions.
  if (bMoveParticles) {
    const float dx = x - vecLocation[0];
    const float dy = y - vecLocation[1];
    for (hgeParticle& p : particles) {
      p.x += dx;
      p.y += dy;
    }
    // The whole picture moved: no trail of new particles and no change of heading.
    vecPrevLocation[0] += dx;
    vecPrevLocation[1] += dy;
  }
  vecLocation[0] = x;
  vecLocation[1] = y;
}

void hgeParticleSystem::Update(float dt) {
  if (!(dt > 0.0f)) return;

  // How much of this step the system was still emitting.
  float emitTime = 0;
  if (fAge >= 0) {
    const float before = fAge;
    fAge += dt;
    if (info.fLifetime >= 0 && fAge >= info.fLifetime) {
      emitTime = info.fLifetime > before ? info.fLifetime - before : 0.0f;
      fAge = -2.0f;
    } else {
      emitTime = dt;
    }
  }

  const float cx = vecLocation[0];
  const float cy = vecLocation[1];
  size_t kept = 0;
  // Updated in place, so the fields a particle keeps for life are not written back; a particle
  // moves down only when one before it died.
  for (size_t i = 0; i < particles.size(); ++i) {
    hgeParticle& p = particles[i];
    p.fAge += dt;
    if (p.fAge >= p.fTerminalAge) continue;

    float ax = 0, ay = p.fGravity;
    // Most effects have neither acceleration: they skip the square root and the division.
    if (p.fRadialAccel != 0 || p.fTangentialAccel != 0) {
      float rx = p.x - cx;
      float ry = p.y - cy;
      const float len = std::sqrt(rx * rx + ry * ry);
      if (len > 0) {
        rx /= len;
        ry /= len;
      } else {
        rx = ry = 0;
      }
      // (-ry, rx) is the radial direction turned a quarter clockwise on a y-down screen.
      ax = rx * p.fRadialAccel - ry * p.fTangentialAccel;
      ay = ry * p.fRadialAccel + rx * p.fTangentialAccel + p.fGravity;
    }
    p.vx += ax * dt;
    p.vy += ay * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;

    p.fRotation += p.fSpin * dt;
    p.fSpin += p.fSpinDelta * dt;
    p.fSize += p.fSizeDelta * dt;
    p.colColor.r += p.colColorDelta.r * dt;
    p.colColor.g += p.colColorDelta.g * dt;
    p.colColor.b += p.colColorDelta.b * dt;
    p.colColor.a += p.colColorDelta.a * dt;
    if (kept != i) particles[kept] = p;
    ++kept;
  }
  particles.resize(kept);

  const float mx = cx - vecPrevLocation[0];
  const float my = cy - vecPrevLocation[1];
  if (mx != 0 || my != 0) fHeading = std::atan2(mx, -my);

  if (emitTime > 0) {
    const float wanted = static_cast<float>(info.nEmission) * emitTime + fEmissionResidue;
    if (wanted >= static_cast<float>(MAX_PARTICLES)) {
      // Beyond the cap anyway; also keeps a huge rate from overflowing the count.
      fEmissionResidue = 0;
      Emit(MAX_PARTICLES);
    } else {
      const int count = static_cast<int>(wanted);
      fEmissionResidue = wanted - static_cast<float>(count);
      Emit(count);
    }
  }

  vecPrevLocation[0] = cx;
  vecPrevLocation[1] = cy;

  if (bUpdateBoundingBox) {
    rectBoundingBox.Clear();
    for (const hgeParticle& p : particles) rectBoundingBox.Encapsulate(p.x, p.y);
  }
}

// Appends up to count particles and stops silently at MAX_PARTICLES. Update calls it after its
// movement loop, so new particles stay at their birth position until the next step.
void hgeParticleSystem::Emit(int count) {
  const float px = vecPrevLocation[0];
  const float py = vecPrevLocation[1];
  const float dx = vecLocation[0] - px;
  const float dy = vecLocation[1] - py;
  const float base = info.fDirection + (info.bRelative ? fHeading : 0.0f);

  for (int i = 0; i < count && particles.size() < static_cast<size_t>(MAX_PARTICLES); ++i) {
    hgeParticle p;
    // Spread along the path of this step, so a moving system leaves an even trail.
    const float along = hge->Random_Float(0.0f, 1.0f);
    p.x = px + dx * along;
    p.y = py + dy * along;

    const float angle = base + hge->Random_Float(-info.fSpread / 2, info.fSpread / 2);
    const float speed = hge->Random_Float(info.fSpeedMin, info.fSpeedMax);
    p.vx = std::sin(angle) * speed;
    p.vy = -std::cos(angle) * speed;

    p.fGravity = hge->Random_Float(info.fGravityMin, info.fGravityMax);
    p.fRadialAccel = hge->Random_Float(info.fRadialAccelMin, info.fRadialAccelMax);
    p.fTangentialAccel = hge->Random_Float(info.fTangentialAccelMin, info.fTangentialAccelMax);

    p.fAge = 0;
    p.fTerminalAge = hge->Random_Float(info.fParticleLifeMin, info.fParticleLifeMax);
    // Turns a change over the whole life into a rate: size 1 to 3 over 2 seconds gives (3 - 1) *
    // 0.5 = 1 per second. A life of 0 gets rate 0, and the next Update drops the particle.
    const float perSecond = p.fTerminalAge > 0 ? 1.0f / p.fTerminalAge : 0.0f;

    const float sizeFactor = 1.0f + hge->Random_Float(-info.fSizeVar, info.fSizeVar);
    p.fSize = info.fSizeStart * sizeFactor;
    p.fSizeDelta = (info.fSizeEnd - info.fSizeStart) * sizeFactor * perSecond;

    const float spinShift = hge->Random_Float(-info.fSpinVar, info.fSpinVar);
    p.fRotation = 0;
    p.fSpin = info.fSpinStart + spinShift;
    // The random shift applies to both ends and cancels out of the difference, so only fSpin
    // carries it.
    p.fSpinDelta = (info.fSpinEnd - info.fSpinStart) * perSecond;

    const float dr = hge->Random_Float(-info.fColorVar, info.fColorVar);
    const float dg = hge->Random_Float(-info.fColorVar, info.fColorVar);
    const float db = hge->Random_Float(-info.fColorVar, info.fColorVar);
    const float da = hge->Random_Float(-info.fAlphaVar, info.fAlphaVar);
    const hgeColor& s = info.colColorStart;
    const hgeColor& e = info.colColorEnd;
    // Channels may leave 0..1 here; they are clamped only in GetHWColor, so the stored values keep
    // changing linearly.
    p.colColor = hgeColor(s.r + dr, s.g + dg, s.b + db, s.a + da);
    p.colColorDelta = hgeColor((e.r - s.r) * perSecond, (e.g - s.g) * perSecond,
                               (e.b - s.b) * perSecond, (e.a - s.a) * perSecond);
    particles.push_back(p);
  }
}

void hgeParticleSystem::Render() {
  const hgeSprite* sprite = info.sprite;
  if (!sprite || particles.empty()) return;

  // Each particle is the sprite's quad turned and scaled about its hot spot, as RenderEx draws
  // it, made here on a copy: the sprite is shared with whoever declared it and is left as it is,
  // and a cascade's thousands of particles a frame go straight to the engine.
  hgeQuad q = sprite->GetQuad();
  q.blend = info.blend;
  hgeRect box;
  sprite->GetBoundingBox(0, 0, &box);  // the corners about the hot spot, at scale 1
  for (const hgeParticle& p : particles) {
    // A scale of 0 would mean "same as hscale" to RenderEx; a shrunk-away particle is invisible.
    if (!(p.fSize > 0)) continue;
    const float l = box.x1 * p.fSize, t = box.y1 * p.fSize;
    const float r = box.x2 * p.fSize, b = box.y2 * p.fSize;
    PlaceCorners(q, l, t, r, b, p.x + fTx, p.y + fTy, p.fRotation);
    const uint32_t colour = p.colColor.GetHWColor();
    for (hgeVertex& v : q.v) v.col = colour;
    hge->Gfx_RenderQuad(&q);
  }
}

hgeRect* hgeParticleSystem::GetBoundingBox(hgeRect* rect) const {
  *rect = rectBoundingBox;
  return rect;
}
