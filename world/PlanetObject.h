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

  float delay = 0;  // seconds until the next pass starts
  std::unique_ptr<hgeAnimation> animation;
  ObjectInfo info;
};
