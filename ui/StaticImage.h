// SPDX-License-Identifier: GPL-3.0-or-later
// A whole texture drawn at a point, at the size the device holds it. Never reports.
#pragma once

#include <memory>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"

class StaticImage : public hgeGUIObject {
 public:
  StaticImage(int id, float x, float y, HTEXTURE texture);
  ~StaticImage() override;
  StaticImage(const StaticImage&) = delete;
  StaticImage& operator=(const StaticImage&) = delete;

  void Render() override;
  // Shows another whole texture at the same place, at its own size.
  void SetTexture(HTEXTURE texture);

  std::unique_ptr<hgeSprite> sprite;
  float width, height;
};
