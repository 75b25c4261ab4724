// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures shown before loading, each fading in from black, staying and fading out.
#pragma once

#include <memory>
#include <vector>

#include "platform/hge.h"

class hgeSprite;

struct SplashEntry {
  float timeAppearance = 0;
  float timeShow = 0;
  float timeDisappearance = 0;
  HTEXTURE texture = 0;
};

// One run's splash sequence: the pictures, the sprite that shows them and where the sequence is.
class SplashSequence {
 public:
  SplashSequence();
  // Drops the sprite; the pictures' textures are freed when the sequence ends, or by the engine.
  ~SplashSequence();
  SplashSequence(const SplashSequence&) = delete;
  SplashSequence& operator=(const SplashSequence&) = delete;

  // Reads "res/splashes/splashes.xml" and prepares the sprite.
  void Start();
  // 1 while a splash is shown, 0 once the sequence is over.
  int Update(float dt);
  void Finish();
  // True while a picture is fully shown, between its fades: a frame that comes late then changes
  // nothing on the screen.
  bool Steady() const;
  // True while the picture fades out because the player asked to skip it.
  bool Skipping() const;
  // True until the sequence is over.
  bool Active() const { return active; }

  // The sprite showing the current picture; null when there is no picture to show.
  hgeSprite* Sprite() const { return sprite.get(); }
  const std::vector<SplashEntry>& Entries() const { return splashes; }

 private:
  bool active = true;
  std::unique_ptr<hgeSprite> sprite;
  std::vector<SplashEntry> splashes;
  size_t current = 0;
  float clockTime = 0;
  bool skipped = false;  // the player has asked to skip the picture shown
};
