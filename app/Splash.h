// The pictures shown before loading, each fading in from black, staying and fading out.
#pragma once

#include <vector>

#include "platform/hge.h"

class hgeSprite;

struct SplashEntry {
  float timeAppearance = 0;
  float timeShow = 0;
  float timeDisappearance = 0;
  HTEXTURE texture = 0;
};

extern bool splashActive;
extern hgeSprite* splashSprite;
extern std::vector<SplashEntry> splashes;

// Reads "res/splashes/splashes.xml" and prepares the sprite.
void SplashStart();
// 1 while a splash is shown, 0 once the sequence is over.
int SplashUpdate(float dt);
void SplashFinish();
// True while a picture is fully shown, between its fades: a frame that comes late then changes
// nothing on the screen.
bool SplashSteady();
// True while the picture fades out because the player asked to skip it.
bool SplashSkipping();
// Frees the sprite at program end and resets the sequence (so a new run can arm it again).
void SplashRelease();
