// SPDX-License-Identifier: GPL-3.0-or-later
// Turns look codes into the engine textures of a creature's five parts. Built once, at the end
// of loading, with the resource manager of "res/creatures.res"; the shop passes the managers of
// "res/creatures_big.res" and "res/creatures_small.res" for its larger and smaller pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/hge.h"
#include "world/LookCode.h"

class hgeResourceManager;

class LookCatalogue {
 public:
  // The manager is not owned; null gives a catalogue whose own textures are all empty.
  explicit LookCatalogue(hgeResourceManager* creatures);

  // Five textures in part order; 0 where the part is not drawn (not chosen, a variant the game
  // has no picture for, or a name the manager lacks). manager null: the catalogue's own.
  void LookTextures(const std::string& code, hgeResourceManager* manager,
                    std::vector<HTEXTURE>& out) const;
  // The textures of variants 1 .. count of a part, in order; empty for a position that is not
  // a part or for no manager.
  void PartVariantTextures(int part, hgeResourceManager* manager, std::vector<HTEXTURE>& out) const;

  const LookChoices& Parts() const { return parts; }
  hgeResourceManager* Resources() const { return resources; }

 private:
  hgeResourceManager* resources;
  LookChoices parts;
};

// The first frame, (0, 0)-(128, 128), of each non-empty texture, stacked at (x, y).
void DrawLookPortrait(const std::vector<HTEXTURE>& textures, float x, float y);
