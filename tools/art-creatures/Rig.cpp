// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-creatures/Rig.h"

#include <algorithm>
#include <cmath>

namespace creatures {

namespace {

// The camera looks down by this much, so a creature shows a little of the top of its head and
// things nearer the viewer sit lower on the screen.
constexpr double kPitch = 15.0 * M_PI / 180.0;
const double kCosPitch = std::cos(kPitch);
const double kSinPitch = std::sin(kPitch);

constexpr double kTwoPi = 2 * M_PI;

}  // namespace

double Vec3::Length() const {
  return std::sqrt(x * x + y * y + z * z);
}

Vec3 Vec3::Normalized() const {
  double l = Length();
  return l > 1e-12 ? *this * (1 / l) : Vec3{0, 0, 1};
}

Vec3 Pose::Turn(const Vec3& c) const {
  return {c.x * cosYaw - c.z * sinYaw, c.y, c.x * sinYaw + c.z * cosYaw};
}

Vec3 Pose::TurnWalk(const Vec3& c) const {
  return {c.x * cosWalk - c.z * sinWalk, c.y, c.x * sinWalk + c.z * cosWalk};
}

Vec3 Pose::World(const Vec3& c) const {
  Vec3 squashed{c.x * squashX, (c.y - kGround) * squashY + kGround + lift, c.z * squashX};
  return Turn(squashed);
}

Vec3 Pose::BodyCentre() const {
  return {0, -kGround * squashY + kGround + lift, 0};
}

Pt Screen(const Vec3& w) {
  return {w.x, -(w.y * kCosPitch - w.z * kSinPitch)};
}

double Depth(const Vec3& w) {
  return w.z * kCosPitch + w.y * kSinPitch;
}

Vec3 Toward() {
  return {0, kSinPitch, kCosPitch};
}

Pt ScreenVector(const Vec3& w) {
  return Screen(w);
}

Vec3 SurfaceDir(double lon, double lat) {
  return {std::sin(lon) * std::cos(lat), std::sin(lat), std::cos(lon) * std::cos(lat)};
}

Vec3 SurfacePoint(const Pose& pose, double lon, double lat, double out) {
  return pose.World(SurfaceDir(lon, lat) * (1 + out));
}

double Facing(const Pose& pose, double lon, double lat) {
  return pose.Turn(SurfaceDir(lon, lat)).Dot(Toward());
}

// ------------------------------------------------------------------------------------ poses

Pose FramePose(int frame) {
  Pose p;
  p.frame = frame;
  // Rest poses keep every free angle at zero so that the pictures the game flashes in place of one
  // another (frame 0 for pose 40, frame 10 for pose 49, ...) are the same pixels.
  p.spin = frame * 0.83;
  if (frame < 40) {
    // Rows of ten: towards the viewer, to the right, to the left, away.
    static const double kYaw[4] = {0, 270, 90, 180};
    int group = frame / 10, k = frame % 10;
    p.yaw = kYaw[group];
    // Seen from the side a walker leans into its way; seen from the front it waddles.
    double forward = group == 1 ? 1 : group == 2 ? -1 : 0;
    if (k == 0) {
      p.spin = 0;
    } else if (k <= 3) {
      // Starting: a squash to gather, then a little spring into the first step.
      static const double kSquashY[4] = {1, 0.955, 0.915, 1.03};
      static const double kSquashX[4] = {1, 1.025, 1.05, 0.985};
      p.squashY = kSquashY[k];
      p.squashX = kSquashX[k];
      p.stride = 0.25 * k;
      p.lean = forward * 0.03 * k;
      p.lift = k == 3 ? 0.035 : 0;
      p.footLift[0] = k == 3 ? 0.07 : 0;
      p.armRaise = -0.08 * k;
    } else {
      // Frames 4 to 9 are one stride that begins and ends in the same pose, so the walk (4 to 9)
      // and the stop played backwards (9 to 4) both run smoothly.
      double t = (k - 4) / 5.0;
      double s = std::sin(kTwoPi * t);
      p.walkPhase = t;
      p.stride = 1;
      p.footLift[0] = std::max(0.0, s) * 0.2;
      p.footLift[1] = std::max(0.0, -s) * 0.2;
      p.lift = 0.07 * std::abs(s);
      p.squashY = 0.955 + 0.07 * std::abs(s);
      p.squashX = 1 / std::sqrt(p.squashY);
      p.lean = forward != 0 ? forward * 0.09 + 0.025 * s : 0.07 * s;
      p.flap = 0.25 * std::abs(s);
    }
  } else if (frame <= 52) {
    // The turn: a pose every 90 degrees (40, 43, 46, 49, 52) and two steps between, where the
    // creature shuffles its feet.
    int k = frame - 40;
    p.yaw = std::fmod(k * 30.0, 360.0);
    if (k % 3 == 0) {
      p.spin = 0;
    } else {
      p.squashY = 0.975;
      p.squashX = 1.012;
      p.footLift[(k % 3) - 1] = 0.08;
      p.flap = 0.15;
    }
  } else {
    // The special action, facing the viewer: a happy crouch (53) and a cheer (54).
    p.yaw = 0;
    p.happy = true;
    if (frame == 53) {
      p.squashY = 0.9;
      p.squashX = 1.07;
      p.armRaise = -0.45;
      p.flap = -0.2;
    } else {
      p.squashY = 1.07;
      p.squashX = 0.955;
      p.armRaise = 1;
      p.flap = 1;
      p.cheer = true;
    }
  }
  // Seen from the side, a round face would sit on the very rim; like a drawn character the
  // creature keeps its face turned a little towards the viewer, while its feet and its way point
  // straight to the side.
  p.lookYaw = p.yaw - 26.0 * std::sin(p.yaw * M_PI / 180.0);
  auto setAngle = [](double degrees, double& c, double& s) {
    double rad = degrees * M_PI / 180.0;
    c = std::cos(rad);
    s = std::sin(rad);
    // Exact quarter turns, so the four views are free of rounding dust.
    if (std::fmod(degrees, 90.0) == 0) {
      c = std::round(c);
      s = std::round(s);
    }
  };
  setAngle(p.lookYaw, p.cosYaw, p.sinYaw);
  setAngle(p.yaw, p.cosWalk, p.sinWalk);
  return p;
}

// ------------------------------------------------------------------------------- body shape

Silhouette BodySilhouette(const Pose& pose) {
  Pt c = Screen(pose.BodyCentre());
  double a = pose.RadiusX(), b = pose.RadiusY();
  return {c.x, c.y, a, std::sqrt(b * b * kCosPitch * kCosPitch + a * a * kSinPitch * kSinPitch)};
}

void BodyPath(cairo_t* cr, const Pose& pose) {
  Silhouette s = BodySilhouette(pose);
  art::Ellipse(cr, s.cx, s.cy, s.rx, s.ry);
}

bool HiddenByBody(const Pose& pose, const Vec3& p, double margin) {
  // Solve for the body's front surface on the viewing line through p.
  double a2 = pose.RadiusX() * pose.RadiusX();
  double b2 = pose.RadiusY() * pose.RadiusY();
  double cy = pose.BodyCentre().y;
  double x = p.x;
  double up = p.y * kCosPitch - p.z * kSinPitch;
  double m = up * kCosPitch - cy;
  double qa = kSinPitch * kSinPitch / b2 + kCosPitch * kCosPitch / a2;
  double qb = 2 * (m * kSinPitch / b2 - up * kSinPitch * kCosPitch / a2);
  double qc = x * x / a2 + m * m / b2 + up * up * kSinPitch * kSinPitch / a2 - 1;
  double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return false;
  double front = (-qb + std::sqrt(disc)) / (2 * qa);
  return Depth(p) < front - margin;
}

void DrawBehind(cairo_t* cr, const Pose& pose, const std::function<void()>& draw) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, -20, -20, 40, 40);
  BodyPath(cr, pose);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  draw();
  cairo_restore(cr);
}

void DrawOnBody(cairo_t* cr, const Pose& pose, const std::function<void()>& draw) {
  cairo_save(cr);
  cairo_new_path(cr);
  BodyPath(cr, pose);
  cairo_clip(cr);
  draw();
  cairo_restore(cr);
}

void DrawMaybeBehind(cairo_t* cr, const Pose& pose, bool behind,
                     const std::function<void()>& draw) {
  if (behind) {
    DrawBehind(cr, pose, draw);
  } else {
    cairo_save(cr);
    draw();
    cairo_restore(cr);
  }
}

void RingPath(cairo_t* cr, const Pose& pose, double height, double radius) {
  Pt c = See(pose, {0, height, 0});
  double rx = std::max(radius * pose.squashX, 1e-4);
  art::Ellipse(cr, c.x, c.y, rx, std::max(rx * kSinPitch, 1e-4));
}

void UprightPath(cairo_t* cr, const Pose& pose, double h0, double r0, double h1, double r1) {
  Pt c0 = See(pose, {0, h0, 0});
  Pt c1 = See(pose, {0, h1, 0});
  double a0 = std::max(r0 * pose.squashX, 1e-4), a1 = std::max(r1 * pose.squashX, 1e-4);
  cairo_new_sub_path(cr);
  // The near half of the bottom rim, up one side, the far half of the top rim, down the other.
  cairo_save(cr);
  cairo_translate(cr, c0.x, c0.y);
  cairo_scale(cr, a0, a0 * kSinPitch);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, c1.x, c1.y);
  cairo_scale(cr, a1, a1 * kSinPitch);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void UprightFrontPath(cairo_t* cr, const Pose& pose, double h0, double r0, double h1, double r1) {
  Pt c0 = See(pose, {0, h0, 0});
  Pt c1 = See(pose, {0, h1, 0});
  double a0 = std::max(r0 * pose.squashX, 1e-4), a1 = std::max(r1 * pose.squashX, 1e-4);
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, c0.x, c0.y);
  cairo_scale(cr, a0, a0 * kSinPitch);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, c1.x, c1.y);
  cairo_scale(cr, a1, a1 * kSinPitch);
  cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
  cairo_restore(cr);
  cairo_close_path(cr);
}

Pt EllipsoidExtent(const Pose& pose, double ax, double ay, double az) {
  double c = pose.cosWalk, s = pose.sinWalk;
  double across = std::hypot(ax * c, az * s);
  double deep = std::hypot(ax * s, az * c);
  return {across, std::hypot(ay * kCosPitch, deep * kSinPitch)};
}

void PushFrame(cairo_t* cr, const Vec3& origin, const Vec3& u, const Vec3& v, double minOpen) {
  Pt o = Screen(origin);
  Pt su = ScreenVector(u);
  Pt sv = ScreenVector(v);
  double scale = std::max(u.Length(), v.Length());
  double least = std::max(0.05 * scale * scale, minOpen * u.Length() * v.Length());
  double det = su.x * sv.y - su.y * sv.x;
  if (std::abs(det) < least) {
    // Seen edge on: keep a sliver of width so the picture stays drawable (cairo refuses a
    // singular transform).
    double sign = det < 0 ? -1 : 1;
    double lu = std::hypot(su.x, su.y), lv = std::hypot(sv.x, sv.y);
    if (lv >= lu && lv > 1e-9) {
      Pt perp{sv.y / lv, -sv.x / lv};
      double k = (sign * least - det) / lv;
      su = {su.x + perp.x * k, su.y + perp.y * k};
    } else if (lu > 1e-9) {
      Pt perp{-su.y / lu, su.x / lu};
      double k = (sign * least - det) / lu;
      sv = {sv.x + perp.x * k, sv.y + perp.y * k};
    } else {
      su = {0.25 * scale, 0};
      sv = {0, -0.25 * scale};
    }
  }
  cairo_save(cr);
  cairo_matrix_t m;
  cairo_matrix_init(&m, su.x, su.y, -sv.x, -sv.y, o.x, o.y);
  cairo_transform(cr, &m);
}

bool PushDecal(cairo_t* cr, const Pose& pose, double lon, double lat, double minFacing) {
  Vec3 n = pose.Turn(SurfaceDir(lon, lat));
  if (n.Dot(Toward()) < minFacing) return false;
  Vec3 t1{n.z, 0, -n.x};
  t1 = t1.Length() < 1e-6 ? pose.Turn({1, 0, 0}) : t1.Normalized();
  Vec3 t2 = n.Cross(t1);
  auto squash = [&](Vec3 t) {
    return Vec3{t.x * pose.squashX, t.y * pose.squashY, t.z * pose.squashX};
  };
  PushFrame(cr, SurfacePoint(pose, lon, lat), squash(t1), squash(t2));
  return true;
}

namespace {

// Emits the part of a small spherical polygon (unit world directions) that faces the camera.
// The cut runs along the rim; the cells are small, so a straight cut is close enough.
bool EmitVisible(cairo_t* cr, const Pose& pose, const Vec3* dirs, int n, double radius) {
  Vec3 toward = Toward();
  Vec3 centre = pose.BodyCentre();
  Pt out[16];
  int count = 0;
  auto emit = [&](const Vec3& d) {
    Vec3 w{centre.x + d.x * pose.squashX * radius, centre.y + d.y * pose.squashY * radius,
           centre.z + d.z * pose.squashX * radius};
    if (count < 16) out[count++] = Screen(w);
  };
  for (int i = 0; i < n; ++i) {
    const Vec3& a = dirs[i];
    const Vec3& b = dirs[(i + 1) % n];
    double fa = a.Dot(toward), fb = b.Dot(toward);
    if (fa >= 0) emit(a);
    if ((fa >= 0) != (fb >= 0)) emit((a + (b - a) * (fa / (fa - fb))).Normalized());
  }
  if (count < 3) return false;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, out[0].x, out[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, out[i].x, out[i].y);
  cairo_close_path(cr);
  return true;
}

}  // namespace

bool SurfaceGrid(cairo_t* cr, const Pose& pose, const std::function<Vec3(double, double)>& at,
                 int nu, int nv, double radius) {
  std::vector<Vec3> grid(static_cast<size_t>((nu + 1) * (nv + 1)));
  for (int i = 0; i <= nu; ++i) {
    for (int j = 0; j <= nv; ++j) {
      grid[static_cast<size_t>(i * (nv + 1) + j)] =
          pose.Turn(at(static_cast<double>(i) / nu, static_cast<double>(j) / nv).Normalized());
    }
  }
  bool any = false;
  for (int i = 0; i < nu; ++i) {
    for (int j = 0; j < nv; ++j) {
      auto g = [&](int a, int b) { return grid[static_cast<size_t>(a * (nv + 1) + b)]; };
      Vec3 cell[4] = {g(i, j), g(i + 1, j), g(i + 1, j + 1), g(i, j + 1)};
      any = EmitVisible(cr, pose, cell, 4, radius) || any;
    }
  }
  return any;
}

bool SurfacePatch(cairo_t* cr, const Pose& pose, double lon0, double lon1, double lat0, double lat1,
                  double radius) {
  int nu = std::max(1, static_cast<int>(std::ceil(std::abs(lon1 - lon0) / 0.15)));
  int nv = std::max(1, static_cast<int>(std::ceil(std::abs(lat1 - lat0) / 0.15)));
  return SurfaceGrid(
      cr, pose,
      [&](double u, double v) {
        return SurfaceDir(lon0 + (lon1 - lon0) * u, lat0 + (lat1 - lat0) * v);
      },
      nu, nv, radius);
}

bool SurfaceSpot(cairo_t* cr, const Pose& pose, double lon, double lat, double r, double stretch,
                 double radius) {
  Vec3 c = SurfaceDir(lon, lat);
  Vec3 e1 = Vec3{0, 1, 0}.Cross(c);
  e1 = e1.Length() < 1e-6 ? Vec3{1, 0, 0} : e1.Normalized();
  Vec3 e2 = c.Cross(e1);
  int rings = std::max(2, static_cast<int>(std::ceil(r / 0.15)));
  return SurfaceGrid(
      cr, pose,
      [&](double u, double v) {
        double t = 2 * M_PI * v;
        return c * std::cos(r * u) +
               (e1 * (std::cos(t) * stretch) + e2 * std::sin(t)) * std::sin(r * u);
      },
      rings, 24, radius);
}

namespace {

// A region bounded by creature directions with the part behind the rim folded onto the rim;
// right for regions that hold the top of the rim, such as caps.
bool SurfaceRegion(cairo_t* cr, const Pose& pose, const std::vector<Vec3>& boundary) {
  Vec3 toward = Toward();
  Vec3 centre = pose.BodyCentre();
  bool seen = false;
  std::vector<Pt> points;
  points.reserve(boundary.size());
  for (const Vec3& d : boundary) {
    Vec3 n = pose.Turn(d.Normalized());
    double f = n.Dot(toward);
    if (f < 0) {
      n = (n - toward * f).Normalized();
    } else {
      seen = true;
    }
    // d's length carries a radius for shells around the body (hats that hug the head).
    double r = d.Length();
    Vec3 w{centre.x + n.x * pose.squashX * r, centre.y + n.y * pose.squashY * r,
           centre.z + n.z * pose.squashX * r};
    points.push_back(Screen(w));
  }
  // A region wholly behind would fold onto the whole rim and cover the body.
  if (!seen || points.size() < 3) return false;
  PolyPath(cr, points);
  return true;
}

}  // namespace

bool CapOutline(cairo_t* cr, const Pose& pose, double rimLat, double radius) {
  std::vector<Vec3> b;
  const int n = 48;
  for (int i = 0; i < n; ++i) b.push_back(SurfaceDir(2 * M_PI * i / n, rimLat) * radius);
  return SurfaceRegion(cr, pose, b);
}

// ---------------------------------------------------------------------------------- drawing

namespace {

void ShadeOver(cairo_t* cr, double x0, double y0, double x1, double y1, double alpha) {
  double w = x1 - x0, h = y1 - y0;
  if (w <= 1e-6 || h <= 1e-6) return;
  cairo_save(cr);
  cairo_clip_preserve(cr);
  art::Radial(x0 + 0.34 * w, y0 + 0.26 * h, 0, x0 + 0.4 * w, y0 + 0.36 * h, 0.8 * std::max(w, h),
              {{0, Color{1, 1, 1, 0.34 * alpha}},
               {0.45, Color{1, 1, 1, 0}},
               {1, Color{0.1, 0.05, 0.2, 0.26 * alpha}}})
      .Use(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void FillShaded(cairo_t* cr, const Color& base, double outline) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  art::SetColor(cr, base);
  cairo_fill_preserve(cr);
  ShadeOver(cr, x0, y0, x1, y1, base.a);
  if (outline > 0) {
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::SetColor(cr, base.Darker(0.5).WithAlpha(0.9 * base.a));
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void ShadeOnly(cairo_t* cr) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  ShadeOver(cr, x0, y0, x1, y1, 1);
  cairo_new_path(cr);
}

void FillFlat(cairo_t* cr, const Color& base, double outline) {
  art::SetColor(cr, base);
  if (outline > 0) {
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::SetColor(cr, base.Darker(0.5).WithAlpha(0.9 * base.a));
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void StrokeLine(cairo_t* cr, const Color& color, double width) {
  art::SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Ball(cairo_t* cr, Pt c, double r, const Color& base, double outline) {
  cairo_new_path(cr);
  art::Circle(cr, c.x, c.y, r);
  art::Radial(c.x - 0.35 * r, c.y - 0.4 * r, 0.05 * r, c.x, c.y, r,
              {{0, base.Lighter(0.55)}, {0.55, base}, {1, base.Darker(0.22)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  if (outline > 0) {
    cairo_set_line_width(cr, outline);
    art::SetColor(cr, base.Darker(0.5).WithAlpha(0.9 * base.a));
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
  Gloss(cr, {c.x - 0.36 * r, c.y - 0.42 * r}, 0.26 * r, 0.17 * r, 0.8 * base.a);
}

void Gloss(cairo_t* cr, Pt c, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, -0.5);
  art::Ellipse(cr, 0, 0, rx, ry);
  art::SetColor(cr, Color{1, 1, 1, alpha});
  cairo_fill(cr);
  cairo_restore(cr);
}

static void CatmullRom(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
  size_t n = p.size();
  if (n < 2) return;
  auto at = [&](long i) -> Pt {
    if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + n) % n)];
    return p[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
  for (long i = 0; i < segments; ++i) {
    Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

void SmoothClosed(cairo_t* cr, const std::vector<Pt>& points) {
  CatmullRom(cr, points, true);
}

void LeafPath(cairo_t* cr, Pt a, Pt b, double w, double bend) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = std::max(std::hypot(dx, dy), 1e-6);
  Pt n{-dy / len, dx / len};
  Pt m{(a.x + b.x) / 2 + n.x * bend, (a.y + b.y) / 2 + n.y * bend};
  double k = 0.66 * w;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, Lerp(a, m, 0.4).x + n.x * k, Lerp(a, m, 0.4).y + n.y * k,
                 Lerp(m, b, 0.6).x + n.x * k, Lerp(m, b, 0.6).y + n.y * k, b.x, b.y);
  cairo_curve_to(cr, Lerp(m, b, 0.6).x - n.x * k, Lerp(m, b, 0.6).y - n.y * k,
                 Lerp(a, m, 0.4).x - n.x * k, Lerp(a, m, 0.4).y - n.y * k, a.x, a.y);
  cairo_close_path(cr);
}

namespace {

// Convex hull (screen points), for cones seen from any side.
std::vector<Pt> Hull(std::vector<Pt> p) {
  std::sort(p.begin(), p.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Pt o, Pt a, Pt b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Pt> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

}  // namespace

void PolyPath(cairo_t* cr, const std::vector<Pt>& p) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < p.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, p[i].x, p[i].y);
    } else {
      cairo_line_to(cr, p[i].x, p[i].y);
    }
  }
  cairo_close_path(cr);
}

// A cone from a circle on the surface (or a shell) to a tip, seen from anywhere.
void ConePath(cairo_t* cr, const Pose& pose, const Vec3& baseCentre, const Vec3& axisA,
              const Vec3& axisB, double radius, const Vec3& tip) {
  std::vector<Pt> pts;
  for (int i = 0; i < 24; ++i) {
    double t = 2 * M_PI * i / 24;
    Vec3 c = baseCentre + axisA * (radius * std::cos(t)) + axisB * (radius * std::sin(t));
    pts.push_back(Screen(pose.World(c)));
  }
  pts.push_back(Screen(pose.World(tip)));
  PolyPath(cr, Hull(pts));
}

}  // namespace creatures
