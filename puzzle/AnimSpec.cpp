// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/AnimSpec.h"

#include <cmath>

int AnimSpec::FrameAt(float progress) const {
  if (frameFixed) return frameFrom;
  return static_cast<int>(std::fabs(frameFrom + (frameTo - frameFrom) * progress));
}

int AnimSpec::AlphaAt(float progress) const {
  float a =
      alphaFixed ? std::fabs(alphaFrom) : std::fabs(alphaFrom + (alphaTo - alphaFrom) * progress);
  // A fade-in evaluated past its end would overflow the colour's top byte.
  int alpha = static_cast<int>(a * 255.0f);
  return alpha > 255 ? 255 : alpha;
}

uint32_t AnimSpec::ColourAt(float progress) const {
  return (static_cast<uint32_t>(AlphaAt(progress)) << 24) | 0xFFFFFFu;
}

namespace {

AnimSpec Fixed(float duration, int frame, float alpha, int next) {
  AnimSpec s;
  s.duration = duration;
  s.frameFrom = s.frameTo = frame;
  s.frameFixed = true;
  s.alphaFrom = s.alphaTo = alpha;
  s.alphaFixed = true;
  s.next = next;
  return s;
}

AnimSpec Frames(float duration, int from, int to, float alpha, int next) {
  AnimSpec s = Fixed(duration, from, alpha, next);
  s.frameTo = to;
  s.frameFixed = false;
  return s;
}

AnimSpec Fade(float duration, int frame, float from, float to, int next) {
  AnimSpec s = Fixed(duration, frame, from, next);
  s.alphaTo = to;
  s.alphaFixed = false;
  return s;
}

}  // namespace

void FillTables(AnimTables& t) {
  // Chip textures: a still picture at frame 0, the selection loop in 1 to 20, the shine in 21 on.
  t.chipStates[0] = Fixed(0.1f, 0, 0.0f, 0);        // empty
  t.chipStates[1] = Fixed(1.5f, 0, 1.0f, 1);        // idle
  t.chipStates[2] = Fade(0.1f, 0, 0.0f, 1.0f, 1);   // appearing
  t.chipStates[3] = Fade(1.0f, 0, 1.0f, 0.0f, 0);   // vanishing
  t.chipStates[4] = Frames(1.0f, 21, 40, 1.0f, 1);  // shining
  t.chipStates[5] = Frames(1.5f, 21, 40, 1.0f, 1);  // hovered
  t.chipStates[6] = Frames(1.5f, 1, 20, 1.0f, 6);   // selected

  // "texLevel": frame 20 is the plain ground, 21 and 22 one and two tile layers.
  for (int tile = 0; tile < kLevelCount; ++tile) {
    int frame = 20 + tile;
    t.tileStates[0][tile] = Fixed(1.5f, frame, 1.0f, 4);
    t.tileStates[1][tile] = Fade(1.5f, frame, 0.0f, 1.0f, 4);
    t.tileStates[2][tile] = Fade(1.5f, frame, 1.0f, 0.0f, 5);
    t.tileStates[3][tile] = Fixed(1.5f, frame, 1.0f, 3);
    t.tileStates[4][tile] = Fixed(1.5f, frame, 1.0f, 4);
    t.tileStates[5][tile] = Fixed(1.5f, frame, 0.0f, 5);
  }
  // Row 6 is the steady lock overlay, by lock level.
  t.tileStates[6][0] = Fixed(1.5f, 0, 0.0f, 4);
  t.tileStates[6][1] = Fixed(1.5f, 9, 1.0f, 4);
  t.tileStates[6][2] = Fixed(1.5f, 0, 1.0f, 4);

  t.lockBreak[0] = Fixed(0.5f, 23, 0.0f, 4);
  t.lockBreak[1] = Frames(0.5f, 10, 20, 1.0f, 4);
  t.lockBreak[2] = Frames(0.5f, 0, 10, 1.0f, 4);
}
