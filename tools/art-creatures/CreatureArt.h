// SPDX-License-Identifier: GPL-3.0-or-later
// The creature pictures and their three scripts: every look part as the 55-frame sheet used on
// the planet ("res/creatures.res"), as the shop's big 470x385 preview ("res/creatures_big.res")
// and as the shop's 128x128 variant icon ("res/creatures_small.res").
#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

#include "tools/art-creatures/Parts.h"

namespace creatures {

// Sheet layout: 55 frames of 128x128, eight to a row, seven rows.
inline constexpr int kSheetColumns = 8;
inline constexpr int kSheetWidth = kSheetColumns * kFrameSize;
inline constexpr int kSheetHeight = 7 * kFrameSize;
inline constexpr int kBigWidth = 470;
inline constexpr int kBigHeight = 385;
inline constexpr int kIconSize = 128;

inline constexpr const char* kSheetScript = "res/creatures.res";
inline constexpr const char* kBigScript = "res/creatures_big.res";
inline constexpr const char* kIconScript = "res/creatures_small.res";

// Body variant 0 (the undressed creature) is part of every script.
inline int FirstVariant(Part part) {
  return part == Part::Body ? 0 : 1;
}

// The texture name of a variant ("texTop12") and its picture files, relative to the game folder.
std::string TextureName(Part part, int variant);
std::string SheetFile(Part part, int variant);
std::string BigFile(Part part, int variant);
std::string IconFile(Part part, int variant);

// Every file the generator writes, relative to the game folder, scripts last.
std::vector<std::string> OutputFiles();

// The text of the three scripts.
std::string SheetScriptText();
std::string BigScriptText();
std::string IconScriptText();

// Draws one part in one frame with its ground point at (x, y) pixels, `pixelsPerUnit` pixels per
// rig unit (30 fills a 128x128 frame).
void DrawPartAt(cairo_t* cr, Part part, int variant, int frame, double x, double y,
                double pixelsPerUnit);
// Where the frames' creatures stand and how big they are.
inline constexpr double kFrameGroundX = 64;
inline constexpr double kFrameGroundY = 92;
inline constexpr double kFrameScale = 28;

// Draws the pictures of one part variant.
void DrawSheet(cairo_t* cr, Part part, int variant);
void DrawBig(cairo_t* cr, Part part, int variant);
void DrawIcon(cairo_t* cr, Part part, int variant);

// Writes every picture and script under gameDir, on up to `threads` threads (0: the machine's
// cores, at most eight). False when any file could not be written; each failure is on stderr.
bool WriteCreatures(const std::string& gameDir, int threads = 0);

// A review page: `count` random looks (seeded) in a row each, at several frames, on a light
// ground. For looking at many combinations at once; not part of the game folder.
bool WriteCombinations(const std::string& path, int count, unsigned seed);
// The same for given looks (body, eyes, top, side, nose; 0 leaves a part out).
bool WriteLooks(const std::string& path, const std::vector<std::array<int, 5>>& looks);

}  // namespace creatures
