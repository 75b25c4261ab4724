// SPDX-License-Identifier: GPL-3.0-or-later
// Bodies, eyes and noses: the ball itself with its feet, markings, cheeks and mouth, and what sits
// on the face.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art-creatures/Parts.h"

namespace creatures {

namespace {

// The eyes use this for their dots, pupils, lashes, lids and closed arcs. The mouth doesn't: it
// darkens the body's own colour instead, so it suits each look.
const Color kInk = Color::Rgb(0x2E2240);
const Color kWhite{1, 1, 1, 1};

// ------------------------------------------------------------------------------------ bodies

struct BodyLook {
  Color base;
  Color belly;  // alpha 0: none
  Color marks;  // spots, stripes or freckles
  // The belly patch does not depend on this number: Markings paints it whenever belly.a is above
  // 0. The pattern only picks a case there and the tail in DrawTail, so 0 and -1 both add no
  // marks, and 2 gets a tail as well as its stripes.
  int pattern;  // 0 belly, 1 spots, 2 stripes, 3 belly and tail, 4 freckles and belly
};

// Indexed directly by variant, which is why row 0 has to exist although DrawBody sends variant 0
// to DrawStandIn before it reads the table. A new row needs the array size and the upper bound in
// DrawBody changed together.
const BodyLook kBodies[6] = {
    {Color::Rgb(0xE6EEF8), Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, -1},  // the stand-in
    {Color::Rgb(0x7FD6A2), Color::Rgb(0xF3F8D8), Color{0, 0, 0, 0}, 0},
    {Color::Rgb(0x78C2F4), Color{0, 0, 0, 0}, Color::Rgb(0x4393DB), 1},
    {Color::Rgb(0xFFB066), Color::Rgb(0xFFE9C9), Color::Rgb(0xE67E3C), 2},
    {Color::Rgb(0xB89CF0), Color::Rgb(0xEDE3FF), Color::Rgb(0xF6F0FF), 3},
    {Color::Rgb(0xFFD656), Color::Rgb(0xFFF3C2), Color::Rgb(0xF39A3A), 4},
};

// Alpha 0 keeps the belly out, and pattern -1 matches no case in Markings and no tail in DrawTail,
// so only the shaded ball and its feet remain.
const BodyLook kPlainBody{Color::Rgb(0xE9EDF5), Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, -1};

// A foot's projection, worked out once per frame so that the pass before the ball and the pass
// after it agree. The world position is kept only to order the two feet by depth.
struct Foot {
  Vec3 world;
  Pt centre;
  Pt extent;
  bool hidden;
};

Foot MakeFoot(const Pose& pose, int side) {
  double sx = side == 0 ? -1 : 1;
  // The opposite signs keep the feet half a cycle apart. With stride 1 and walkPhase 0.25, foot 0
  // swings to z 0.16 + 0.22 = 0.38 while foot 1 goes to 0.16 - 0.22 = -0.06. With stride 0 both
  // rest at 0.16.
  double swing = pose.stride * 0.22 * std::sin(2 * M_PI * pose.walkPhase) * (side == 0 ? 1 : -1);
  Vec3 c{sx * 0.44, kGround + 0.12 + pose.footLift[side], 0.16 + swing};
  Foot f;
  f.world = pose.TurnWalk(c);
  f.centre = Screen(f.world);
  f.extent = EllipsoidExtent(pose, 0.23, 0.125, 0.28);
  // The visibility test uses a point 0.05 above the foot's centre, not the centre itself.
  f.hidden = HiddenByBody(pose, f.world + Vec3{0, 0.05, 0});
  return f;
}

void DrawFoot(cairo_t* cr, const Foot& f, const Color& base) {
  cairo_new_path(cr);
  art::Ellipse(cr, f.centre.x, f.centre.y, f.extent.x, f.extent.y);
  FillShaded(cr, base, 0.05);
}

void DrawShadow(cairo_t* cr, const Pose& pose) {
  Pt g = Screen({0, kGround, 0});
  cairo_save(cr);
  // The ground does not lean with the creature.
  cairo_translate(cr, g.x, g.y);
  cairo_rotate(cr, -pose.lean);
  // The shadow shrinks as the creature rises. A lift of 0.2 gives 1 - 0.3 = 0.7, so the half axes
  // become 0.735 and 0.196.
  double shrink = 1 - 1.5 * pose.lift;
  cairo_scale(cr, 1.05 * shrink, 0.28 * shrink);
  cairo_new_path(cr);
  // A unit circle is enough, because the scale above flattens both the circle and its gradient
  // into the same ellipse.
  art::Circle(cr, 0, 0.05, 1);
  art::Radial(0, 0.05, 0, 0, 0.05, 1,
              {{0, Color{0.1, 0.08, 0.2, 0.3}},
               {0.6, Color{0.1, 0.08, 0.2, 0.16}},
               {1, Color{0.1, 0.08, 0.2, 0}}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A tapered band over the body between two longitudes, centred on a latitude.
void Stripe(cairo_t* cr, const Pose& pose, double lon0, double lon1, double lat, double half) {
  // The band is only added to the current path. Filling is left to Markings, which collects
  // several stripes and paints them together.
  SurfaceGrid(
      cr, pose,
      [&](double u, double v) {
        // The half width swells towards the middle and never drops below 0.01, so the ends stay
        // blunt. With half 0.09 it runs from 0.01 at u = 0 to 0.10 at u = 0.5 and back.
        double w = half * std::pow(std::sin(M_PI * u), 0.7) + 0.01;
        return SurfaceDir(lon0 + (lon1 - lon0) * u, lat + (v - 0.55) * 2 * w);
      },
      20, 1);
}

void Markings(cairo_t* cr, const Pose& pose, const BodyLook& look) {
  // The belly has its own fill and comes first, so marks that reach it lie on top.
  if (look.belly.a > 0) {
    cairo_new_path(cr);
    SurfaceSpot(cr, pose, 0, -0.9, 0.6, 1.35);
    art::SetColor(cr, look.belly);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  switch (look.pattern) {
    case 1: {
      // Each row is longitude, latitude and size. Longitude 0 is the middle of the face and M_PI
      // the back, so these values scatter spots right round the ball, and turning the creature
      // brings others into view.
      static const double kSpots[][3] = {
          {0.95, 0.62, 0.2},  {-1.05, 0.55, 0.17}, {2.1, 0.3, 0.24},    {-2.3, 0.05, 0.2},
          {3.0, 0.75, 0.17},  {-0.45, 1.05, 0.14}, {1.45, -0.45, 0.15}, {-1.6, -0.5, 0.16},
          {0.35, 1.25, 0.11}, {2.7, -0.35, 0.16},  {-2.9, 0.65, 0.13},  {0.7, -0.75, 0.12},
          {-0.8, -0.8, 0.11},
      };
      for (const auto& s : kSpots) SurfaceSpot(cr, pose, s[0], s[1], s[2]);
      // All spots share one path and one fill, so the see-through colour is laid down once rather
      // than building up spot by spot.
      art::SetColor(cr, look.marks.WithAlpha(0.75));
      cairo_fill(cr);
      break;
    }
    case 2: {
      // Stripes over the back and the crown of the head.
      Stripe(cr, pose, M_PI - 1.3, M_PI + 1.3, 0.15, 0.09);
      // The back stripes are centred on M_PI and get shorter towards the crown: half spans of 1.15
      // here and 0.9 on the next one up.
      Stripe(cr, pose, M_PI - 1.15, M_PI + 1.15, 0.55, 0.085);
      Stripe(cr, pose, M_PI - 0.9, M_PI + 0.9, 0.95, 0.08);
      Stripe(cr, pose, M_PI - 1.2, M_PI + 1.2, -0.3, 0.08);
      // This short stripe and its mirror image below sit at the sides of the head, leaving the
      // longitudes between -0.9 and 0.9 free for the face.
      Stripe(cr, pose, 0.9, 1.5, 0.62, 0.07);
      Stripe(cr, pose, -1.5, -0.9, 0.62, 0.07);
      art::SetColor(cr, look.marks.WithAlpha(0.8));
      cairo_fill(cr);
      break;
    }
    case 4: {
      static const double kFreckles[][2] = {{0.55, 0.02},  {0.63, -0.05},  {0.71, 0.03},
                                            {-0.55, 0.02}, {-0.63, -0.05}, {-0.71, 0.03}};
      for (const auto& s : kFreckles) SurfaceSpot(cr, pose, s[0], s[1], 0.028);
      // Unlike the freckles, which share one size, these rows carry their own. They sit around
      // M_PI, so they show on the back.
      static const double kDots[][3] = {{M_PI, 0.6, 0.17},
                                        {M_PI - 0.55, 0.2, 0.13},
                                        {M_PI + 0.55, 0.2, 0.13},
                                        {M_PI, -0.2, 0.11}};
      for (const auto& s : kDots) SurfaceSpot(cr, pose, s[0], s[1], s[2]);
      art::SetColor(cr, look.marks.WithAlpha(0.85));
      cairo_fill(cr);
      break;
    }
    default:
      break;
  }
  cairo_new_path(cr);
}

void Shading(cairo_t* cr, const Pose& pose) {
  Silhouette s = BodySilhouette(pose);
  cairo_new_path(cr);
  art::Ellipse(cr, s.cx, s.cy, s.rx, s.ry);
  // Cairo fixes path points when they are added, so the ellipse above keeps its place while the
  // gradient set after this scaling works in units of the silhouette: 1 is its rim, whatever the
  // squash.
  cairo_save(cr);
  cairo_translate(cr, s.cx, s.cy);
  cairo_scale(cr, s.rx, s.ry);
  art::Radial(-0.38, -0.48, 0.02, -0.2, -0.25, 1.35,
              {{0, Color{1, 1, 1, 0.45}},
               {0.35, Color{1, 1, 1, 0.08}},
               {0.62, Color{1, 1, 1, 0}},
               {1, Color{0.16, 0.06, 0.3, 0.3}}})
      .Use(cr);
  cairo_fill(cr);
  // A faint bounce of light from the ground along the lower rim.
  cairo_new_path(cr);
  art::Circle(cr, 0, 0, 1);
  // The outer circle of this gradient is centred at y = 1.2 with radius 0.95, so it reaches up
  // only to y = 0.25. The light therefore touches just the lower part of the ball.
  art::Radial(0.1, 1.4, 0.2, 0.1, 1.2, 0.95,
              {{0, Color{1, 1, 0.95, 0.16}}, {1, Color{1, 1, 0.95, 0}}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  // This comes after the restore, so it is placed in screen units, and position and size are
  // multiplied by the silhouette's radii to follow it.
  Gloss(cr, {s.cx - 0.42 * s.rx, s.cy - 0.55 * s.ry}, 0.2 * s.rx, 0.1 * s.ry, 0.6);
}

void Cheeks(cairo_t* cr, const Pose& pose) {
  for (int side : {-1, 1}) {
    // When PushDecal succeeds it leaves a saved cairo state that the restore at the end of the
    // loop undoes. When it fails there is nothing to restore, so skipping the whole body of the
    // loop keeps the two balanced.
    if (!PushDecal(cr, pose, side * kCheekLon, kCheekLat, 0.05)) continue;
    cairo_new_path(cr);
    art::Ellipse(cr, 0, 0, 0.14, 0.085);
    // The colour fades out at 0.14, the ellipse's half width, so the left and right ends of the
    // blush melt into the skin.
    art::Radial(0, 0, 0, 0, 0, 0.14,
                {{0, Color::Rgb(0xFF6F8E, 0.55)}, {1, Color::Rgb(0xFF6F8E, 0)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Mouth(cairo_t* cr, const Pose& pose, const Color& base) {
  if (!PushDecal(cr, pose, 0, kMouthLat, 0.05)) return;
  Color ink = base.Darker(0.62);
  cairo_new_path(cr);
  // Cheer wins over happy: an open mouth is drawn whenever it is set, and happy only chooses
  // between the two closed smiles.
  if (pose.cheer) {
    cairo_move_to(cr, -0.15, -0.03);
    cairo_curve_to(cr, -0.13, 0.21, 0.13, 0.21, 0.15, -0.03);
    cairo_close_path(cr);
    art::SetColor(cr, Color::Rgb(0x7A2C3C));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip hides the part of the tongue that hangs out of the mouth. The mouth's curve bottoms
    // out at y = 0.15, while the tongue spans 0.09 to 0.23, so just its upper part shows.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    art::Ellipse(cr, 0, 0.16, 0.09, 0.07);
    art::SetColor(cr, Color::Rgb(0xFF7D93));
    cairo_fill(cr);
    cairo_restore(cr);
    StrokeLine(cr, ink, 0.035);
  } else {
    // The happy smile is both wider and deeper. A curve with level control points goes three
    // quarters of the way to them, so its lowest point is 0.07 when happy and about 0.048
    // otherwise.
    double w = pose.happy ? 0.16 : 0.12;
    double d = pose.happy ? 0.1 : 0.07;
    cairo_move_to(cr, -w, -0.02);
    cairo_curve_to(cr, -w * 0.5, d, w * 0.5, d, w, -0.02);
    StrokeLine(cr, ink, 0.045);
  }
  cairo_restore(cr);
}

// DrawBody calls this twice, with wantHidden true before the ball and false after it. Both calls
// make the same visibility test, so exactly one of them draws the tail, on the correct side of the
// body.
void DrawTail(cairo_t* cr, const Pose& pose, const BodyLook& look, bool wantHidden) {
  if (look.pattern != 2 && look.pattern != 3) return;
  Vec3 at = pose.World({0, -0.3, -1.08});
  if (HiddenByBody(pose, at) != wantHidden) return;
  Pt c = Screen(at);
  if (look.pattern == 3) {
    // A fluffy puff.
    cairo_new_path(cr);
    // Neighbouring circles are about 0.096 apart with radius 0.1, so they overlap into a scalloped
    // rim. They leave a small gap in the middle, which the central circle covers.
    for (int i = 0; i < 9; ++i) {
      double a = 2 * M_PI * i / 9;
      art::Circle(cr, c.x + 0.14 * std::cos(a), c.y + 0.14 * std::sin(a), 0.1);
    }
    art::Circle(cr, c.x, c.y, 0.16);
    FillShaded(cr, look.marks, 0.04);
  } else {
    // A short round tail with a dark tip.
    Ball(cr, c, 0.16, look.base.Darker(0.05));
    cairo_new_path(cr);
    art::Circle(cr, c.x, c.y + 0.02, 0.08);
    art::SetColor(cr, look.marks.WithAlpha(0.7));
    cairo_fill(cr);
  }
}

void DrawStandIn(cairo_t* cr, const Pose& pose) {
  DrawShadow(cr, pose);
  // The feet's hidden flags and depths are not used here: both are drawn in full, since the shape
  // is see-through.
  Foot feet[2] = {MakeFoot(pose, 0), MakeFoot(pose, 1)};
  // Filled as one see-through shape, then outlined with dashes: a place waiting for a body.
  cairo_push_group(cr);
  for (const Foot& f : feet) {
    cairo_new_path(cr);
    art::Ellipse(cr, f.centre.x, f.centre.y, f.extent.x, f.extent.y);
    art::SetColor(cr, Color::Rgb(0xD8E4F6));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  BodyPath(cr, pose);
  art::SetColor(cr, Color::Rgb(0xD8E4F6));
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  // Body and feet are opaque inside the group and faded here as one picture. Fading each fill
  // separately would show darker patches where they overlap.
  cairo_paint_with_alpha(cr, 0.6);
  DrawOnBody(cr, pose, [&] { Shading(cr, pose); });
  const double dash[2] = {0.13, 0.09};
  cairo_set_dash(cr, dash, 2, 0);
  for (const Foot& f : feet) {
    cairo_new_path(cr);
    art::Ellipse(cr, f.centre.x, f.centre.y, f.extent.x, f.extent.y);
    StrokeLine(cr, Color::Rgb(0x7F93BD, 0.9), 0.045);
  }
  cairo_new_path(cr);
  BodyPath(cr, pose);
  StrokeLine(cr, Color::Rgb(0x7F93BD, 0.95), 0.06);
  // The dash pattern is part of the cairo state, so it is cleared here to keep later strokes
  // solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

// The picture is built from back to front: shadow, hidden tail and feet, ball, surface details,
// outline, then the tail and feet in front. Moving a step changes what covers what.
void DrawBody(cairo_t* cr, int variant, const Pose& pose) {
  if (variant == 0 || variant > 5) {
    DrawStandIn(cr, pose);
    return;
  }
  // -1: the plain body the shop's icons show the other parts on.
  bool plain = variant < 0;
  // At this point variant is either negative or 1 to 5, so the index stays inside kBodies.
  const BodyLook& look = plain ? kPlainBody : kBodies[variant];
  if (!plain) DrawShadow(cr, pose);
  Foot feet[2] = {MakeFoot(pose, 0), MakeFoot(pose, 1)};
  Color footColor = look.base.Darker(0.16);
  // Whatever the body hides goes first, so the ball covers it.
  DrawTail(cr, pose, look, true);
  for (const Foot& f : feet) {
    if (f.hidden) DrawFoot(cr, f, footColor);
  }
  cairo_new_path(cr);
  BodyPath(cr, pose);
  art::SetColor(cr, look.base);
  cairo_fill(cr);
  DrawOnBody(cr, pose, [&] {
    Markings(cr, pose, look);
    Shading(cr, pose);
    // This leaves only the callback. The outline, and the feet after it, are still drawn for the
    // plain body, just without cheeks and mouth.
    if (plain) return;
    Cheeks(cr, pose);
    Mouth(cr, pose, look.base);
  });
  // The outline follows the surface details so that markings and shading cannot paint over its
  // inner half.
  cairo_new_path(cr);
  BodyPath(cr, pose);
  StrokeLine(cr, look.base.Darker(0.5), 0.06);
  DrawTail(cr, pose, look, false);
  // Nearer feet last, so one foot steps over the other in side views.
  bool nearFirst = Depth(feet[0].world) > Depth(feet[1].world);
  for (int i = 0; i < 2; ++i) {
    // A larger Depth counts as nearer. If foot 0 is nearer the order becomes 1, 0; on a tie it
    // stays 0, 1.
    const Foot& f = feet[nearFirst ? 1 - i : i];
    if (!f.hidden) DrawFoot(cr, f, footColor);
  }
}

// -------------------------------------------------------------------------------------- eyes

namespace {

void HappyArc(cairo_t* cr, double w, double lift) {
  cairo_new_path(cr);
  cairo_move_to(cr, -w, lift);
  // Y grows downwards, so the control points lie above the ends and the arc bulges up like a
  // closed, smiling eye. With w 0.25 and lift 0.06 its top is at about -0.14.
  cairo_curve_to(cr, -w * 0.55, lift - w * 1.05, w * 0.55, lift - w * 1.05, w, lift);
  StrokeLine(cr, kInk, 0.05);
}

void EyeDots(cairo_t* cr, double rx, double ry, const Color& color) {
  cairo_new_path(cr);
  art::Ellipse(cr, 0, 0, rx, ry);
  art::Radial(0, -0.3 * ry, 0, 0, 0.2 * ry, ry, {{0, color.Lighter(0.18)}, {1, color}}).Use(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Highlights are placed by fractions of the radii, so one layout serves both the large 0.155 by
  // 0.2 eye and the small 0.09 by 0.1 eye behind the glasses.
  art::Circle(cr, -0.3 * rx, -0.35 * ry, 0.36 * rx);
  art::SetColor(cr, kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
  art::Circle(cr, 0.32 * rx, 0.3 * ry, 0.17 * rx);
  art::SetColor(cr, kWhite.WithAlpha(0.85));
  cairo_fill(cr);
}

// A white eye with a coloured iris looking a little down, as friendly eyes do.
void IrisEye(cairo_t* cr, double rx, double ry, double iris, const Color& irisColor) {
  cairo_new_path(cr);
  art::Ellipse(cr, 0, 0, rx, ry);
  art::Radial(0, -0.4 * ry, 0, 0, 0, ry * 1.1, {{0, kWhite}, {1, Color::Rgb(0xDDE3F0)}}).Use(cr);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // The iris sits 0.18 * ry below the eye's centre. The highlights add the same offset, so a
  // change here must be made there too.
  art::Circle(cr, 0, 0.18 * ry, iris);
  art::Radial(0, 0.18 * ry, 0, 0, 0.18 * ry, iris,
              {{0, irisColor.Lighter(0.35)}, {0.7, irisColor}, {1, irisColor.Darker(0.35)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  art::Circle(cr, 0, 0.2 * ry, iris * 0.5);
  art::SetColor(cr, kInk);
  cairo_fill(cr);
  cairo_new_path(cr);
  art::Circle(cr, -0.3 * iris, -0.2 * iris + 0.18 * ry, 0.3 * iris);
  art::SetColor(cr, kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
  // No colour is set for this second highlight: the white source from the first is still in force.
  art::Circle(cr, 0.35 * iris, 0.45 * iris + 0.18 * ry, 0.14 * iris);
  cairo_fill(cr);
  cairo_restore(cr);
  StrokeLine(cr, kInk, 0.032);
}

// Points of the glasses' bridge and arms along the face, drawn where they face the viewer.
void SurfaceLine(cairo_t* cr, const Pose& pose, double lon0, double lon1, double lat,
                 const Color& color, double width) {
  const int n = 12;
  bool open = false;
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    double lon = lon0 + (lon1 - lon0) * i / n;
    // A point turned away ends the current piece, and the next visible one starts a new piece with
    // a move. Without that, a straight line would be drawn across the gap.
    if (Facing(pose, lon, lat) < 0) {
      open = false;
      continue;
    }
    Pt p = Screen(SurfacePoint(pose, lon, lat, 0.04));
    if (!open) {
      cairo_move_to(cr, p.x, p.y);
      open = true;
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  StrokeLine(cr, color, width);
}

}  // namespace

void DrawEyes(cairo_t* cr, int variant, const Pose& pose) {
  DrawOnBody(cr, pose, [&] {
    if (variant == 3) {
      // One big friendly eye.
      if (!PushDecal(cr, pose, 0, kEyeLat + 0.02)) return;
      if (pose.happy) {
        HappyArc(cr, 0.25, 0.06);
      } else {
        IrisEye(cr, 0.28, 0.29, 0.17, Color::Rgb(0x8E5CE0));
        // A soft lid line over it.
        cairo_new_path(cr);
        // Angles run clockwise on screen, so this is the arc over the top. Its highest point is
        // 0.02 - 0.34 = -0.32, just above the eye's upper edge at -0.29.
        cairo_arc(cr, 0, 0.02, 0.34, M_PI * 1.22, M_PI * 1.78);
        StrokeLine(cr, kInk.WithAlpha(0.5), 0.03);
      }
      cairo_restore(cr);
      return;
    }
    const Color frame = Color::Rgb(0xE8474F);
    for (int side : {-1, 1}) {
      if (!PushDecal(cr, pose, side * kEyeLon, kEyeLat)) continue;
      switch (variant) {
        case 2:
          if (pose.happy) {
            HappyArc(cr, 0.15, 0.04);
          } else {
            IrisEye(cr, 0.18, 0.21, 0.13, Color::Rgb(0x2FB3A4));
          }
          // Lashes on the outer side.
          for (int k = 0; k < 3; ++k) {
            // The angle -M_PI / 2 points straight up, and side tilts the lashes away from the
            // nose. For the right eye they lean 0.55, 0.87 and 1.19 radians to the right.
            double a = -M_PI / 2 + side * (0.55 + 0.32 * k);
            // The open radii repeat those given to IrisEye, so the lashes start on the eye's rim.
            // The happy values follow the flatter closed arc instead.
            double ry = pose.happy ? 0.11 : 0.21;
            double rx = pose.happy ? 0.15 : 0.18;
            double y0 = pose.happy ? -0.04 : 0;
            cairo_new_path(cr);
            cairo_move_to(cr, rx * std::cos(a), y0 + ry * std::sin(a));
            cairo_line_to(cr, 1.45 * rx * std::cos(a), y0 + 1.3 * ry * std::sin(a));
            StrokeLine(cr, kInk, 0.035);
          }
          break;
        case 4:
          if (pose.happy) {
            HappyArc(cr, 0.1, 0.03);
          } else {
            EyeDots(cr, 0.09, 0.1, kInk);
          }
          cairo_new_path(cr);
          art::Circle(cr, 0, 0, 0.2);
          art::SetColor(cr, Color::Rgb(0xCFF2FF, 0.28));
          // The lens is tinted over the eye, and its circle is kept so the rim can be stroked
          // along the same path.
          cairo_fill_preserve(cr);
          StrokeLine(cr, frame, 0.05);
          cairo_new_path(cr);
          cairo_arc(cr, 0, 0, 0.145, M_PI * 1.1, M_PI * 1.45);
          StrokeLine(cr, kWhite.WithAlpha(0.8), 0.025);
          break;
        // Any variant without a case of its own, not only 1, gets the plain dot eyes.
        default:
          if (pose.happy) {
            HappyArc(cr, 0.15, 0.04);
          } else {
            EyeDots(cr, 0.155, 0.2, kInk);
          }
          break;
      }
      cairo_restore(cr);
    }
    // Bridge and arms follow the body's surface and are projected point by point, so they must be
    // drawn after the eye decals are restored. They start 0.2 from the eye's longitude, the same
    // figure as the lens radius.
    if (variant == 4) {
      SurfaceLine(cr, pose, -kEyeLon + 0.2, kEyeLon - 0.2, kEyeLat + 0.03, frame, 0.045);
      SurfaceLine(cr, pose, kEyeLon + 0.2, 1.45, kEyeLat + 0.02, frame, 0.04);
      SurfaceLine(cr, pose, -kEyeLon - 0.2, -1.45, kEyeLat + 0.02, frame, 0.04);
    }
  });
}

// ------------------------------------------------------------------------------------- noses

void DrawNose(cairo_t* cr, int variant, const Pose& pose) {
  Vec3 dir = SurfaceDir(0, kNoseLat);
  switch (variant) {
    case 2: {
      // A little beak.
      Vec3 base = dir * 0.97;
      Vec3 tip = SurfaceDir(0, kNoseLat - 0.06) * 1.36;
      Vec3 a{1, 0, 0};
      Vec3 b = dir.Cross(a);
      Vec3 tipWorld = pose.World(tip);
      // The beak is dropped only if its root faces away and its tip is covered too. With the root
      // turned away but the tip still sticking out past the body, it is drawn behind.
      bool behind = Facing(pose, 0, kNoseLat) < 0 && HiddenByBody(pose, tipWorld, -0.1);
      DrawMaybeBehind(cr, pose, Facing(pose, 0, kNoseLat) < 0, [&] {
        if (behind) return;
        cairo_new_path(cr);
        ConePath(cr, pose, base, a, b, 0.15, tip);
        FillShaded(cr, Color::Rgb(0xFFA53A), 0.045);
        // The split of the beak, from its tip back along its sides.
        Pt t = Screen(tipWorld);
        cairo_new_path(cr);
        Pt l = Screen(pose.World(base + a * 0.15 + b * -0.02));
        Pt r = Screen(pose.World(base + a * -0.15 + b * -0.02));
        cairo_move_to(cr, l.x, l.y);
        cairo_line_to(cr, t.x, t.y);
        cairo_line_to(cr, r.x, r.y);
        StrokeLine(cr, Color::Rgb(0xB25E12, 0.8), 0.03);
      });
      break;
    }
    case 3: {
      // A kitty nose with whiskers.
      double f = Facing(pose, 0, kNoseLat);
      for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
          double lat = kNoseLat - 0.12 + 0.07 * (k - 1) * 0.6;
          double lon = side * 0.42;
          Vec3 start = SurfaceDir(lon, lat) * 1.01;
          Vec3 end = start + Vec3{side * 0.46, 0.1 * (1 - k), 0.14};
          // Each whisker is judged by its own root, so in a side view those on the far cheek go
          // behind the body while the near ones stay in front.
          bool hidden = Facing(pose, lon, lat) < 0;
          DrawMaybeBehind(cr, pose, hidden, [&] {
            Pt a = Screen(pose.World(start));
            Pt b = Screen(pose.World(end));
            cairo_new_path(cr);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, Lerp(a, b, 0.4).x, Lerp(a, b, 0.4).y - 0.03, Lerp(a, b, 0.8).x,
                           Lerp(a, b, 0.8).y - 0.02, b.x, b.y);
            StrokeLine(cr, Color::Rgb(0x4A3A55, 0.85), 0.028);
          });
        }
      }
      // The facing test comes first, so PushDecal is not called, and nothing needs restoring, when
      // the nose is edge-on or turned away.
      if (f > 0.02 && PushDecal(cr, pose, 0, kNoseLat)) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.1, -0.05);
        cairo_curve_to(cr, -0.1, -0.1, 0.1, -0.1, 0.1, -0.05);
        cairo_curve_to(cr, 0.1, 0.0, 0.03, 0.06, 0.0, 0.07);
        cairo_curve_to(cr, -0.03, 0.06, -0.1, 0.0, -0.1, -0.05);
        cairo_close_path(cr);
        FillShaded(cr, Color::Rgb(0xF0708F), 0.035);
        cairo_restore(cr);
      }
      break;
    }
    default: {
      // A round shiny button.
      Vec3 c = pose.World(dir * 1.06);
      bool hidden = HiddenByBody(pose, c, 0.0);
      DrawMaybeBehind(cr, pose, hidden,
                      [&] { Ball(cr, Screen(c), 0.11, Color::Rgb(0xFF7FA2), 0.04); });
      break;
    }
  }
}

// The save and restore keep a part's transforms, clips, dashes and colours from leaking into the
// next one. The variant is passed on unchecked; each drawing function settles unknown numbers
// itself.
void DrawPart(cairo_t* cr, Part part, int variant, const Pose& pose) {
  cairo_save(cr);
  switch (part) {
    case Part::Body:
      DrawBody(cr, variant, pose);
      break;
    case Part::Eyes:
      DrawEyes(cr, variant, pose);
      break;
    case Part::Top:
      DrawTop(cr, variant, pose);
      break;
    case Part::Side:
      DrawSide(cr, variant, pose);
      break;
    case Part::Nose:
      DrawNose(cr, variant, pose);
      break;
  }
  cairo_restore(cr);
}

}  // namespace creatures
