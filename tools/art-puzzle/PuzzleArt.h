// SPDX-License-Identifier: GPL-3.0-or-later
// The match-three pictures of the three planets: chips, the cell ground with its tiles and locks,
// the explosion, the bonus meters, the clock, the score panel, the board background with its
// frame, the buttons, the particle sprites, the hint arrows and the three puzzle scripts.
#pragma once

#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace puzzleart {

enum class Planet { Grass, Sand, Snow };
inline constexpr Planet kPlanets[] = {Planet::Grass, Planet::Sand, Planet::Snow};

// "grass", "sand", "snow": the word in the script and folder names.
const char* PlanetName(Planet planet);

// Where the board lies in the window and how big its pieces are; the pictures are laid out
// around these.
namespace layout {
inline constexpr int kCell = 40;
inline constexpr int kBoardX = 60, kBoardY = 100, kCols = 17, kRows = 11;
inline constexpr int kBoardW = kCell * kCols, kBoardH = kCell * kRows;
inline constexpr int kMeterW = 40, kMeterH = 440;
inline constexpr int kFireMeterX = 10, kLightMeterX = 750, kMeterY = 100;
inline constexpr int kTimerX = 10, kTimerY = 0, kTimerW = 105, kTimerH = 80;
// The minutes are printed centred at this point of the dial (the font's top edge).
inline constexpr int kMinutesX = 85, kMinutesY = 50;
inline constexpr int kScoreX = 262, kScoreW = 276, kScoreH = 44;
inline constexpr int kLightSlotX = 742, kLightSlotY = 50, kLightSlotSize = 56;
inline constexpr int kButtonW = 140, kButtonH = 45, kButtonY = 550;
inline constexpr int kMenuButtonX = 60, kPlanetButtonX = 600;
inline constexpr int kBangFrame = 280, kBangFrames = 12, kBangColumns = 3;
inline constexpr int kTimerFrames = 60, kTimerColumns = 9;
inline constexpr int kChipFrames = 40, kLevelFrames = 30;
}  // namespace layout

// Frames of "texLevel".
namespace level {
inline constexpr int kLockTwo = 0;    // steady lock of level 2; 0..9 breaks it to level 1
inline constexpr int kLockOne = 9;    // steady lock of level 1; 10..19 breaks it to nothing
inline constexpr int kGround = 20;    // the plain cell floor
inline constexpr int kOneTile = 21;   // one tile layer
inline constexpr int kTwoTiles = 22;  // two tile layers
}  // namespace level

// The particle atlas: where each soft sprite lies (32x32 cells on the first row, the score
// pictures below).
namespace atlas {
inline constexpr int kWidth = 256, kHeight = 128;
inline constexpr int kSprite = 32;
enum Sprite { kGlow, kSparkle, kStar, kFlame, kFlower, kFlake, kRing, kEmber, kSpriteCount };
inline constexpr int kScoreW = 64, kScoreH = 48, kScoreY = 40;
}  // namespace atlas

// Every file the generator writes, relative to the game folder, in the order they are written.
const std::vector<std::string>& PuzzleFiles();

// Draws and writes every file under gameDir; false when any file could not be made (each
// failure is reported on stderr, the other files are still written).
bool WritePuzzleArt(const std::string& gameDir, art::Fonts& fonts);

// The resource script of one planet, "res/<planet>_puzzle.res".
std::string PuzzleScript(Planet planet);

// The pictures, each on a canvas of its final size.
void DrawChipSheet(const art::Canvas& canvas, Planet planet, int kind);
void DrawLevelSheet(const art::Canvas& canvas, Planet planet);
void DrawBackground(const art::Canvas& canvas, Planet planet);
void DrawTimerSheet(const art::Canvas& canvas, Planet planet);
void DrawScorePanel(const art::Canvas& canvas, Planet planet);
void DrawLightSlot(const art::Canvas& canvas, Planet planet);
// part: 'B' back, 'S' fill, 'T' front; fire is the left meter, otherwise the light meter.
void DrawMeter(const art::Canvas& canvas, Planet planet, bool fire, char part);
void DrawButton(const art::Canvas& canvas, Planet planet, art::Fonts& fonts,
                const std::string& word);
void DrawBangSheet(const art::Canvas& canvas);
void DrawParticleAtlas(const art::Canvas& canvas, art::Fonts& fonts);
void DrawArrowSheet(const art::Canvas& canvas, bool vertical);

}  // namespace puzzleart
