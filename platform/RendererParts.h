// SPDX-License-Identifier: GPL-3.0-or-later
// What more than one of the renderer's source files keeps to: the limits two of its jobs share
// and the comparison of two draws. Internal to the renderer.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/Renderer.h"

namespace render {

// Scaled copies are made of pictures drawn no larger than this on either side; the damage
// search knows a draw that goes through one.
constexpr int kScaledMaxSide = 512;
// A frame is repainted in at most this many boxes; beyond this share of the picture it is
// painted whole, which costs no more.
constexpr size_t kMostBoxes = 8;

inline bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
         a.clip.h == b.clip.h && std::memcmp(&a.quad, &b.quad, sizeof a.quad) == 0;
}

}  // namespace render
