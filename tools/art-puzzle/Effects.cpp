// SPDX-License-Identifier: GPL-3.0-or-later
// The explosion of the fire bonus, the soft sprites of the particle systems with the score
// pictures, and the two move-hint arrows.
#include <algorithm>
#include <cmath>

#include "tools/art-puzzle/Palette.h"
#include "tools/art/Motifs.h"

namespace puzzleart {

using art::Color;

namespace {

// Paints sprite sheets with cairo, one cell at a time: a blast animation, a strip of white
// particle sprites with a strip of score words below, and a pulsing arrow. The three sheet
// functions at the end work alike: each finds a cell's corner, clips to the cell, and hands the
// cell's centre to a helper that draws around it. Nothing carries over between cells, since a
// frame's look comes from its index alone, through the kBang table for the blast and a cosine for
// the arrow. Cairo's save and restore around each cell keep the clip and line settings from
// leaking into the next.
const Color kInk = art::palette::kInk;

// ------------------------------------------------------------------------------- explosion

struct BangStep {
  // Rays, ball, smoke and shock ring are all sized from this, so changing one row rescales that
  // whole frame except its embers.
  double radius;  // of the fireball
  // Scales the opacity of the flames and the size of the hot core. At 0, as in the last row, no
  // fire is drawn at all.
  double fire;    // 0..1 how much of it still burns
  // Multiplies the opacity of the smoke dots; 0 skips them.
  double smoke;   // 0..1
};

// Frame 5 is when the blast takes the chips: the fireball is at its fullest there.
constexpr BangStep kBang[layout::kBangFrames] = {
    {34, 1.0, 0.0},   {64, 1.0, 0.0},    {90, 1.0, 0.0},    {106, 1.0, 0.05},
    {117, 1.0, 0.15}, {124, 0.9, 0.3},   {127, 0.72, 0.45}, {129, 0.52, 0.55},
    {130, 0.34, 0.5}, {131, 0.18, 0.38}, {131, 0.07, 0.22}, {131, 0.0, 0.08},
};

// Adds a lumpy disc to the current path and leaves the filling to the caller, so one gradient can
// span all of it. Each bump takes its angle, distance and size from the dice in that order; an
// extra draw would reshuffle every bump after it.
void Puffs(cairo_t* cr, double cx, double cy, double ring, double puff, int count, uint32_t seed) {
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    double a = i * 2 * M_PI / count + dice.Range(-0.15, 0.15);
    double d = ring * dice.Range(0.85, 1.1);
    art::Circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), puff * dice.Range(0.8, 1.15));
  }
  // Plugs the middle: with ring 0.55 R and puff 0.33 R the bumps reach inwards only to about 0.22
  // R, which would leave a hole.
  art::Circle(cr, cx, cy, ring);
}

// Paints back to front: smoke, shock ring, fire, embers. The frame indexes kBang unchecked, so it
// must lie in 0..kBangFrames - 1.
void DrawBangFrame(cairo_t* cr, int frame, double cx, double cy) {
  const BangStep& s = kBang[frame];
  const double t = frame / static_cast<double>(layout::kBangFrames - 1);
  const double R = s.radius;
  // Smoke first, lying behind the fire and drifting up a little.
  if (s.smoke > 0) {
    // The seed changes with the frame, so the smoke is rolled anew each time, while the fire and
    // the embers use fixed seeds.
    Dice dice(40 + frame);
    for (int i = 0; i < 14; ++i) {
      double a = i * 2 * M_PI / 14 + dice.Range(-0.2, 0.2);
      double d = R * dice.Range(0.45, 0.8);
      double pr = R * dice.Range(0.28, 0.4);
      SoftDot(cr, cx + d * std::cos(a), cy + d * std::sin(a) - 10 * t, pr,
              Color::Rgb(0x7A6A86, 0.85 * s.smoke));
    }
  }
  // The shock ring.
  if (frame >= 1 && frame <= 6) {
    double ring = R * 0.9 + frame * 2;
    // Falls from 1 at frame 1 to 1/6 at frame 6, so the ring thins from 7 to 2 units wide and
    // fades as it spreads.
    double k = 1 - (frame - 1) / 6.0;
    art::Circle(cr, cx, cy, ring);
    art::SetColor(cr, Color::Rgb(0xFFF4C0, 0.55 * k));
    cairo_set_line_width(cr, 6 * k + 1);
    cairo_stroke(cr);
  }
  // Up to frame 5 the fire is one solid ball; from frame 6 the other branch draws it as separate
  // puffs.
  if (s.fire > 0 && frame <= 5) {
    // Rays of flame, then the bumpy ball, then its hot core.
    Dice rays(7);
    // On frame 5 the rays shrink to 0.76..0.9 R, which draws them back into the ball just before
    // it breaks up.
    const double reach = frame <= 4 ? 1.0 : 0.8;
    for (int i = 0; i < 10; ++i) {
      double a = i * 2 * M_PI / 10 + rays.Range(-0.2, 0.2);
      double len = R * rays.Range(0.95, 1.12) * reach;
      double w = R * 0.16;
      cairo_move_to(cr, cx + w * std::cos(a + M_PI / 2), cy + w * std::sin(a + M_PI / 2));
      cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
      cairo_line_to(cr, cx + w * std::cos(a - M_PI / 2), cy + w * std::sin(a - M_PI / 2));
      cairo_close_path(cr);
    }
    // All ten rays are filled as one path, so their overlap at the centre does not build up extra
    // opacity.
    art::SetColor(cr, Color::Rgb(0xFF8A1A, 0.9 * s.fire));
    cairo_fill(cr);
    cairo_new_path(cr);
    Puffs(cr, cx, cy, R * 0.55, R * 0.33, 11, 11);
    art::Radial(cx, cy, 0, cx, cy, R * 0.9,
                {{0, Color::Rgb(0xFFF8C8, s.fire)},
                 {0.35, Color::Rgb(0xFFCE3A, s.fire)},
                 {0.7, Color::Rgb(0xFF7A1A, s.fire * 0.95)},
                 {1, Color::Rgb(0xE0301A, s.fire * 0.85)}})
        .Use(cr);
    cairo_fill(cr);
    double core = R * (0.5 - 0.25 * t) * s.fire;
    // The factor 1.1 keeps the core near full strength on frame 5 (0.9 gives 0.99); the min stops
    // a fire of 1.0 from going past full opacity.
    SoftDot(cr, cx, cy, core + 6, Color::Rgb(0xFFFFF0, std::min(1.0, s.fire * 1.1)));
  } else if (s.fire > 0) {
    // The ball breaks into burning puffs that drift apart, cool and go out.
    const double k = (frame - 5) / 6.0;
    SoftDot(cr, cx, cy - 12 * k, R * (0.6 - 0.3 * k), Color::Rgb(0xFFB040, 0.9 * s.fire));
    Dice dice(21);
    for (int i = 0; i < 9; ++i) {
      double a = i * 2 * M_PI / 9 + dice.Range(-0.25, 0.25);
      double d = R * (0.35 + 0.35 * k) * dice.Range(0.8, 1.15);
      double pr = R * (0.36 - 0.16 * k) * dice.Range(0.8, 1.2);
      double px = cx + d * std::cos(a), py = cy + d * std::sin(a) - 12 * k;
      art::Circle(cr, px, py, pr);
      // The gradient is centred on this puff and fades to nothing at its edge, so each puff needs
      // its own source and its own fill.
      art::Radial(px, py, 0, px, py, pr,
                  {{0, Color::Rgb(0xFFE07A, s.fire)},
                   {0.6, Color::Rgb(0xFF7A1A, s.fire * 0.9)},
                   {1, Color::Rgb(0xC8301A, 0)}})
          .Use(cr);
      cairo_fill(cr);
    }
  }
  // Embers flying out.
  if (frame >= 2) {
    // Angle and speed do not depend on the frame, so an ember keeps its direction and only its
    // distance grows.
    Dice dice(99);
    for (int i = 0; i < 16; ++i) {
      double a = dice.Range(0, 2 * M_PI);
      double speed = dice.Range(0.8, 1.15);
      double d = (30 + frame * 10) * speed;
      double k = std::max(0.0, 1 - frame / 11.0);
      // Drops embers that have flown too far, which can happen from frame 9 on: 120 * 1.15 = 138.
      // Both dice draws come before this test, so a skipped ember does not change the ones after
      // it.
      if (d > 132) continue;
      SoftDot(cr, cx + d * std::cos(a), cy + d * std::sin(a), 6 + 3 * k, Color::Rgb(0xFFE890, k));
    }
  }
}

// ------------------------------------------------------------------------------- particles

void Flake(cairo_t* cr, double cx, double cy, double r) {
  // Six arms, 60 degrees apart with the first pointing up, each with two barbs branching off at
  // 55% of its length. The whole flake is one path, stroked wide and faint and then thin and
  // solid. The round cap stays set on the context until the caller restores it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3 - M_PI / 2;
    double ux = std::cos(a), uy = std::sin(a);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * ux, cy + r * uy);
    for (double side : {-1.0, 1.0}) {
      double b = a + side * 0.7;
      cairo_move_to(cr, cx + r * 0.55 * ux, cy + r * 0.55 * uy);
      cairo_line_to(cr, cx + r * 0.55 * ux + r * 0.32 * std::cos(b),
                    cy + r * 0.55 * uy + r * 0.32 * std::sin(b));
    }
  }
  art::SetColor(cr, kWhite.WithAlpha(0.45));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, kWhite);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void DrawSprite(cairo_t* cr, int sprite, double cx, double cy) {
  // One unit short of half a cell, which leaves a thin margin around the sprite.
  const double r = atlas::kSprite / 2.0 - 1;
  switch (sprite) {
    case atlas::kGlow:
      SoftDot(cr, cx, cy, r, kWhite);
      break;
    case atlas::kSparkle:
      SoftDot(cr, cx, cy, r * 0.6, kWhite.WithAlpha(0.4));
      art::DrawSparkle(cr, cx, cy, r, kWhite);
      break;
    case atlas::kStar:
      SoftDot(cr, cx, cy, r, kWhite.WithAlpha(0.5));
      RoundedPolygon(cr, StarPoints(cx, cy + 0.5, 5, r * 0.9, r * 0.42), 1.5);
      art::SetColor(cr, kWhite);
      cairo_fill(cr);
      break;
    case atlas::kFlame:
      cairo_save(cr);
      cairo_translate(cr, cx, cy + 2);
      // Squeezes the dot sideways into a tall flame shape. The restore comes before the second
      // dot, so that one stays round.
      cairo_scale(cr, 0.72, 1.0);
      SoftDot(cr, 0, 0, r, kWhite);
      cairo_restore(cr);
      SoftDot(cr, cx, cy + 4, r * 0.45, kWhite);
      break;
    case atlas::kFlower:
      SoftDot(cr, cx, cy, r, kWhite.WithAlpha(0.15));
      for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        art::Circle(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a), r * 0.36);
      }
      // Neighbouring petals overlap, so they share one fill; filled one by one at 0.85 they would
      // show brighter seams.
      art::SetColor(cr, kWhite.WithAlpha(0.85));
      cairo_fill(cr);
      art::Circle(cr, cx, cy, r * 0.24);
      art::SetColor(cr, kWhite);
      cairo_fill(cr);
      break;
    case atlas::kFlake:
      SoftDot(cr, cx, cy, r * 0.5, kWhite.WithAlpha(0.2));
      Flake(cr, cx, cy, r * 0.92);
      break;
    case atlas::kRing:
      art::Circle(cr, cx, cy, r * 0.7);
      art::SetColor(cr, kWhite.WithAlpha(0.35));
      cairo_set_line_width(cr, 6);
      cairo_stroke_preserve(cr);
      art::SetColor(cr, kWhite);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    // Any index without a case of its own gets a small solid dot in a soft haze.
    default:
      SoftDot(cr, cx, cy, r * 0.75, kWhite.WithAlpha(0.8));
      art::Circle(cr, cx, cy, r * 0.2);
      art::SetColor(cr, kWhite);
      cairo_fill(cr);
      break;
  }
}

// The score pictures: +1 for a plain chip, +3 for a lock hit, +5 for a tile.
void DrawScore(cairo_t* cr, art::Fonts& fonts, int index, double cx, double cy) {
  // The three tables and the text size below go together by index, which must be 0, 1 or 2. Bigger
  // scores get bigger letters: 27, 29, then 31.
  static const char* const kWords[3] = {"+1", "+3", "+5"};
  static const uint32_t kTop[3] = {0xFFFFFF, 0xE6FBFF, 0xFFF6C8};
  static const uint32_t kBottom[3] = {0xFFE36A, 0x7FD8FF, 0xFF9A3A};
  art::TextStyle style = art::CaptionStyle(fonts, index == 2 ? 31 : index == 1 ? 29 : 27);
  style.top = Color::Rgb(kTop[index]);
  style.bottom = Color::Rgb(kBottom[index]);
  style.outline = 3;
  style.outlineColor = kInk;
  // No soft shadow: the game stacks a hundred copies of the picture, and any faint haze around
  // the letters would add up to a dark box.
  style.shadowBlur = 0;
  style.shadowColor = Color{0, 0, 0, 0};
  style.gloss = 0.35;
  // Measured once the style is complete; half the cap height then shifts the text down so that the
  // figures are centred on cy.
  art::TextMetrics m = art::MeasureText(kWords[index], style);
  art::DrawText(cr, kWords[index], cx, cy + m.capHeight / 2, art::Align::Center, style);
}

// ------------------------------------------------------------------------------- arrows

// A double-headed arrow along y, centred on the origin; spread pushes the heads apart.
void ArrowPath(cairo_t* cr, double halfLength, double spread) {
  const double shaft = 4.2, head = 11.5, headLen = 13;
  // Only the shaft stretches, while the heads keep their size. With a half length of 27 the shaft
  // is 28 long at rest and 35 at a spread of 3.5. The tip must stay beyond headLen or the outline
  // folds over itself.
  const double tip = halfLength + spread;
  RoundedPolygon(cr,
                 {{0, -tip},
                  {head, -tip + headLen},
                  {shaft, -tip + headLen},
                  {shaft, tip - headLen},
                  {head, tip - headLen},
                  {0, tip},
                  {-head, tip - headLen},
                  {-shaft, tip - headLen},
                  {-shaft, -tip + headLen},
                  {-head, -tip + headLen}},
                 2.2);
}

void DrawArrow(cairo_t* cr, double cx, double cy, bool vertical, double pulse) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Both directions share one upright path. The gradient below is set in the turned space too, so
  // it still runs across the shaft.
  if (!vertical) cairo_rotate(cr, M_PI / 2);
  const double half = 27, spread = 3.5 * pulse;
  auto shape = [&](cairo_t* c) { ArrowPath(c, half, spread); };
  // The mask is the arrow grown by 2.5 units on each side, which lets the glow show beyond the ink
  // outline.
  art::SoftShadow(
      cr,
      [&](cairo_t* m) {
        shape(m);
        cairo_set_line_width(m, 5);
        cairo_stroke_preserve(m);
        cairo_fill(m);
      },
      3.5, 0, 0, Color::Rgb(0xFFE066, 0.55 + 0.4 * pulse));
  cairo_new_path(cr);
  shape(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline goes on first and the fill then covers its inner half, leaving 1.6 of the 3.2
  // units visible.
  cairo_stroke_preserve(cr);
  // Shaded the same on both sides, so the picture stays the same when mirrored along the move.
  art::Linear(-12, 0, 12, 0,
              {{0, Color::Rgb(0xFFC83A)}, {0.5, Color::Rgb(0xFFFCE8)}, {1, Color::Rgb(0xFFC83A)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawBangSheet(const art::Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double f = layout::kBangFrame;
  for (int frame = 0; frame < layout::kBangFrames; ++frame) {
    // Frames fill the sheet row by row; the row number relies on integer division.
    double ox = (frame % layout::kBangColumns) * f, oy = (frame / layout::kBangColumns) * f;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, f, f);
    // A clip can only shrink within a saved state, so without the restore below the next cell
    // would come out empty.
    cairo_clip(cr);
    DrawBangFrame(cr, frame, ox + f / 2, oy + f / 2);
    cairo_restore(cr);
  }
}

void DrawParticleAtlas(const art::Canvas& canvas, art::Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  const double s = atlas::kSprite;
  // A sprite's index is also its column in the top strip, so reordering the atlas constants moves
  // the pictures.
  for (int i = 0; i < atlas::kSpriteCount; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * s, 0, s, s);
    cairo_clip(cr);
    DrawSprite(cr, i, i * s + s / 2, s / 2);
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * atlas::kScoreW, atlas::kScoreY, atlas::kScoreW, atlas::kScoreH);
    cairo_clip(cr);
    DrawScore(cr, fonts, i, i * atlas::kScoreW + atlas::kScoreW / 2.0,
              atlas::kScoreY + atlas::kScoreH / 2.0);
    cairo_restore(cr);
  }
}

void DrawArrowSheet(const art::Canvas& canvas, bool vertical) {
  cairo_t* cr = canvas.cr();
  const int frames = 10;
  const double fw = vertical ? 40 : 80, fh = vertical ? 80 : 40;
  // Frame 10 would repeat frame 0 and is left out. The pulse is 0 at frame 0, 1 at frame 5, and
  // about 0.1 at both frames 1 and 9, so the loop closes smoothly.
  for (int frame = 0; frame < frames; ++frame) {
    // One breath per loop: the heads push out and back while the glow swells.
    double pulse = 0.5 - 0.5 * std::cos(frame * 2 * M_PI / frames);
    cairo_save(cr);
    cairo_rectangle(cr, frame * fw, 0, fw, fh);
    cairo_clip(cr);
    DrawArrow(cr, frame * fw + fw / 2, fh / 2, vertical, pulse);
    cairo_restore(cr);
  }
}

}  // namespace puzzleart
