// SPDX-License-Identifier: GPL-3.0-or-later
// The creature look parts: five bodies, four eyes, sixteen tops, ten sides and three noses, each
// drawn for one Pose in rig units (see Rig.h). The parts are layered in this order, body first,
// and only ever meet through the shared pose, so any combination fits together.
#pragma once

#include <cairo.h>

#include "tools/art-creatures/Rig.h"

namespace creatures {

enum class Part { Body = 0, Eyes, Top, Side, Nose };

struct PartInfo {
  Part part;
  const char* prefix;  // of the texture names: texBody1, texEyes3, ...
  const char* file;    // of the picture files
  int variants;
};

inline constexpr PartInfo kParts[5] = {
    {Part::Body, "texBody", "body", 5}, {Part::Eyes, "texEyes", "eyes", 4},
    {Part::Top, "texTop", "top", 16},   {Part::Side, "texSide", "side", 10},
    {Part::Nose, "texNose", "nose", 3},
};

// Where the face sits on every body (longitude, latitude in radians).
inline constexpr double kEyeLon = 0.39;
inline constexpr double kEyeLat = 0.3;
inline constexpr double kNoseLat = 0.05;
inline constexpr double kMouthLat = -0.2;
inline constexpr double kCheekLon = 0.66;
inline constexpr double kCheekLat = -0.1;

// Draws variant n of the part for the pose, in rig units with the frame transform already set.
// Body variant 0 is the undressed creature: a pale dashed stand-in.
void DrawPart(cairo_t* cr, Part part, int variant, const Pose& pose);

// The individual groups (PartsBody.cpp, PartsTop.cpp, PartsSide.cpp).
void DrawBody(cairo_t* cr, int variant, const Pose& pose);
void DrawEyes(cairo_t* cr, int variant, const Pose& pose);
void DrawNose(cairo_t* cr, int variant, const Pose& pose);
void DrawTop(cairo_t* cr, int variant, const Pose& pose);
void DrawSide(cairo_t* cr, int variant, const Pose& pose);

}  // namespace creatures
