// SPDX-License-Identifier: GPL-3.0-or-later
// A placed object: an animated decoration of one of the planet's object kinds. Kinds with a
// random delay play their animation once, rest on frame 0 for a random time, and play again;
// the others loop. Tinted red while its feet do not fit where it is (a drag that cannot be
// dropped).
#pragma once

#include <memory>

#include "platform/hge.h"
#include "world/Inhabitant.h"
#include "world/PlanetCatalogue.h"

class hgeAnimation;

class PlanetObject : public Inhabitant {
 public:
  // (x, y) is the top-left corner of the sprite. A texture of 0 gives an object that is kept
  // and saved but not drawn.
  PlanetObject(HTEXTURE texture, ObjectInfo kind, float x, float y, HGE* hge);
  ~PlanetObject() override;

  void Render(float dt) override;
  // Shows where the object has just landed: it drops in with a few hops and a glow that fade
  // within kLandingTime. Drawing only: its place and feet stay where they are.
  void Land() { landing = kLandingTime; }
  // How far above its place the object is drawn, in unscaled frame pixels, and how strong its
  // glow is (0 to 1), at `left` seconds before the landing ends.
  static float LandingHeight(float left);
  static float LandingGlow(float left);

  static constexpr float kLandingTime = 0.7f;
  static constexpr float kLandingDrop = 40.0f;

  float delay = 0;  // seconds until the next pass starts
  std::unique_ptr<hgeAnimation> animation;
  ObjectInfo info;
  float landing = 0;  // seconds left of the landing
};
