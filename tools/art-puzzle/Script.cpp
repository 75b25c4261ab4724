// SPDX-License-Identifier: GPL-3.0-or-later
// The three puzzle resource scripts. Every name the puzzle asks for is declared here with the
// pictures PuzzleArt.cpp writes; helper names follow "texSprX" / "sprPsiX".
#include <cstdarg>
#include <cstdio>
#include <string>

#include "tools/art-puzzle/PuzzleArt.h"

namespace puzzleart {

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// A sprite of the particle atlas. Effects the game spawns at a cell's top-left corner get a hot
// spot that puts the sprite's middle on the cell's middle at the particles' typical size (the
// sprite scales about its hot spot), so a burst looks centred on its chip.
std::string AtlasSprite(const char* name, int sprite, bool onCellCorner, double typicalSize) {
  const double half = atlas::kSprite / 2.0;
  const double hot = onCellCorner ? half - layout::kCell / 2.0 / typicalSize : half;
  return Format("sprite %s texture=texParticles rect=%d,0,%d,%d hotspot=%.1f,%.1f\n", name,
                sprite * atlas::kSprite, atlas::kSprite, atlas::kSprite, hot, hot);
}

std::string ScoreSprite(const char* name, int index) {
  // Drawn at its natural size with its middle on the cell's middle.
  return Format("sprite %s texture=texParticles rect=%d,%d,%d,%d hotspot=%d,%d\n", name,
                index * atlas::kScoreW, atlas::kScoreY, atlas::kScoreW, atlas::kScoreH,
                atlas::kScoreW / 2 - layout::kCell / 2, atlas::kScoreH / 2 - layout::kCell / 2);
}

struct DeleteLook {
  int sprite;
  const char* colours;
  const char* motion;
};

DeleteLook DeleteLookOf(Planet planet) {
  switch (planet) {
    case Planet::Grass:
      return {atlas::kFlower, "colorstart=B0FFD860 colorend=0060E040 colorvar=0.08",
              "speed=50,110 gravity=30,70"};
    case Planet::Sand:
      return {atlas::kSparkle, "colorstart=B0FFD070 colorend=0020D8D0 colorvar=0.08",
              "speed=50,110 gravity=20,50"};
    case Planet::Snow:
      break;
  }
  return {atlas::kFlake, "colorstart=90D8F0FF colorend=002080FF colorvar=0.05",
          "speed=45,100 gravity=10,30"};
}

}  // namespace

std::string PuzzleScript(Planet planet) {
  const std::string dir = std::string("res/puzzle/") + PlanetName(planet) + "/";
  std::string s;
  s += Format("# The match-three screen of the %s planet: board, chips, meters, clock, effects.\n",
              PlanetName(planet));
  s += "# Written by morpa-art-puzzle; edit the generator, not this file.\n\n";

  s += "texture texBackground file=" + dir + "background.png\n";
  s += "sprite sprBackground texture=texBackground rect=0,0,800,600\n";
  s += "texture texTimer file=" + dir + "timer.png\n";
  // Whole minutes over the clock's badge: white digits with the game's ink outline.
  s += "font fntTimer file=fonts/Comfortaa-Bold.ttf size=20 outline=2 outlinecolor=FF5A3A1A\n";
  s += "texture texButtonSubMenu file=" + dir + "buttonMenu.png\n";
  s += "texture texButtonToPlanet file=" + dir + "buttonPlanet.png\n";
  s += "texture texSprScore file=" + dir + "score.png\n";
  s += Format("sprite sprScore texture=texSprScore rect=0,0,%d,%d\n", layout::kScoreW,
              layout::kScoreH);
  s += "texture texSprAddSliderLight file=" + dir + "lightSlot.png\n";
  s += Format("sprite sprAddSliderLight texture=texSprAddSliderLight rect=0,0,%d,%d\n",
              layout::kLightSlotSize, layout::kLightSlotSize);
  s += "\n";

  for (int k = 0; k < 6; ++k)
    s += Format("texture texChip%d file=%schip%d.png\n", k, dir.c_str(), k);
  s += "texture texLevel file=" + dir + "level.png\n";
  s += "texture texBang file=res/puzzle/bang.png\n";
  s += "\n";

  for (const char* meter : {"Fire", "Light"}) {
    std::string lower = meter[0] == 'F' ? "fire" : "light";
    s += Format("texture texSlider%sS file=%s%sFill.png\n", meter, dir.c_str(), lower.c_str());
    s += Format("texture texSlider%sT file=%s%sFront.png\n", meter, dir.c_str(), lower.c_str());
    s += Format("texture texSlider%sB file=%s%sBack.png\n", meter, dir.c_str(), lower.c_str());
  }
  s += "\n";

  // Particle systems. The game replaces some settings when it takes them (lifetimes, blend
  // modes, the cursors' direction, size and gravity, the trail's rate and life); the values here
  // are what it keeps, written close to the replaced ones so the script reads true.
  s += "texture texParticles file=res/puzzle/particles.png\n";
  const DeleteLook del = DeleteLookOf(planet);
  s += AtlasSprite("sprPsiDelete", del.sprite, true, 0.65);
  s += Format(
      "particle psiDelete sprite=sprPsiDelete emission=28 lifetime=0.5 life=0.45,1.25 "
      "direction=0 spread=360deg %s size=0.7,0.55,0.2 %s blend=add\n",
      del.motion, del.colours);

  s += AtlasSprite("sprPsiBonusOneCursor", atlas::kGlow, false, 1);
  s += "particle psiBonusOneCursor sprite=sprPsiBonusOneCursor emission=90 lifetime=-1 \\\n"
       "    life=0.3,0.6 direction=1.1666666 spread=60deg speed=80,150 gravity=300 \\\n"
       "    size=0.5,0,0.25 colorstart=FFFFE890 colorend=00FF3A10 blend=add\n";
  s += AtlasSprite("sprPsiBonusOneDelete", atlas::kFlame, true, 0.9);
  s += "particle psiBonusOneDelete sprite=sprPsiBonusOneDelete emission=40 lifetime=0.5 \\\n"
       "    life=0.35,0.75 direction=0.33333334 spread=80deg speed=30,90 gravity=-80,-40 \\\n"
       "    size=1.0,0.6,0.2 colorstart=F0FFE080 colorend=00FF2A00 colorvar=0.05 blend=add\n";

  s += AtlasSprite("sprPsiBonusTwoCursor", atlas::kSparkle, false, 1);
  s += "particle psiBonusTwoCursor sprite=sprPsiBonusTwoCursor emission=60 lifetime=-1 \\\n"
       "    life=0.35,0.7 direction=1.1666666 spread=70deg speed=70,140 gravity=300 \\\n"
       "    size=0.8,0,0.25 spin=2,4,1 colorstart=FFFFFFFF colorend=0060C8FF blend=add\n";
  s += AtlasSprite("sprPsiBonusTwoDelete", atlas::kSparkle, true, 0.8);
  s += "particle psiBonusTwoDelete sprite=sprPsiBonusTwoDelete emission=40 lifetime=0.5 \\\n"
       "    life=0.35,0.8 direction=0.33333334 spread=360deg speed=30,90 \\\n"
       "    size=0.9,0.5,0.2 colorstart=E0FFF8C0 colorend=002890FF blend=add\n";
  s += AtlasSprite("sprPsiBonusTwoMove", atlas::kGlow, true, 0.45);
  s += "particle psiBonusTwoMove sprite=sprPsiBonusTwoMove emission=200 lifetime=-1 \\\n"
       "    life=0.5,1.0 direction=0 spread=360deg speed=4,20 size=0.5,0.35,0.1 \\\n"
       "    colorstart=48FFE8A0 colorend=003080FF blend=add\n";

  // Score pictures: the game emits a hundred copies over a second from one point, so they stand
  // still and stacked (any motion would smear their outlines into a dark streak); the stack
  // shows the number on its chip for a second and then fades.
  for (int i = 0; i < 3; ++i) {
    std::string sprite = Format("sprPsiScore%d", i + 1);
    s += ScoreSprite(sprite.c_str(), i);
    s += Format(
        "particle psiScore%d sprite=%s emission=100 lifetime=1 life=0.35 direction=0 "
        "speed=0 size=1 colorstart=FFFFFFFF colorend=00FFFFFF blend=alpha\n",
        i + 1, sprite.c_str());
  }
  return s;
}

}  // namespace puzzleart
