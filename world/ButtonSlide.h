// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that slide in from outside the window and out again, a second at a time: the planet
// screen's buttons and the world editor's and shop's panels.
#pragma once

#include <algorithm>

struct ButtonSlide {
  float duration = 1.0f;
  float elapsed = 0;
  float velocity[2] = {0, 0};  // pixels per second while sliding in
  float home[2] = {0, 0};      // the controls' top-left corner when hidden
  int direction = 1;           // +1 in, -1 out

  bool Moving() const { return elapsed < duration; }

  // One frame of the slide: how far its controls move, or false once it is over. The last
  // step is cut to what is left, so a slide ends exactly where it should whatever the frame
  // times add up to.
  bool Step(float dt, float& dx, float& dy) {
    if (!Moving()) return false;
    float t = std::min(dt, duration - elapsed);
    elapsed += dt;
    dx = direction * velocity[0] * t;
    dy = direction * velocity[1] * t;
    return true;
  }

  // Starts sliding in (show) or out. A slide that is over starts afresh; one turned round on
  // its way runs back exactly as far as it came; one already going that way goes on.
  void Toggle(bool show) {
    int to = show ? 1 : -1;
    if (!Moving())
      elapsed = 0;
    else if (to != direction)
      elapsed = duration - elapsed;
    direction = to;
  }
};
