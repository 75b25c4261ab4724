// SPDX-License-Identifier: GPL-3.0-or-later
// The ten sides: hands, wings, fins and the like, a pair on the flanks or the back. Hands follow
// the pose's arm swing and cheer; wings flap with it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art-creatures/Parts.h"

namespace creatures {

namespace {

const Color kWhite{1, 1, 1, 1};

// ------------------------------------------------------------------------------------- hands

// Where the hand of side s (-1: the viewer's left while facing the viewer) is, in creature space,
// and the direction of the invisible arm.
struct Arm {
  // The direction has unit length, so LeafArms can reach exactly 0.2 past the hand by adding a
  // multiple of it.
  Vec3 shoulder, hand, dir;
};

Arm ArmOf(const Pose& pose, int s) {
  double raise = pose.armRaise;
  // This is the arm's angle above the horizontal in radians. A raise of 0 gives -0.5, hanging
  // down; 1 gives 1.35, almost upright; -1 gives -1.15. Raising moves the arm faster than lowering
  // does.
  double e = -0.5 + (raise > 0 ? raise * 1.85 : raise * 0.65);
  // The sign of s makes the arms swing against each other, and each also swings against the foot
  // on its own side, since MakeFoot gives that foot the opposite sign.
  double swing = pose.stride * 0.6 * std::sin(2 * M_PI * pose.walkPhase) * s;
  Vec3 dir{s * std::cos(e) * std::cos(swing), std::sin(e), std::cos(e) * std::sin(swing) + 0.1};
  Arm a;
  a.shoulder = {s * 0.9, -0.1, 0.05};
  // The 0.1 added to z above pushes the arm a little forward but spoils the unit length, so it is
  // normalised before the reach is applied.
  a.dir = dir.Normalized();
  // Only lifting stretches the reach, from 0.48 at rest to 0.78 at a raise of 1. A negative raise
  // leaves it at 0.48.
  a.hand = a.shoulder + a.dir * (0.48 + 0.3 * std::max(0.0, raise));
  return a;
}

// Works out where both hands are and calls draw once for each, with cairo's origin at the hand and
// its x axis along the arm. The callback receives the side, -1 or 1, and need not care about pose
// or mirroring.
template <typename Fn>
void Hands(cairo_t* cr, const Pose& pose, Fn draw) {
  Arm arms[2] = {ArmOf(pose, -1), ArmOf(pose, 1)};
  int order[2] = {0, 1};
  // A smaller Depth is farther away, so the farther hand is drawn first and the nearer one can
  // overlap it.
  if (Depth(pose.World(arms[0].hand)) > Depth(pose.World(arms[1].hand)))
    std::swap(order[0], order[1]);
  for (int i : order) {
    const Arm& a = arms[i];
    Vec3 w = pose.World(a.hand);
    DrawMaybeBehind(cr, pose, HiddenByBody(pose, w, 0.0), [&] {
      Pt hand = Screen(w);
      Pt shoulder = See(pose, a.shoulder);
      double angle = std::atan2(hand.y - shoulder.y, hand.x - shoulder.x);
      cairo_translate(cr, hand.x, hand.y);
      cairo_rotate(cr, angle);
      // In the hand's own frame x points away from the shoulder; y is flipped for the left hand
      // so thumbs point up on both sides.
      bool left = std::cos(angle) < 0;
      // An arm pointing left is turned by about half a circle, which would put the drawing upside
      // down. The flip must follow the rotation to act in the hand's own frame.
      if (left) cairo_scale(cr, 1, -1);
      // The index is turned back into a side here, because after a swap the drawing order no
      // longer tells left from right.
      draw(i == 0 ? -1 : 1);
    });
  }
}

void Glove(cairo_t* cr, const Color& color, double size) {
  cairo_scale(cr, size, size);
  // Dividing by size cancels the scale above, so outlines keep their width of 0.05 at any glove
  // size. At 1.25 the value passed is 0.04.
  const double line = 0.05 / size;
  // Cuff, palm, thumb and two finger lines.
  cairo_new_path(cr);
  art::Ellipse(cr, -0.2, 0, 0.075, 0.15);
  FillShaded(cr, color, line);
  cairo_new_path(cr);
  SmoothClosed(cr, {{-0.16, -0.13},
                    {0.04, -0.17},
                    {0.2, -0.1},
                    {0.22, 0.06},
                    {0.1, 0.16},
                    {-0.1, 0.15},
                    {-0.18, 0.02}});
  FillShaded(cr, color, line);
  cairo_new_path(cr);
  // The rotation applies only while the thumb's ellipse is added. Cairo keeps the path across the
  // restore, so the fill and outline that follow use the glove's normal frame.
  cairo_save(cr);
  cairo_translate(cr, -0.02, -0.17);
  cairo_rotate(cr, -0.5);
  art::Ellipse(cr, 0, 0, 0.1, 0.06);
  cairo_restore(cr);
  FillShaded(cr, color, line);
  cairo_new_path(cr);
  cairo_move_to(cr, 0.1, -0.05);
  cairo_line_to(cr, 0.2, -0.02);
  // A second move starts a separate line in the same path, so one stroke draws both fingers.
  cairo_move_to(cr, 0.1, 0.05);
  cairo_line_to(cr, 0.19, 0.08);
  StrokeLine(cr, color.Darker(0.35).WithAlpha(0.7), 0.03 / size);
}

void Gloves(cairo_t* cr, const Pose& pose) {
  Hands(cr, pose, [&](int) { Glove(cr, kWhite, 1.25); });
}

void BoxingGloves(cairo_t* cr, const Pose& pose) {
  const Color red = Color::Rgb(0xF2444E);
  Hands(cr, pose, [&](int) {
    cairo_scale(cr, 1.15, 1.15);
    cairo_new_path(cr);
    // The white cuff lies towards the shoulder, from x -0.34 to -0.18, and is drawn first so that
    // the glove, which begins at -0.23, overlaps its edge.
    art::RoundedRect(cr, -0.34, -0.15, 0.16, 0.3, 0.06);
    FillShaded(cr, kWhite, 0.045);
    cairo_new_path(cr);
    art::Ellipse(cr, 0.02, 0.01, 0.25, 0.23);
    FillShaded(cr, red, 0.05);
    cairo_new_path(cr);
    art::Ellipse(cr, -0.06, -0.17, 0.12, 0.08);
    FillShaded(cr, red, 0.04);
    Gloss(cr, {0.06, -0.1}, 0.08, 0.04, 0.7);
  });
}

void Pompoms(cairo_t* cr, const Pose& pose) {
  Hands(cr, pose, [&](int s) {
    const Color a = s < 0 ? Color::Rgb(0xFF5FA8) : Color::Rgb(0x5FB8FF);
    const Color b = Color::Rgb(0xFFF2FA);
    cairo_scale(cr, 1.3, 1.3);
    // Strands all round, the far ones first.
    for (int layer = 0; layer < 2; ++layer) {
      for (int i = 0; i < 18; ++i) {
        // The strands are 20 degrees apart, and the second, shorter layer is turned by half a
        // step, 10 degrees, so it fills the gaps of the first.
        double t = 2 * M_PI * (i + 0.5 * layer) / 18;
        double len = layer == 0 ? 0.3 : 0.22;
        cairo_new_path(cr);
        LeafPath(cr, {0.04, 0}, {0.04 + len * std::cos(t), len * std::sin(t)}, 0.07, 0);
        FillFlat(cr, (i + layer) % 2 == 0 ? a : b, 0.02);
      }
    }
    // The ball is drawn last to cover the point where all the strands meet.
    Ball(cr, {0.04, 0}, 0.09, a, 0.025);
  });
}

void LeafArms(cairo_t* cr, const Pose& pose) {
  const Color leaf = Color::Rgb(0x72C95A);
  // The ordering from Hands is repeated here because a leaf is drawn between two screen points,
  // root and tip, and not in a frame centred on the hand.
  Arm arms[2] = {ArmOf(pose, -1), ArmOf(pose, 1)};
  int order[2] = {0, 1};
  if (Depth(pose.World(arms[0].hand)) > Depth(pose.World(arms[1].hand)))
    std::swap(order[0], order[1]);
  for (int i : order) {
    const Arm& arm = arms[i];
    // Starting at 0.95 of the shoulder's position draws the root slightly inwards, towards the
    // body's centre.
    Vec3 root = arm.shoulder * 0.95;
    Vec3 tip = arm.hand + arm.dir * 0.2;
    DrawMaybeBehind(cr, pose, HiddenByBody(pose, pose.World(arm.hand), 0.0), [&] {
      Pt a = See(pose, root), b = See(pose, tip);
      double s = i == 0 ? -1 : 1;
      cairo_new_path(cr);
      LeafPath(cr, a, b, 0.3, 0.05 * s);
      FillShaded(cr, leaf, 0.045);
      cairo_new_path(cr);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, Lerp(a, b, 0.85).x, Lerp(a, b, 0.85).y);
      StrokeLine(cr, leaf.Darker(0.35).WithAlpha(0.75), 0.028);
      for (double t : {0.35, 0.55, 0.72}) {
        Pt m = Lerp(a, b, t);
        Pt n{-(b.y - a.y), b.x - a.x};
        double l = std::hypot(n.x, n.y);
        // When the leaf points straight at the viewer, root and tip fall on the same screen point.
        // There is then no sideways direction, and this avoids dividing by zero.
        if (l < 1e-6) continue;
        for (double side : {-1.0, 1.0}) {
          cairo_new_path(cr);
          cairo_move_to(cr, m.x, m.y);
          // Each side vein goes 0.09 out from the midrib and 8% of the leaf's length towards the
          // tip, so the veins slant forward whichever way the leaf points.
          cairo_line_to(cr, m.x + side * n.x / l * 0.09 + (b.x - a.x) * 0.08,
                        m.y + side * n.y / l * 0.09 + (b.y - a.y) * 0.08);
          StrokeLine(cr, leaf.Darker(0.3).WithAlpha(0.5), 0.018);
        }
      }
    });
  }
}

// ------------------------------------------------------------------------------------- wings

// A wing of side s rooted at (lon, lat): its plane holds the outward-and-back direction and the
// vertical, raised by `angle`. The shape is drawn in (u outward, y down).
struct WingStyle {
  // The last two are angles in radians. A positive sweep turns the wing towards the back, a
  // negative one towards the front; rest is the wing's tilt when the pose has no flap.
  double lon, lat, sweep, rest;
};

template <typename Fn>
void Wings(cairo_t* cr, const Pose& pose, const WingStyle& w, Fn shape) {
  // A flap of 1 raises the wing by 0.65 radians above its rest angle.
  double flap = w.rest + 0.65 * pose.flap;
  int sides[2] = {-1, 1};
  if (Depth(SurfacePoint(pose, -w.lon, w.lat)) > Depth(SurfacePoint(pose, w.lon, w.lat))) {
    std::swap(sides[0], sides[1]);
  }
  for (int s : sides) {
    Vec3 root = SurfaceDir(s * w.lon, w.lat) * 0.92;
    Vec3 out{s * std::cos(w.sweep), 0, -std::sin(w.sweep)};
    Vec3 up{0, 1, 0};
    // Outward and up are turned together by the flap angle, so u and v stay at right angles and
    // the wing tilts without being distorted. At angle 0 they are simply out and up.
    Vec3 u = out * std::cos(flap) + up * std::sin(flap);
    Vec3 v = up * std::cos(flap) - out * std::sin(flap);
    bool behind = Facing(pose, s * w.lon, w.lat) < 0;
    DrawMaybeBehind(cr, pose, behind, [&] {
      // The body's squash is applied to the axes before they are turned with the pose, so the
      // wings stretch and flatten along with the body.
      Vec3 su{u.x * pose.squashX, u.y * pose.squashY, u.z * pose.squashX};
      Vec3 sv{v.x * pose.squashX, v.y * pose.squashY, v.z * pose.squashX};
      PushFrame(cr, pose.World(root), pose.Turn(su), pose.Turn(sv), 0.3);
      // Mirroring is already contained in the outward axis, so a shape is described once and
      // serves both sides.
      shape(s);
      cairo_restore(cr);
    });
  }
}

void AngelWings(cairo_t* cr, const Pose& pose) {
  // The four numbers are longitude, latitude, sweep and rest, in the order of WingStyle. The
  // longitude of 2.25 lies past the flank, towards the back.
  Wings(cr, pose, {2.25, 0.25, 0.4, 0.1}, [&](int) {
    cairo_new_path(cr);
    SmoothClosed(cr, {{0.0, -0.12},
                      {0.3, -0.4},
                      {0.62, -0.6},
                      {0.93, -0.64},
                      {0.92, -0.44},
                      {0.8, -0.3},
                      {0.78, -0.16},
                      {0.6, -0.09},
                      {0.58, 0.05},
                      {0.4, 0.05},
                      {0.34, 0.17},
                      {0.16, 0.16},
                      {0.02, 0.12}});
    FillShaded(cr, kWhite, 0.045);
    // Feather lines.
    for (const auto& l : {std::pair<Pt, Pt>{{0.22, -0.14}, {0.72, -0.4}},
                          std::pair<Pt, Pt>{{0.18, -0.02}, {0.56, -0.12}},
                          std::pair<Pt, Pt>{{0.12, 0.08}, {0.36, 0.04}}}) {
      cairo_new_path(cr);
      cairo_move_to(cr, l.first.x, l.first.y);
      cairo_line_to(cr, l.second.x, l.second.y);
      StrokeLine(cr, Color::Rgb(0xAAB8D2), 0.03);
    }
  });
}

void BatWings(cairo_t* cr, const Pose& pose) {
  const Color skin = Color::Rgb(0x8A66D0);
  Wings(cr, pose, {2.2, 0.3, 0.4, 0.2}, [&](int) {
    // The corners are named because they are used twice: once for the edge of the skin and again
    // as the ends of the bones drawn over it.
    Pt tip{0.86, -0.42}, f1{0.66, 0.1}, f2{0.4, 0.18}, root{0.02, 0.12};
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, -0.1);
    cairo_curve_to(cr, 0.3, -0.3, 0.6, -0.5, tip.x, tip.y);
    cairo_curve_to(cr, 0.8, -0.15, 0.72, 0.0, f1.x, f1.y);
    cairo_curve_to(cr, 0.58, 0.02, 0.48, 0.06, f2.x, f2.y);
    cairo_curve_to(cr, 0.3, 0.08, 0.15, 0.08, root.x, root.y);
    cairo_close_path(cr);
    FillShaded(cr, skin, 0.045);
    for (Pt p : {f1, f2}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0.08, -0.08);
      cairo_line_to(cr, p.x, p.y);
      StrokeLine(cr, skin.Darker(0.35), 0.03);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0.08, -0.08);
    cairo_curve_to(cr, 0.35, -0.28, 0.6, -0.42, tip.x, tip.y);
    StrokeLine(cr, skin.Darker(0.35), 0.035);
  });
}

void ButterflyWings(cairo_t* cr, const Pose& pose) {
  Wings(cr, pose, {2.3, 0.15, 0.3, 0.05}, [&](int) {
    const Color upper = Color::Rgb(0xFF9F43), lower = Color::Rgb(0xFF6FA8);
    cairo_new_path(cr);
    // The lower wing is painted first, so the upper one overlaps it near the root.
    SmoothClosed(
        cr, {{0.02, 0.02}, {0.3, 0.08}, {0.58, 0.22}, {0.56, 0.42}, {0.34, 0.42}, {0.12, 0.24}});
    FillShaded(cr, lower, 0.045);
    cairo_new_path(cr);
    SmoothClosed(cr, {{0.02, -0.02},
                      {0.24, -0.36},
                      {0.56, -0.58},
                      {0.86, -0.5},
                      {0.84, -0.22},
                      {0.52, -0.02},
                      {0.24, 0.04}});
    FillShaded(cr, upper, 0.045);
    cairo_new_path(cr);
    art::Circle(cr, 0.58, -0.34, 0.12);
    art::SetColor(cr, Color::Rgb(0xFFF3C4));
    cairo_fill(cr);
    cairo_new_path(cr);
    art::Circle(cr, 0.58, -0.34, 0.06);
    art::SetColor(cr, Color::Rgb(0x7A4FC8));
    cairo_fill(cr);
    cairo_new_path(cr);
    art::Circle(cr, 0.4, 0.26, 0.065);
    art::SetColor(cr, Color::Rgb(0xFFF3C4));
    cairo_fill(cr);
  });
}

void BeeWings(cairo_t* cr, const Pose& pose) {
  // A little buzz in every frame that moves.
  double buzz = pose.spin == 0 ? 0 : 0.25 * std::sin(pose.spin * 3.1);
  // The buzz goes into a copy, leaving the caller's pose untouched. After the factor in Wings, its
  // 0.25 adds at most about 0.16 radians either way.
  Pose p = pose;
  p.flap += buzz;
  Wings(cr, p, {2.55, 0.6, 0.6, 0.55}, [&](int) {
    const Color film = Color::Rgb(0xC4E8FF, 0.75);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.36, -0.18);
    cairo_rotate(cr, -0.45);
    art::Ellipse(cr, 0, 0, 0.38, 0.19);
    cairo_restore(cr);
    FillShaded(cr, film, 0.035);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.26, 0.06);
    cairo_rotate(cr, 0.25);
    art::Ellipse(cr, 0, 0, 0.24, 0.12);
    cairo_restore(cr);
    FillShaded(cr, film, 0.035);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.04, -0.02);
    cairo_curve_to(cr, 0.25, -0.12, 0.4, -0.2, 0.62, -0.36);
    cairo_move_to(cr, 0.3, -0.13);
    cairo_line_to(cr, 0.42, -0.04);
    StrokeLine(cr, Color::Rgb(0x5F8FBF, 0.8), 0.024);
  });
}

void BirdWings(cairo_t* cr, const Pose& pose) {
  const Color feather = Color::Rgb(0xFFB547);
  Pose p = pose;
  // These wings are the creature's arms: down at rest, up when it cheers.
  p.flap = pose.flap + std::max(0.0, pose.armRaise) * 0.6;
  // The wings rest at -0.75 radians. With no flap, a full raise of 1 adds 0.65 * 0.6 = 0.39 and
  // brings them to -0.36; a lowered arm has no effect.
  Wings(cr, p, {1.62, 0.02, -0.1, -0.75}, [&](int) {
    cairo_new_path(cr);
    cairo_scale(cr, 1.25, 1.25);
    SmoothClosed(cr, {{0.0, -0.12},
                      {0.26, -0.16},
                      {0.5, -0.08},
                      {0.56, 0.02},
                      {0.46, 0.05},
                      {0.5, 0.12},
                      {0.38, 0.14},
                      {0.4, 0.22},
                      {0.24, 0.2},
                      {0.06, 0.12}});
    FillShaded(cr, feather, 0.045);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.1, 0.0);
    cairo_line_to(cr, 0.42, 0.0);
    cairo_move_to(cr, 0.1, 0.07);
    cairo_line_to(cr, 0.34, 0.11);
    StrokeLine(cr, feather.Darker(0.3).WithAlpha(0.7), 0.025);
  });
}

void Fins(cairo_t* cr, const Pose& pose) {
  const Color fin = Color::Rgb(0x38C5C0);
  Pose p = pose;
  // Fins take half of the pose's flap and a smaller share of the arm raise than the bird's wings,
  // so they move more gently.
  p.flap = 0.5 * pose.flap + std::max(0.0, pose.armRaise) * 0.4;
  Wings(cr, p, {1.55, -0.28, 0.45, -0.35}, [&](int) {
    cairo_scale(cr, 1.25, 1.25);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, -0.14);
    cairo_curve_to(cr, 0.2, -0.22, 0.42, -0.1, 0.5, 0.05);
    cairo_curve_to(cr, 0.44, 0.1, 0.4, 0.16, 0.42, 0.24);
    cairo_curve_to(cr, 0.3, 0.22, 0.14, 0.16, 0.0, 0.12);
    cairo_close_path(cr);
    FillShaded(cr, fin, 0.045);
    for (double t : {-0.06, 0.04, 0.12}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0.04, t * 0.6);
      // The ribs spread out from the root. The outer two start at y -0.036 and 0.072 and end at 0
      // and 0.18, so the gap between them grows from 0.108 to 0.18.
      cairo_line_to(cr, 0.4, t + 0.06);
      StrokeLine(cr, fin.Darker(0.3).WithAlpha(0.6), 0.022);
    }
  });
}

}  // namespace

void DrawSide(cairo_t* cr, int variant, const Pose& pose) {
  using Draw = void (*)(cairo_t*, const Pose&);
  // A variant's number is its place in this table, counted from 1, so reordering the entries
  // changes what existing numbers draw.
  static const Draw kSides[10] = {Gloves,   AngelWings, BatWings,     ButterflyWings, Fins,
                                  LeafArms, BeeWings,   BoxingGloves, BirdWings,      Pompoms};
  // Numbers out of range are pulled to the nearest end and not treated as empty: 0 and below draw
  // Gloves, 11 and above draw Pompoms. The limit of 10 has to match the table's size.
  kSides[std::clamp(variant, 1, 10) - 1](cr, pose);
}

}  // namespace creatures
