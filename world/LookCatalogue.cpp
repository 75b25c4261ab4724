// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LookCatalogue.h"

#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"

// Looks up the textures for a look code and draws them as one stacked portrait. LookTextures gives
// each part a fixed slot, and DrawLookPortrait skips the empty ones and paints the others in
// order, so later parts cover earlier ones.
LookCatalogue::LookCatalogue(hgeResourceManager* creatures)
    : resources(creatures), parts(LookPartTable()) {}

void LookCatalogue::LookTextures(const std::string& code, hgeResourceManager* manager,
                                 std::vector<HTEXTURE>& out) const {
  if (!manager) manager = resources;
  // Done before the manager test, so the caller gets five entries even without a manager.
  out.assign(kLookPartCount, 0);
  if (!manager) return;
  std::array<std::string, kLookPartCount> names = LookTextureNames(code);
  for (int i = 0; i < kLookPartCount; ++i)
    if (!names[i].empty()) out[i] = manager->GetTexture(names[i].c_str());
}

void LookCatalogue::PartVariantTextures(int part, hgeResourceManager* manager,
                                        std::vector<HTEXTURE>& out) const {
  out.clear();
  if (!manager || part < 0 || part >= kLookPartCount) return;
  const PartChoice& row = parts[part];
  // Starts after first, so the body yields 1 to 5 and not its undressed figure 0.
  for (int n = row.first + 1; n <= row.last; ++n)
    out.push_back(manager->GetTexture(LookTextureName(part, n).c_str()));
}

void DrawLookPortrait(const std::vector<HTEXTURE>& textures, float x, float y) {
  for (HTEXTURE tex : textures) {
    if (!tex) continue;
    hgeSprite sprite(tex, 0, 0, 128, 128);
    sprite.Render(x, y);
  }
}
