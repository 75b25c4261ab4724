// SPDX-License-Identifier: GPL-3.0-or-later
// The clouds between the sky and the ground of the planet screen. Grass and sand: five clouds
// drifting right at their own speeds and coming back from the left. Snow: twenty still, tilted
// clouds, each fading in and out on its own slow cycle. Textures "texCloud1".. of the planet's
// scene script; places, speeds and cycles from the engine's random numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/hgeRect.h"

class hgeResourceManager;
class hgeSprite;

struct DriftingCloud {
  std::unique_ptr<hgeSprite> sprite;
  hgeRect rect;
  float speed = 0;  // pixels per second to the right
  float gap = 0;    // extra distance left of the window when it comes back

  void Update(float dt);
  void Render();
};

struct FadingCloud {
  std::unique_ptr<hgeSprite> sprite;
  hgeRect rect;
  float elapsed = 0;  // seconds into the current cycle
  float rotation = 0;
  uint8_t alphaLow = 0;
  uint8_t alphaHigh = 0;
  float delay = 0;  // seconds at alphaLow when a cycle starts
  float hold = 0;   // seconds at alphaHigh
  float fade = 0;   // seconds of each fade
  uint8_t alpha = 0;

  void Update(float dt);
  void Render();
};

// The opacity of a fading cloud t seconds into its cycle; reports when the cycle is over.
uint8_t FadingAlpha(float t, uint8_t low, uint8_t high, float delay, float hold, float fade,
                    bool* cycleOver);

class CloudLayer {
 public:
  enum Kind { Drifting, Fading };

  // The fading layer for the planet named "snow", the drifting one for the others.
  static Kind KindFor(const std::string& planetName);

  // A cloud whose texture the script lacks is left out. No manager: no clouds.
  CloudLayer(Kind kind, hgeResourceManager* planetResources, HGE* hge);
  ~CloudLayer();
  CloudLayer(const CloudLayer&) = delete;
  CloudLayer& operator=(const CloudLayer&) = delete;

  void Update(float dt);
  void Render();

  Kind kind;
  std::vector<DriftingCloud> drifting;
  std::vector<FadingCloud> fading;

 private:
  EngineRef hge;
};
