// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The kit's colours (see hgeGUI), so that the ring reads as one on every screen.
constexpr uint32_t kEdge = 0xE0181030;  // dark, nearly opaque
constexpr uint32_t kBand = 0xFFFFD84A;  // warm yellow
constexpr float kEdgeWidth = 9, kBandWidth = 5;
constexpr int kCornerSteps = 8;

// The outline of the rounded rectangle, clockwise, with the outward normal at each point.
struct OutlinePoint {
  float x, y, nx, ny;
};

std::vector<OutlinePoint> Outline(const hgeRect& r, float radius) {
  const float pi = 3.14159265f;
  float w = r.x2 - r.x1, h = r.y2 - r.y1;
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  // Corner centres, from the top left on clockwise, and the angle each corner's arc starts at.
  const float cx[4] = {r.x1 + radius, r.x2 - radius, r.x2 - radius, r.x1 + radius};
  const float cy[4] = {r.y1 + radius, r.y1 + radius, r.y2 - radius, r.y2 - radius};
  std::vector<OutlinePoint> points;
  for (int c = 0; c < 4; ++c) {
    float start = pi + c * pi / 2;
    for (int i = 0; i <= kCornerSteps; ++i) {
      float a = start + (pi / 2) * i / kCornerSteps;
      float nx = std::cos(a), ny = std::sin(a);
      points.push_back({cx[c] + radius * nx, cy[c] + radius * ny, nx, ny});
    }
  }
  return points;
}

void Band(HGE* hge, const std::vector<OutlinePoint>& outline, float width, uint32_t color) {
  const float half = width / 2;
  hgeQuad q{};
  q.tex = 0;
  q.blend = BLEND_DEFAULT;
  for (hgeVertex& v : q.v) v.col = color;
  for (size_t i = 0; i < outline.size(); ++i) {
    const OutlinePoint& a = outline[i];
    const OutlinePoint& b = outline[(i + 1) % outline.size()];
    q.v[0].x = a.x + a.nx * half;
    q.v[0].y = a.y + a.ny * half;
    q.v[1].x = b.x + b.nx * half;
    q.v[1].y = b.y + b.ny * half;
    q.v[2].x = b.x - b.nx * half;
    q.v[2].y = b.y - b.ny * half;
    q.v[3].x = a.x - a.nx * half;
    q.v[3].y = a.y - a.ny * half;
    hge->Gfx_RenderQuad(&q);
  }
}

}  // namespace

void DrawFocusRing(HGE* hge, const hgeRect& around, float gap, float radius) {
  hgeRect r(around.x1 - gap, around.y1 - gap, around.x2 + gap, around.y2 + gap);
  std::vector<OutlinePoint> outline = Outline(r, radius + gap);
  Band(hge, outline, kEdgeWidth, kEdge);
  Band(hge, outline, kBandWidth, kBand);
}

bool MouseButtonEvent(HGE* hge) {
  return hge->Input_KeyDown(HGEK_LBUTTON) || hge->Input_KeyUp(HGEK_LBUTTON) ||
         hge->Input_KeyDown(HGEK_RBUTTON) || hge->Input_KeyUp(HGEK_RBUTTON);
}

bool MouseStirred(HGE* hge, float& x, float& y) {
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  bool stirred =
      mx != x || my != y || hge->Input_KeyDown(HGEK_LBUTTON) || hge->Input_KeyDown(HGEK_RBUTTON);
  x = mx;
  y = my;
  return stirred;
}
