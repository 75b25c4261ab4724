// SPDX-License-Identifier: GPL-3.0-or-later
// The first-level hints: a few pictures over the board for a player who has passed no level yet.
// Each fades in, stays, fades out and gives way to the next; a click on the picture skips to its
// fade-out. The sequence and its pictures are named in res/xml_data/help_puzzle.xml.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/hgeRect.h"
#include "platform/hgeSprite.h"

struct FrameInput;

struct HintStep {
  float appear = 0, show = 0, disappear = 0;  // seconds
  float x = 0, y = 0, w = 0, h = 0;           // where the picture is drawn, and its size
  int clicks = 0;
  hgeRect area;
  HTEXTURE texture = 0;
};

class PuzzleHint {
 public:
  PuzzleHint();
  ~PuzzleHint();
  PuzzleHint(const PuzzleHint&) = delete;
  PuzzleHint& operator=(const PuzzleHint&) = delete;

  // Reads the sequence from the game folder's help_puzzle.xml, or from path; a file that cannot
  // be read leaves the hints off, after an error box.
  void Load();
  void Load(const std::string& path);
  // Advances the sequence; false when there is nothing (more) to show.
  bool Update(float dt);
  void Draw();
  // Frees the pictures; the hints stay off.
  void Clear();

  // Whether a picture is up now.
  bool Showing() const { return enabled && current < static_cast<int>(steps.size()); }
  // A press that starts on the picture is the picture's, up to its release: the board below
  // gets that button as if it had not moved. Any other click reaches the board.
  void Shield(FrameInput& in);
  // Opacity of the picture now, 0 to 255.
  int Alpha() const { return sprite ? static_cast<int>(sprite->GetColor() >> 24) : 0; }

  int current = 0;
  float clock = 0;
  bool enabled = true;
  std::vector<HintStep> steps;

 private:
  EngineRef hge;
  std::unique_ptr<hgeSprite> sprite;
  bool pressHeld = false;
};
