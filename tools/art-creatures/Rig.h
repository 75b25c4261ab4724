// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pose model of a creature. Every look part is drawn from the same Pose of a frame, in
// the same coordinates, so that eyes, tops, sides and noses sit on any body in every frame.
//
// Rig units: the body is a ball of radius 1 (before squash and stretch). Creature space has x to
// the viewer's right and z towards the viewer while the creature faces the viewer, y up. Yaw turns
// the creature about y; 90 degrees faces the viewer's left. The camera looks down a little, so
// things nearer the viewer sit lower on the screen. Screen space (what parts draw in) is x right,
// y down, in rig units; the frame's cairo transform turns it into pixels.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/art/Draw.h"

namespace creatures {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 Cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  double Length() const;
  Vec3 Normalized() const;
};

struct Pt {
  double x = 0, y = 0;
};

// The frames of every creature sheet and their size in pixels.
inline constexpr int kFrames = 55;
inline constexpr int kFrameSize = 128;

// The height of the ground below the body's centre, in rig units (the feet reach down to it).
inline constexpr double kGround = -1.1;

struct Pose {
  int frame = 0;
  double yaw = 0;                   // degrees, 0..360: 0 faces the viewer, 90 left
  double lookYaw = 0;               // where the face and everything on the body turns
  double squashX = 1, squashY = 1;  // of the body, about the ground point
  double lift = 0;                  // the body above its resting height
  double lean = 0;                  // radians, a screen turn about the ground point, clockwise
  double walkPhase = 0;             // 0..1 through a stride
  double stride = 0;                // 0 standing, 1 walking
  double footLift[2] = {0, 0};      // extra lift of the left and right foot (viewer's sides)
  double armRaise = 0;              // -1 down by the sides, 0 rest, 1 up over the head
  double flap = 0;                  // wings: 0 rest, 1 raised
  bool happy = false;               // eyes shut in a smile
  bool cheer = false;               // mouth open
  double spin = 0;                  // a free angle that runs on with the frame number

  // Derived once per pose.
  double cosYaw = 1, sinYaw = 0;    // of lookYaw
  double cosWalk = 1, sinWalk = 0;  // of yaw

  // A point of creature space (before squash) moved by squash, lift and lookYaw into world
  // space.
  Vec3 World(const Vec3& creature) const;
  // A direction of creature space turned by lookYaw only (for normals and axes).
  Vec3 Turn(const Vec3& creature) const;
  // Turned by the true yaw: for the feet, which point the way the creature walks.
  Vec3 TurnWalk(const Vec3& creature) const;
  // The world centre of the (squashed) body and its radii.
  Vec3 BodyCentre() const;
  double RadiusX() const { return squashX; }
  double RadiusY() const { return squashY; }
};

// The pose of frame f of the 55-frame sheet (walks in four directions, the turn, the special).
Pose FramePose(int frame);

// The camera: where a world point lands on the screen and how near it is to the viewer.
Pt Screen(const Vec3& world);
double Depth(const Vec3& world);
Vec3 Toward();  // the unit vector from the creature to the camera
// A world direction as a screen vector.
Pt ScreenVector(const Vec3& world);

// The unit direction of latitude lat and longitude lon on the body, in creature space: lon 0 is
// the face, positive lon towards the viewer's right side while facing the viewer.
Vec3 SurfaceDir(double lon, double lat);
// The world point on the (squashed) body surface in that creature direction, pushed out by `out`.
Vec3 SurfacePoint(const Pose& pose, double lon, double lat, double out = 0);
// How much the surface there faces the camera: 1 head on, 0 at the rim, negative behind.
double Facing(const Pose& pose, double lon, double lat);

// A horizontal circle of creature space (centre on the y axis at `height`), as seen.
void RingPath(cairo_t* cr, const Pose& pose, double height, double radius);
// The outline of an upright cylinder or cone frustum on the creature's y axis.
void UprightPath(cairo_t* cr, const Pose& pose, double h0, double r0, double h1, double r1);
// Only the near face of such a band (for a band round something that hides its far half).
void UprightFrontPath(cairo_t* cr, const Pose& pose, double h0, double r0, double h1, double r1);
// A creature-space point as seen.
inline Pt See(const Pose& pose, const Vec3& creature) {
  return Screen(pose.World(creature));
}
// How much a creature-space direction faces the camera.
inline double Faces(const Pose& pose, const Vec3& creatureDir) {
  return pose.Turn(creatureDir.Normalized()).Dot(Toward());
}

// The body's outline on the screen (an ellipse).
struct Silhouette {
  double cx, cy, rx, ry;
};
Silhouette BodySilhouette(const Pose& pose);
void BodyPath(cairo_t* cr, const Pose& pose);

// True when the body hides the world point (it lies behind the body's front surface).
bool HiddenByBody(const Pose& pose, const Vec3& world, double margin = 0.02);

// Draw calls for elements that may sit behind the body: `behind` clips them to outside the body's
// outline, so only what sticks out shows.
void DrawBehind(cairo_t* cr, const Pose& pose, const std::function<void()>& draw);
void DrawOnBody(cairo_t* cr, const Pose& pose, const std::function<void()>& draw);
void DrawMaybeBehind(cairo_t* cr, const Pose& pose, bool behind, const std::function<void()>& draw);

// The screen half width and half height of a small ellipsoid with creature-space semi-axes,
// turned by the true yaw (a foot).
Pt EllipsoidExtent(const Pose& pose, double ax, double ay, double az);

// Makes (u, v) drawing coordinates, v pointing down as cairo likes, in which u runs along the
// world axis `u` and -v along the world axis `v` from the world point `origin`. A frame seen edge
// on is widened a little rather than made singular, which cairo would refuse; minOpen (0..1)
// keeps thick things (ears, wings) from thinning to a line: the least share of their face shown.
void PushFrame(cairo_t* cr, const Vec3& origin, const Vec3& u, const Vec3& v, double minOpen = 0);
// A decal tangent to the body at (lon, lat), u along the horizontal tangent, v up the surface.
// False (and nothing pushed) when the spot faces away from the camera.
bool PushDecal(cairo_t* cr, const Pose& pose, double lon, double lat, double minFacing = 0.02);

// Regions of the body surface (or of a shell of `radius` around it, for hats that hug the head)
// as filled paths of what the viewer sees. Each is cut into small cells that are clipped to the
// half facing the camera, so a region may wrap round the body or fall apart into pieces. Only
// for filling: the cell edges show when stroked. False when nothing of it is seen.
// `at` maps (u, v) in 0..1 to a creature direction.
bool SurfaceGrid(cairo_t* cr, const Pose& pose, const std::function<Vec3(double, double)>& at,
                 int nu, int nv, double radius = 1);
// A patch between longitudes and latitudes.
bool SurfacePatch(cairo_t* cr, const Pose& pose, double lon0, double lon1, double lat0, double lat1,
                  double radius = 1);
// A round spot of angular radius r centred on (lon, lat), stretched along the latitude.
bool SurfaceSpot(cairo_t* cr, const Pose& pose, double lon, double lat, double r,
                 double stretch = 1, double radius = 1);
// The outline of the cap above latitude rimLat of a shell: a dome on the head, ready to fill,
// clip to or stroke.
bool CapOutline(cairo_t* cr, const Pose& pose, double rimLat, double radius);

// ---- Drawing helpers in screen space (rig units), for the parts.

using art::Color;

// Fills the current path with a soft top-lit shade of the colour and outlines it; consumes it.
void FillShaded(cairo_t* cr, const Color& base, double outline = 0.055);
// The same with a flat colour.
void FillFlat(cairo_t* cr, const Color& base, double outline = 0.055);
// Only the shade, over what is already drawn inside the current path; consumes it.
void ShadeOnly(cairo_t* cr);
void StrokeLine(cairo_t* cr, const Color& color, double width);
// A shiny ball.
void Ball(cairo_t* cr, Pt c, double r, const Color& base, double outline = 0.05);
// A small white gloss spot.
void Gloss(cairo_t* cr, Pt c, double rx, double ry, double alpha = 0.75);
// A smooth closed outline through screen points (Catmull-Rom as Bezier curves).
void SmoothClosed(cairo_t* cr, const std::vector<Pt>& points);
// A leaf (a pointed lens) from a to b, width w.
void LeafPath(cairo_t* cr, Pt a, Pt b, double w, double bend = 0);

// A cone from a circle (centre, two creature-space axes, radius) to a tip, seen from anywhere:
// the outline of their projections.
void ConePath(cairo_t* cr, const Pose& pose, const Vec3& baseCentre, const Vec3& axisA,
              const Vec3& axisB, double radius, const Vec3& tip);
// A closed polygon through screen points.
void PolyPath(cairo_t* cr, const std::vector<Pt>& points);

inline Pt Lerp(Pt a, Pt b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace creatures
