// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen tops: hats, ears, horns and other things on the crown of the head. Each is built
// in creature space around the head (a ball of radius 1 at the origin), so it turns, squashes and
// leans with the body of any variant.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art-creatures/Parts.h"

namespace creatures {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::Rgb(0xFFC83D);

// Brings an angle into the range from -pi up to but not including pi by taking off whole turns:
// 3.5 pi loses two turns and becomes -pi/2, while pi itself becomes -pi.
double Wrap(double a) {
  return a - 2 * M_PI * std::floor((a + M_PI) / (2 * M_PI));
}

// A frame on the head for flat things that stand up from it (ears, bows, flowers): u along the
// head's horizontal tangent at (lon, lat), v up and a little out.
struct HeadFrame {
  // All four are in creature space, before the pose turns or squashes them. The picture's negative
  // y runs along v, because PushFrame flips that axis for the screen.
  Vec3 origin, u, v, front;
};

// A tilt of 0 makes v point straight up and 1 makes it follow the surface normal. The origin lies
// sink below the unit ball's surface, so a negative sink lifts it clear. u and v stay at right
// angles for each lon, since u is level and also perpendicular to the normal.
HeadFrame StandingFrame(double lon, double lat, double tilt, double sink = 0.04) {
  Vec3 n = SurfaceDir(lon, lat);
  Vec3 u{std::cos(lon), 0, -std::sin(lon)};
  Vec3 v = (Vec3{0, 1, 0} * (1 - tilt) + n * tilt).Normalized();
  Vec3 front = u.Cross(v);
  // Past a quarter turn of lon the cross product points to the creature's back, so it is flipped
  // to keep front on the face side of the head.
  if (front.z < 0) front = front * -1;
  return {n * (1 - sink), u, v, front};
}

// Leaves a cairo_save open through PushFrame, so each caller must end with one cairo_restore. The
// origin goes through World and follows squash and lift, but the axes are only turned, so the
// picture keeps its own proportions. minOpen limits how thin the picture gets when it is seen edge
// on.
void Push(cairo_t* cr, const Pose& pose, const HeadFrame& f, double minOpen = 0.35) {
  PushFrame(cr, pose.World(f.origin), pose.Turn(f.u), pose.Turn(f.v), minOpen);
}

// The frame's picture is seen from the front (true) or from behind.
bool FrontSeen(const Pose& pose, const HeadFrame& f) {
  return Faces(pose, f.front) >= 0;
}

// Compares the point with the body's front surface on the same viewing line. A point inside the
// body therefore counts as hidden from every side, which is why Ear, Horns and UnicornHorn test a
// place raised clear of their sunken base. A point outside the body's outline is not hidden.
bool BaseHidden(const Pose& pose, const Vec3& creature) {
  return HiddenByBody(pose, pose.World(creature), 0.0);
}

// Draws both members of a pair (side -1 and +1), the farther first.
template <typename Fn>
void Pair(const Pose& pose, double lon, double lat, Fn draw) {
  int sides[2] = {-1, 1};
  double d0 = Depth(SurfacePoint(pose, -lon, lat)), d1 = Depth(SurfacePoint(pose, lon, lat));
  // A greater depth is nearer the viewer. If side -1 is the nearer one, it moves to second place
  // and paints over the other.
  if (d0 > d1) std::swap(sides[0], sides[1]);
  for (int s : sides) draw(s);
}

// ----------------------------------------------------------------------------------- 1 sprout

void Sprout(cairo_t* cr, const Pose& pose) {
  const Color leaf = Color::Rgb(0x6DCB5A);
  // The stem starts just inside the ball, so its rounded end leaves no gap at the scalp.
  Pt base = See(pose, {0, 0.98, 0});
  Pt top = See(pose, {0.03, 1.34, 0});
  cairo_new_path(cr);
  cairo_move_to(cr, base.x, base.y);
  cairo_curve_to(cr, base.x - 0.05, Lerp(base, top, 0.4).y, top.x + 0.05, Lerp(base, top, 0.7).y,
                 top.x, top.y);
  StrokeLine(cr, Color::Rgb(0x3E9A43), 0.075);
  Vec3 tips[2] = {{-0.42, 1.56, 0.06}, {0.42, 1.6, -0.04}};
  // The nearer leaf has to come last to overlap the other, and which one that is changes as the
  // creature turns.
  std::sort(std::begin(tips), std::end(tips), [&](const Vec3& a, const Vec3& b) {
    return Depth(pose.World(a)) < Depth(pose.World(b));
  });
  for (const Vec3& t : tips) {
    Pt tip = See(pose, t);
    // LeafPath bends towards a normal that depends on the leaf's direction, so the sign differs by
    // side. In the front view the left leaf's normal points up the screen and the right one's
    // down, and with +0.06 and -0.06 both leaves arch upwards.
    double bend = (t.x < 0 ? 1 : -1) * 0.06;
    cairo_new_path(cr);
    LeafPath(cr, top, tip, 0.2, bend);
    FillShaded(cr, leaf, 0.045);
    cairo_new_path(cr);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, Lerp(top, tip, 0.8).x, Lerp(top, tip, 0.8).y);
    StrokeLine(cr, leaf.Darker(0.3).WithAlpha(0.7), 0.025);
  }
}

// --------------------------------------------------------------------------------- 2 antennae

void Antennae(cairo_t* cr, const Pose& pose) {
  Pair(pose, 0.42, 1.02, [&](int s) {
    Vec3 base = SurfaceDir(s * 0.42, 1.02) * 0.97;
    Vec3 tip{s * 0.62, 1.7, 0.04};
    DrawMaybeBehind(cr, pose, BaseHidden(pose, base), [&] {
      Pt a = See(pose, base), b = See(pose, tip);
      Pt mid = See(pose, {s * 0.3, 1.5, 0.02});
      cairo_new_path(cr);
      cairo_move_to(cr, a.x, a.y);
      // Using one point for both controls pulls the curve hard towards it, which gives the feeler
      // its bent elbow.
      cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, b.x, b.y);
      StrokeLine(cr, Color::Rgb(0x5B4A8A), 0.085);
      // The first stroke used up the path, so it is built again. The thinner, lighter line on top
      // leaves about 0.022 of the dark one showing along each side as an outline.
      cairo_new_path(cr);
      cairo_move_to(cr, a.x, a.y);
      cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, b.x, b.y);
      StrokeLine(cr, Color::Rgb(0x8A78C4), 0.04);
      Ball(cr, b, 0.15, Color::Rgb(0xFF74B4));
    });
  });
}

// -------------------------------------------------------------------------------- 3 party hat

void PartyHat(cairo_t* cr, const Pose& pose) {
  const Color cone = Color::Rgb(0x5EC8F0);
  const double h0 = 0.84, r0 = 0.46, h1 = 1.88;
  Vec3 tip{0.05, h1, -0.02};
  cairo_new_path(cr);
  ConePath(cr, pose, {0, h0, 0}, {1, 0, 0}, {0, 0, 1}, r0, tip);
  cairo_save(cr);
  // The clip keeps the dots inside the cone. The outline waits until after the restore, because
  // this clip would cut off the outer half of its stroke.
  cairo_clip_preserve(cr);
  FillShaded(cr, cone, 0);
  // Dots that turn with the hat.
  static const double kDots[][2] = {{0.0, 0.18}, {1.25, 0.22}, {2.5, 0.16}, {3.75, 0.2},
                                    {5.0, 0.2},  {0.6, 0.5},   {1.9, 0.52}, {3.2, 0.5},
                                    {4.4, 0.54}, {5.6, 0.5},   {1.2, 0.76}, {3.7, 0.78}};
  for (const auto& d : kDots) {
    double a = d[0], t = d[1];
    // At share t of the height the cone has narrowed and its axis has moved towards the off-centre
    // tip. For t = 0.5 the radius is 0.23, the height 1.36 and the axis x 0.025.
    double r = r0 * (1 - t);
    Vec3 p{r * std::sin(a) + tip.x * t, h0 + (h1 - h0) * t, r * std::cos(a) + tip.z * t};
    // The 0.4 tips the outward direction upwards, as the cone's side leans in: its true slope is
    // 0.46 / 1.04, or about 0.44.
    double f = Faces(pose, {std::sin(a), 0.4, std::cos(a)});
    if (f < 0.08) continue;
    Pt c = See(pose, p);
    double size = 0.075 * (1 - 0.5 * t);
    cairo_new_path(cr);
    // Only the width shrinks as a dot turns away, so dots narrow towards the cone's edge. At f =
    // 0.25 a dot is half as wide as it is high.
    art::Ellipse(cr, c.x, c.y, size * std::sqrt(f), size);
    art::SetColor(cr, Color::Rgb(0xFFE45A));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  ConePath(cr, pose, {0, h0, 0}, {1, 0, 0}, {0, 0, 1}, r0, tip);
  StrokeLine(cr, cone.Darker(0.5), 0.05);
  // A fluffy trim round the bottom.
  for (int i = 0; i < 14; ++i) {
    double a = 2 * M_PI * i / 14;
    // The limit is a little below zero, so that puffs just past the edge are still drawn and the
    // trim reaches the outline of the hat.
    if (Faces(pose, {std::sin(a), 0, std::cos(a)}) < -0.05) continue;
    Pt c = See(pose, {r0 * std::sin(a), h0 + 0.02, r0 * std::cos(a)});
    cairo_new_path(cr);
    art::Circle(cr, c.x, c.y, 0.085);
    FillShaded(cr, kWhite, 0.03);
  }
  Ball(cr, See(pose, tip), 0.14, Color::Rgb(0xFF6FA8));
}

// ---------------------------------------------------------------------------------- 4 top hat

void TopHat(cairo_t* cr, const Pose& pose) {
  // The hat is painted from the bottom up, each piece covering the hidden edge of the one before.
  // Everything except the flower is round about the vertical axis, so only the flower has to be
  // tested against the creature's turn.
  const Color felt = Color::Rgb(0x4B3A6E);
  const double h0 = 0.76, h1 = 1.62, r = 0.5;
  // The brim, with its thickness.
  cairo_new_path(cr);
  UprightPath(cr, pose, h0 - 0.05, 0.8, h0, 0.8);
  FillFlat(cr, felt.Darker(0.3), 0.04);
  cairo_new_path(cr);
  RingPath(cr, pose, h0, 0.8);
  FillShaded(cr, felt.Lighter(0.08), 0.04);
  cairo_new_path(cr);
  UprightPath(cr, pose, h0, r, h1, r * 1.06);
  FillShaded(cr, felt, 0.05);
  cairo_new_path(cr);
  // The front version of the path has both edges follow the near half of their rims, so the band
  // curves round the tube. UprightPath would take the far half for the top edge. The radii are
  // slightly over the tube's to keep the band on its outside.
  UprightFrontPath(cr, pose, h0 + 0.05, r * 1.005, h0 + 0.22, r * 1.015);
  FillShaded(cr, Color::Rgb(0xFF5C7C), 0.035);
  cairo_new_path(cr);
  // The camera looks down, so the lid is visible and must come after the tube, whose upper edge it
  // covers.
  RingPath(cr, pose, h1, r * 1.06);
  FillFlat(cr, felt.Lighter(0.18), 0.045);
  // A small flower tucked in the band, on one side of the hat.
  double a = 0.75;
  if (Faces(pose, {std::sin(a), 0, std::cos(a)}) > 0.05) {
    Pt c = See(pose, {r * std::sin(a) * 1.04, h0 + 0.15, r * std::cos(a) * 1.04});
    for (int i = 0; i < 5; ++i) {
      double t = 2 * M_PI * i / 5;
      cairo_new_path(cr);
      art::Circle(cr, c.x + 0.07 * std::cos(t), c.y + 0.07 * std::sin(t), 0.055);
      FillFlat(cr, kWhite, 0.02);
    }
    Ball(cr, c, 0.045, Color::Rgb(0xFFD23F), 0.015);
  }
}

// ----------------------------------------------------------------------------------- 5 beanie

void Beanie(cairo_t* cr, const Pose& pose) {
  const Color wool = Color::Rgb(0xF25A5C);
  const double shell = 1.08;
  cairo_new_path(cr);
  // CapOutline folds the far part of the rim onto the edge of the shell, so one closed path covers
  // the whole visible dome. It adds no path and returns false when no rim point faces the viewer.
  if (CapOutline(cr, pose, 0.66, shell)) FillShaded(cr, wool, 0.05);
  // Knitted ribs.
  for (int k = 0; k < 12; ++k) {
    double lon = 2 * M_PI * k / 12;
    cairo_new_path(cr);
    // Tells whether the rib has a point to continue from. A hidden point clears it, so the next
    // visible one starts a new piece instead of drawing a line across the gap.
    bool open = false;
    for (int i = 0; i <= 8; ++i) {
      // Ribs begin at latitude 0.78, just under the cuff's upper edge at 0.8, so their lower ends
      // are covered when the cuff is painted.
      double lat = 0.78 + (1.45 - 0.78) * i / 8;
      if (Facing(pose, lon, lat) < 0.05) {
        open = false;
        continue;
      }
      // SurfacePoint wants the distance beyond the unit ball, hence shell - 1, whereas CapOutline
      // takes the full radius.
      Pt p = Screen(SurfacePoint(pose, lon, lat, shell - 1));
      if (open) {
        cairo_line_to(cr, p.x, p.y);
      } else {
        cairo_move_to(cr, p.x, p.y);
        open = true;
      }
    }
    StrokeLine(cr, wool.Darker(0.25).WithAlpha(0.55), 0.03);
  }
  // The turned-up cuff.
  cairo_new_path(cr);
  double cuff = shell + 0.04;
  // Turns two latitudes on the cuff's sphere into the heights and radii the path needs: 0.56 gives
  // height 0.59 and radius 0.95, and 0.8 gives 0.80 and 0.78. The cap's rim at 0.66 falls between
  // them and stays covered.
  UprightFrontPath(cr, pose, cuff * std::sin(0.56), cuff * std::cos(0.56), cuff * std::sin(0.8),
                   cuff * std::cos(0.8));
  FillShaded(cr, Color::Rgb(0xFFF1DA), 0.045);
  Ball(cr, See(pose, {0, shell + 0.2, 0}), 0.22, Color::Rgb(0xFFF1DA));
}

// ------------------------------------------------------------------------------------ 6 crown

void Crown(cairo_t* cr, const Pose& pose) {
  const double r = 0.56, h0 = 0.84, hBand = 1.04, hPeak = 1.38;
  const int peaks = 5;
  auto top = [&](double a) {
    // Position between one peak and the next as a fraction from 0 to 1. Taking off the floor makes
    // it work for negative angles too, which the yaw-based halves can pass in.
    double f = a / (2 * M_PI / peaks);
    f -= std::floor(f);
    double d = std::abs(f - 0.5) * 2;  // 1 at a peak, 0 between
    // The power makes the valleys wide and the peaks slender. With d = 0.5 the edge is at about
    // 1.15, below the midpoint of 1.21.
    return hBand + (hPeak - hBand) * std::pow(d, 1.6);
  };
  // A creature angle equal to this yaw points at the viewer, so the near half of the band is a
  // quarter turn to either side of it. lookYaw is used because Turn rotates by that angle and not
  // by the walking direction.
  double yaw = pose.lookYaw * M_PI / 180;
  // One half of the band between creature angles a0 and a1 (seen from the front or the back).
  auto half = [&](double a0, double a1) {
    const int n = 40;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
      double a = a0 + (a1 - a0) * i / n;
      Pt p = See(pose, {r * std::sin(a), h0, r * std::cos(a)});
      if (i == 0) {
        cairo_move_to(cr, p.x, p.y);
      } else {
        cairo_line_to(cr, p.x, p.y);
      }
    }
    // The top edge is walked backwards so that the outline closes as a band and does not cross
    // itself.
    for (int i = n; i >= 0; --i) {
      double a = a0 + (a1 - a0) * i / n;
      Pt p = See(pose, {r * std::sin(a), top(a), r * std::cos(a)});
      cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  };
  // Called for every peak in two passes: far pearls before the band, so it covers them, and near
  // pearls after everything else. The front flag picks the pass, and a pearl belongs to exactly
  // one of them.
  auto pearl = [&](int k, bool front) {
    double a = 2 * M_PI * k / peaks;
    bool isFront = std::cos(Wrap(a - yaw)) >= 0;
    if (isFront != front) return;
    Ball(cr, See(pose, {r * std::sin(a), hPeak + 0.04, r * std::cos(a)}), 0.065,
         Color::Rgb(0xFFF6E0), 0.025);
  };
  for (int k = 0; k < peaks; ++k) pearl(k, false);
  // The inside of the far half shows over the top of the near half.
  half(yaw + M_PI / 2, yaw + 3 * M_PI / 2);
  FillFlat(cr, Color::Rgb(0xD9961C), 0.04);
  half(yaw - M_PI / 2, yaw + M_PI / 2);
  FillShaded(cr, kGold, 0.045);
  // A rim along the bottom and gems on the near peaks.
  cairo_new_path(cr);
  for (int i = 0; i <= 30; ++i) {
    double a = yaw - M_PI / 2 + M_PI * i / 30;
    Pt p = See(pose, {r * 1.01 * std::sin(a), h0 + 0.05, r * 1.01 * std::cos(a)});
    if (i == 0) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  StrokeLine(cr, Color::Rgb(0xFFE9A0), 0.04);
  // One colour per peak, indexed by the same k, so the table must grow if peaks does.
  static const uint32_t kGems[5] = {0xFF4F6D, 0x4FA8FF, 0x5ED06A, 0xB070FF, 0x4FA8FF};
  for (int k = 0; k < peaks; ++k) {
    double a = 2 * M_PI * k / peaks;
    double f = Faces(pose, {std::sin(a), 0, std::cos(a)});
    if (f < 0.2) continue;
    Pt c = See(pose, {r * std::sin(a) * 1.02, h0 + 0.14, r * std::cos(a) * 1.02});
    cairo_new_path(cr);
    art::Ellipse(cr, c.x, c.y, 0.075 * std::sqrt(f), 0.075);
    FillShaded(cr, Color::Rgb(kGems[k]), 0.025);
  }
  for (int k = 0; k < peaks; ++k) pearl(k, true);
}

// ------------------------------------------------------------------------ 7 cat and 8 bunny ears

void Ear(cairo_t* cr, const Pose& pose, int s, double lon, double lat, bool bunny) {
  // Draws one ear as a flat picture on a standing frame. Bunny ears stand almost upright with a
  // tilt of 0.12, while cat ears lean out more with 0.35. The side s mirrors the position through
  // lon and the shape through the outline points.
  HeadFrame f = StandingFrame(s * lon, lat, bunny ? 0.12 : 0.35);
  DrawMaybeBehind(cr, pose, BaseHidden(pose, f.origin + f.v * 0.08), [&] {
    Push(cr, pose, f);
    bool front = FrontSeen(pose, f);
    Color fur = kWhite;
    Color inner = Color::Rgb(0xFFB0C8);
    cairo_new_path(cr);
    if (bunny) {
      // Long ears; the right one flops over at the tip.
      std::vector<Pt> outline = {{-0.15, 0.05}, {-0.19, -0.45}, {-0.13, -0.9}, {0.0, -1.05},
                                 {0.13, -0.9},  {0.19, -0.45},  {0.15, 0.05}};
      // Only the side at +1 gets the folded outline. Its inner patch below is shorter to match, so
      // the two point lists have to be changed together.
      if (s > 0)
        outline = {{-0.15, 0.05}, {-0.19, -0.4}, {-0.12, -0.72}, {0.1, -0.86}, {0.38, -0.78},
                   {0.36, -0.66}, {0.15, -0.58}, {0.18, -0.3},   {0.15, 0.05}};
      SmoothClosed(cr, outline);
      FillShaded(cr, fur, 0.045);
      // The pink inside belongs to the front of the ear, so from behind only the white shape is
      // painted.
      if (front) {
        cairo_new_path(cr);
        if (s > 0) {
          SmoothClosed(cr, {{-0.07, -0.02},
                            {-0.1, -0.38},
                            {-0.05, -0.62},
                            {0.06, -0.56},
                            {0.08, -0.3},
                            {0.07, -0.02}});
        } else {
          SmoothClosed(cr,
                       {{-0.07, -0.02}, {-0.1, -0.45}, {0.0, -0.88}, {0.1, -0.45}, {0.07, -0.02}});
        }
        FillFlat(cr, inner, 0);
      }
    } else {
      // The tip moves by s * 0.1 along u, which is outwards on both sides, and the inner patch
      // shifts the same way by 0.07.
      std::vector<Pt> outline = {
          {-0.32, 0.06}, {-0.24, -0.3}, {s * 0.1, -0.64}, {0.24, -0.3}, {0.32, 0.06}};
      SmoothClosed(cr, outline);
      FillShaded(cr, fur, 0.045);
      if (front) {
        cairo_new_path(cr);
        SmoothClosed(cr,
                     {{-0.18, 0.0}, {-0.12, -0.24}, {s * 0.07, -0.47}, {0.12, -0.24}, {0.18, 0.0}});
        FillFlat(cr, inner, 0);
      }
    }
    // Closes the save that Push opened.
    cairo_restore(cr);
  });
}

void CatEars(cairo_t* cr, const Pose& pose) {
  // Pair and Ear need the same angles, because Pair decides the drawing order from the depths at
  // those places.
  Pair(pose, 0.62, 0.88, [&](int s) { Ear(cr, pose, s, 0.62, 0.88, false); });
}

void BunnyEars(cairo_t* cr, const Pose& pose) {
  Pair(pose, 0.34, 1.05, [&](int s) { Ear(cr, pose, s, 0.34, 1.05, true); });
}

// ------------------------------------------------------------------------------------ 9 horns

void Horns(cairo_t* cr, const Pose& pose) {
  const Color ivory = Color::Rgb(0xFFEFC8);
  Pair(pose, 0.55, 0.92, [&](int s) {
    Vec3 n = SurfaceDir(s * 0.55, 0.92);
    // The level direction away from the head's axis serves as u. It points the opposite way on the
    // other side, so the single horn shape, curling towards positive x, mirrors itself.
    Vec3 out = Vec3{n.x, 0, n.z}.Normalized();
    HeadFrame f{n * 0.95, out, {0, 1, 0}, {0, 0, 1}};
    DrawMaybeBehind(cr, pose, BaseHidden(pose, f.origin + Vec3{0, 0.1, 0}), [&] {
      Push(cr, pose, f);
      cairo_scale(cr, 1.25, 1.25);
      cairo_new_path(cr);
      // A short horn that curls outwards, with two growth rings.
      cairo_move_to(cr, -0.13, 0.04);
      cairo_curve_to(cr, -0.12, -0.3, 0.1, -0.5, 0.34, -0.52);
      cairo_curve_to(cr, 0.22, -0.38, 0.16, -0.16, 0.14, 0.04);
      cairo_close_path(cr);
      FillShaded(cr, ivory, 0.045);
      // Each ring sits higher and further along the curl as t grows: 0.2 puts its left end at
      // (-0.064, -0.14).
      for (double t : {0.2, 0.42}) {
        cairo_new_path(cr);
        double y = -0.05 - t * 0.55;
        cairo_move_to(cr, -0.12 + t * 0.28, y + 0.02);
        cairo_line_to(cr, 0.14 + t * 0.08, y + 0.08);
        StrokeLine(cr, ivory.Darker(0.3), 0.03);
      }
      cairo_restore(cr);
    });
  });
}

// ----------------------------------------------------------------------------------- 10 flower

void Flower(cairo_t* cr, const Pose& pose) {
  // A flower stuck on the head shows its face to the viewer from wherever it is seen, like a
  // sticker; from behind the head it shows its green back.
  const double lon = 0.5, lat = 1.08;
  Vec3 at = SurfaceDir(lon, lat) * 1.08;
  double facing = Facing(pose, lon, lat);
  // Leaves the latitude out, so the choice depends on which side of the head the flower is on and
  // not on how near the crown it sits.
  bool front = Faces(pose, SurfaceDir(lon, 0)) > -0.2;
  DrawMaybeBehind(cr, pose, BaseHidden(pose, at), [&] {
    Pt c = See(pose, at);
    // This move and the scaling after it are undone by the save and restore inside DrawMaybeBehind
    // or DrawBehind.
    cairo_translate(cr, c.x, c.y);
    // The width stays between 0.91 when facing is 0 and 1.3 when it is 1, so the flower narrows as
    // it turns but never closes up.
    cairo_scale(cr, 1.3 * (0.7 + 0.3 * std::abs(facing)), 1.3 * 0.85);
    for (int i = 0; i < 8; ++i) {
      double t = 2 * M_PI * i / 8 + 0.2;
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_rotate(cr, t);
      art::Ellipse(cr, 0.2, 0, 0.14, 0.075);
      // The points were already placed when they were added, so the petal stays rotated. Restoring
      // before the fill keeps the highlight on the same side of every petal.
      cairo_restore(cr);
      FillShaded(cr, front ? Color::Rgb(0xFFF4FA) : Color::Rgb(0xEADCEB), 0.035);
    }
    cairo_new_path(cr);
    if (front) {
      art::Circle(cr, 0, 0, 0.11);
      FillShaded(cr, Color::Rgb(0xFFC93A), 0.035);
      for (int i = 0; i < 6; ++i) {
        double t = 2 * M_PI * i / 6;
        cairo_new_path(cr);
        art::Circle(cr, 0.055 * std::cos(t), 0.055 * std::sin(t), 0.014);
        art::SetColor(cr, Color::Rgb(0xE08A1A));
        cairo_fill(cr);
      }
    } else {
      for (int i = 0; i < 5; ++i) {
        double t = 2 * M_PI * i / 5;
        cairo_new_path(cr);
        LeafPath(cr, {0, 0}, {0.16 * std::cos(t), 0.16 * std::sin(t)}, 0.09, 0);
        FillFlat(cr, Color::Rgb(0x69C05A), 0.025);
      }
    }
  });
}

// -------------------------------------------------------------------------------------- 11 bow

void Bow(cairo_t* cr, const Pose& pose) {
  const Color ribbon = Color::Rgb(0xFF6FA6);
  // The negative sink puts the origin at 1.02, outside the ball, so BaseHidden can test it
  // directly.
  HeadFrame f = StandingFrame(0.3, 1.12, 0.45, -0.02);
  DrawMaybeBehind(cr, pose, BaseHidden(pose, f.origin), [&] {
    Push(cr, pose, f);
    cairo_scale(cr, 1.3, 1.3);
    bool front = FrontSeen(pose, f);
    Color c = front ? ribbon : ribbon.Darker(0.12);
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -0.16);
      // Each loop leaves the middle at (0, -0.16) and comes back to it, and s mirrors it. The knot
      // is painted last to cover the place where they meet.
      cairo_curve_to(cr, s * 0.18, -0.42, s * 0.42, -0.38, s * 0.4, -0.16);
      cairo_curve_to(cr, s * 0.38, 0.04, s * 0.18, 0.04, 0, -0.16);
      cairo_close_path(cr);
      FillShaded(cr, c, 0.045);
      // The ribbon's tails.
      cairo_new_path(cr);
      cairo_move_to(cr, s * 0.02, -0.14);
      cairo_line_to(cr, s * 0.2, 0.12);
      cairo_line_to(cr, s * 0.13, 0.1);
      cairo_line_to(cr, s * 0.08, 0.16);
      cairo_close_path(cr);
      FillShaded(cr, c.Darker(0.05), 0.035);
      if (front) {
        for (const Pt& d : {Pt{0.24, -0.26}, Pt{0.31, -0.12}, Pt{0.15, -0.18}}) {
          cairo_new_path(cr);
          art::Circle(cr, s * d.x, d.y, 0.028);
          art::SetColor(cr, kWhite.WithAlpha(0.9));
          cairo_fill(cr);
        }
      }
    }
    cairo_new_path(cr);
    art::Ellipse(cr, 0, -0.16, 0.08, 0.09);
    FillShaded(cr, c.Lighter(0.1), 0.04);
    cairo_restore(cr);
  });
}

// -------------------------------------------------------------------------------------- 12 cap

void Cap(cairo_t* cr, const Pose& pose) {
  const Color cloth = Color::Rgb(0x4B9EF0);
  const double shell = 1.07, rimLat = 0.6;
  // The visor: from the cap's rim out to the front, drooping a little.
  auto visor = [&] {
    const int n = 20;
    std::vector<Pt> pts;
    const double span = 1.0;
    for (int i = 0; i <= n; ++i) {
      double lon = -span + 2 * span * i / n;
      // The inner edge follows the shell slightly below the cap's rim, so the cap and visor
      // overlap without a gap.
      pts.push_back(Screen(SurfacePoint(pose, lon, rimLat - 0.02, shell - 1)));
    }
    for (int i = n; i >= 0; --i) {
      double lon = -span + 2 * span * i / n;
      Vec3 rim = SurfaceDir(lon, rimLat - 0.02) * shell;
      // The reach is 0.55 at the front, about 0.39 at lon 0.5 and zero at both ends, so the outer
      // edge runs back into the rim at the corners.
      double reach = 0.55 * std::cos(lon / span * M_PI / 2);
      Vec3 out = Vec3{std::sin(lon), -0.32, std::cos(lon)} * reach;
      pts.push_back(See(pose, rim + out));
    }
    cairo_new_path(cr);
    PolyPath(cr, pts);
    FillShaded(cr, cloth.Darker(0.08), 0.045);
  };
  // Decides the order as well as the clipping. A visor facing away is painted first, outside the
  // body's outline, and the cap then covers its root. Otherwise it goes on top of the cap.
  bool visorInFront = Faces(pose, {0, 0, 1}) > -0.1;
  if (!visorInFront) DrawBehind(cr, pose, visor);
  cairo_new_path(cr);
  if (CapOutline(cr, pose, rimLat, shell)) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillShaded(cr, cloth, 0);
    // A white front panel and the seams.
    cairo_new_path(cr);
    // The patch is bounded in creature angles, so it slides round with the head, and cells facing
    // away are dropped. False means nothing of it is visible.
    if (SurfacePatch(cr, pose, -0.45, 0.45, rimLat, 1.35, shell)) {
      art::SetColor(cr, Color::Rgb(0xFFFFFF, 0.92));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    CapOutline(cr, pose, rimLat, shell);
    StrokeLine(cr, cloth.Darker(0.5), 0.05);
  }
  if (visorInFront) visor();
  Ball(cr, See(pose, {0, shell + 0.02, 0}), 0.08, cloth.Darker(0.1), 0.03);
}

// ------------------------------------------------------------------------------- 13 spiky hair

void SpikyHair(cairo_t* cr, const Pose& pose) {
  // A fan of spikes over the crown, a few more at the back.
  struct Spike {
    Vec3 base, tip;
    double depth, height;
  };
  // Each row holds longitude, latitude and length beyond the ball, all in creature space.
  static const double kSpikes[][3] = {
      {-0.66, 0.95, 0.3}, {-0.33, 1.13, 0.4},       {0.0, 1.27, 0.48},        {0.33, 1.13, 0.4},
      {0.66, 0.95, 0.3},  {M_PI - 0.5, 1.02, 0.34}, {M_PI + 0.5, 1.02, 0.34}, {M_PI, 0.8, 0.3},
  };
  std::vector<Spike> spikes;
  for (const auto& k : kSpikes) {
    Vec3 d = SurfaceDir(k[0], k[1]);
    Vec3 tip = d * (1 + k[2]) + Vec3{0, 0.08, 0};
    spikes.push_back({d * 0.95, tip, Depth(pose.World(tip)), k[2]});
  }
  // Farther tips come first so that nearer spikes overlap them.
  std::sort(spikes.begin(), spikes.end(),
            [](const Spike& a, const Spike& b) { return a.depth < b.depth; });
  for (const Spike& s : spikes) {
    Vec3 d = s.base.Normalized();
    Vec3 a = Vec3{0, 1, 0}.Cross(d);
    // The cross product with straight up vanishes at the pole, where any level axis will do.
    // Together a and b span the spike's round base.
    a = a.Length() < 1e-6 ? Vec3{1, 0, 0} : a.Normalized();
    Vec3 b = d.Cross(a);
    // The tip is tested because the base, at 0.95, is inside the body and would count as hidden
    // from every side.
    DrawMaybeBehind(cr, pose, BaseHidden(pose, s.tip), [&] {
      cairo_new_path(cr);
      ConePath(cr, pose, s.base, a, b, 0.17, s.tip);
      // The blend follows the spike's length: 0.3 gives 0, 0.4 gives about 0.56 and 0.48 gives 1.
      // Lengths outside 0.3 to 0.48 would take the weight out of the range 0 to 1.
      Color c = Color::Rgb(0xFF5E5B).Mix(Color::Rgb(0xFF9A3C), (s.height - 0.3) / 0.18);
      FillShaded(cr, c, 0.045);
    });
  }
}

// ------------------------------------------------------------------------------ 14 mushroom cap

void Mushroom(cairo_t* cr, const Pose& pose) {
  const Color red = Color::Rgb(0xF0504E);
  const double shell = 1.22, rimLat = 0.58;
  // The pale gills peek out under the rim.
  cairo_new_path(cr);
  // The gills need the rim as a radius and a height, here about 1.02 and 0.67, so they follow if
  // the shell or the rim's latitude changes.
  double rimR = shell * std::cos(rimLat), rimH = shell * std::sin(rimLat);
  UprightPath(cr, pose, rimH - 0.07, rimR * 0.96, rimH, rimR);
  FillFlat(cr, Color::Rgb(0xFFEBD0), 0.04);
  cairo_new_path(cr);
  if (CapOutline(cr, pose, rimLat, shell)) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillShaded(cr, red, 0);
    static const double kSpots[][3] = {{0, 0.85, 0.17},   {1.2, 0.8, 0.15},  {2.4, 0.9, 0.16},
                                       {3.6, 0.8, 0.15},  {4.9, 0.85, 0.16}, {0.6, 1.3, 0.13},
                                       {2.9, 1.35, 0.12}, {-0.7, 0.72, 0.1}};
    cairo_new_path(cr);
    // The spots collect in one path and are filled together. Each gives longitude, latitude and
    // angular radius, and the parts that face away are left out.
    for (const auto& s : kSpots) SurfaceSpot(cr, pose, s[0], s[1], s[2], 1, shell);
    art::SetColor(cr, Color::Rgb(0xFFF8EE));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    CapOutline(cr, pose, rimLat, shell);
    StrokeLine(cr, red.Darker(0.5), 0.05);
  }
}

// -------------------------------------------------------------------------- 15 propeller beanie

void Propeller(cairo_t* cr, const Pose& pose) {
  const double shell = 1.07, rimLat = 0.66;
  static const uint32_t kSegments[4] = {0xFF5A5F, 0xFFD23F, 0x4FA8FF, 0x5ED06A};
  cairo_new_path(cr);
  if (CapOutline(cr, pose, rimLat, shell)) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (int k = 0; k < 4; ++k) {
      cairo_new_path(cr);
      // Starting an eighth of a turn back centres the first colour on the creature's front.
      double lon0 = -M_PI / 4 + k * M_PI / 2;
      // The segments reach 0.1 below the rim, and the clip trims them to a clean edge there.
      if (SurfacePatch(cr, pose, lon0, lon0 + M_PI / 2, rimLat - 0.1, M_PI / 2, shell)) {
        art::SetColor(cr, Color::Rgb(kSegments[k]));
        cairo_fill(cr);
      }
    }
    // Filling the segments used up the path, so the outline is laid again. Shading the whole cap
    // at once gives one highlight across all four colours.
    cairo_new_path(cr);
    CapOutline(cr, pose, rimLat, shell);
    ShadeOnly(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    CapOutline(cr, pose, rimLat, shell);
    StrokeLine(cr, Color::Rgb(0x5A3A6A), 0.05);
  }
  Pt hub = See(pose, {0, shell + 0.24, 0});
  Pt foot = See(pose, {0, shell - 0.02, 0});
  cairo_new_path(cr);
  cairo_move_to(cr, foot.x, foot.y);
  cairo_line_to(cr, hub.x, hub.y);
  StrokeLine(cr, Color::Rgb(0x6A6A80), 0.07);
  // The blades turn from frame to frame (and rest when the creature does).
  double a = pose.spin;
  for (int s : {-1, 1}) {
    Pt tip = See(pose, {s * 0.62 * std::cos(a), shell + 0.27, s * 0.62 * std::sin(a)});
    cairo_new_path(cr);
    LeafPath(cr, hub, tip, 0.17, 0.03);
    FillShaded(cr, Color::Rgb(0xFFD23F), 0.04);
  }
  Ball(cr, hub, 0.07, Color::Rgb(0xFF5A5F), 0.03);
}

// ---------------------------------------------------------------------------- 16 unicorn horn

void UnicornHorn(cairo_t* cr, const Pose& pose) {
  const double lat = 0.98;
  Vec3 d = SurfaceDir(0, lat);
  Vec3 base = d * 0.97;
  // The tip goes up and forward from the base and not along the surface normal, so the horn rises
  // more steeply than the forehead it stands on.
  Vec3 tip = base + Vec3{0, 0.68, 0.2};
  Vec3 a{1, 0, 0};
  // d has no x part at longitude 0, so a is already at right angles to it and the two axes span
  // the base circle.
  Vec3 b = d.Cross(a);
  const double r = 0.17;
  DrawMaybeBehind(cr, pose, BaseHidden(pose, base + Vec3{0, 0.15, 0}), [&] {
    cairo_new_path(cr);
    ConePath(cr, pose, base, a, b, r, tip);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillShaded(cr, Color::Rgb(0xFFE9A6), 0);
    // The spiral, where it faces the viewer.
    for (int k = 0; k < 2; ++k) {
      cairo_new_path(cr);
      bool open = false;
      for (int i = 0; i <= 60; ++i) {
        double t = i / 60.0;
        // Each strand makes two and a half turns from base to tip, and the second starts half a
        // turn after the first, so the stripes alternate.
        double ang = 5 * M_PI * t + k * M_PI;
        Vec3 radial = a * std::cos(ang) + b * std::sin(ang);
        // Slides along the axis while the radius shrinks to nothing, which keeps the strand on the
        // cone's surface and ends it at the tip.
        Vec3 p = base + (tip - base) * t + radial * (r * (1 - t));
        if (Faces(pose, radial) < 0) {
          open = false;
          continue;
        }
        Pt s = See(pose, p);
        if (open) {
          cairo_line_to(cr, s.x, s.y);
        } else {
          cairo_move_to(cr, s.x, s.y);
          open = true;
        }
      }
      StrokeLine(cr, Color::Rgb(0xFF8FC4), 0.055);
    }
    cairo_restore(cr);
    // The outline is drawn over the spiral after the clip is lifted, so it hides the cut ends of
    // the stripes and keeps its full width.
    cairo_new_path(cr);
    ConePath(cr, pose, base, a, b, r, tip);
    StrokeLine(cr, Color::Rgb(0xC98A2E), 0.045);
  });
}

}  // namespace

// Variants count from 1, and the table's order fixes which number draws which top. Numbers out of
// range are clamped: 0 or less draws the sprout and anything above 16 the unicorn horn.
void DrawTop(cairo_t* cr, int variant, const Pose& pose) {
  using Draw = void (*)(cairo_t*, const Pose&);
  static const Draw kTops[16] = {Sprout,    Antennae,  PartyHat,  TopHat,     Beanie, Crown,
                                 CatEars,   BunnyEars, Horns,     Flower,     Bow,    Cap,
                                 SpikyHair, Mushroom,  Propeller, UnicornHorn};
  kTops[std::clamp(variant, 1, 16) - 1](cr, pose);
}

}  // namespace creatures
