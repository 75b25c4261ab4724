// SPDX-License-Identifier: GPL-3.0-or-later
// A sprite whose frames lie on a texture left to right from (x, y), continuing one row lower at
// the texture's left edge when the strip width (the source image's width) is used up.
#pragma once

#include "platform/hgeSprite.h"

enum {
  HGEANIM_FWD = 0,
  HGEANIM_REV = 1,
  HGEANIM_PINGPONG = 2,
  HGEANIM_NOPINGPONG = 0,
  HGEANIM_LOOP = 4,
  HGEANIM_NOLOOP = 0,
};

class hgeAnimation : public hgeSprite {
 public:
  hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h);
  hgeAnimation(const hgeAnimation& other);

  void Play();  // from the first frame of the direction
  void Stop() { bPlaying = false; }
  void Resume() { bPlaying = true; }
  // Advances by dt * fps frames while playing (several frames in one long step).
  void Update(float dt);
  bool IsPlaying() const { return bPlaying; }

  // Keeps the frame geometry; only the picture and its strip width change.
  void SetTexture(HTEXTURE tex);
  // Moves frame 0 to (x, y) and sets the frame size to w by h; the current frame is kept.
  void SetTextureRect(float x, float y, float w, float h);
  // Also rewinds to the first frame of the new direction.
  void SetMode(int mode);
  void SetSpeed(float FPS) { fSpeed = 1.0f / FPS; }
  void SetFrame(int n);  // n modulo the frame count (negative n wraps too)
  void SetFrames(int n);
  // Overrides the strip width used for the wrap rule (0: the texture's source width).
  void SetStripWidth(int w);

  int GetMode() const { return Mode; }
  float GetSpeed() const { return 1.0f / fSpeed; }
  int GetFrame() const { return nCurFrame; }
  int GetFrames() const { return nFrames; }

 private:
  int StripWidth() const;
  void ReadSourceWidth();
  void ShowFrame(int n);  // n already in range
  void Advance();         // one frame along the mode
  int FirstFrame() const { return (Mode & HGEANIM_REV) ? nFrames - 1 : 0; }

  int origWidth = 0;    // strip width override, 0: source width
  int sourceWidth = 0;  // the texture's source width, read when the texture changes
  bool bPlaying = false;
  float fSpeed = 0;
  float fSinceLastFrame = 0;
  int Mode = HGEANIM_FWD | HGEANIM_LOOP;
  int nDelta = 1;
  int nFrames = 1;
  int nCurFrame = 0;
  float frameX = 0, frameY = 0;  // origin of frame 0 on the texture
};
