// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeAnimation.h"

#include <algorithm>
#include <cmath>

hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h),
      fSpeed(1.0f / FPS),
      nFrames(std::max(1, nframes)),
      frameX(x),
      frameY(y) {
  ReadSourceWidth();
  ShowFrame(0);
}

hgeAnimation::hgeAnimation(const hgeAnimation& other)
    : hgeSprite(other),
      origWidth(other.origWidth),
      sourceWidth(other.sourceWidth),
      bPlaying(other.bPlaying),
      fSpeed(other.fSpeed),
      fSinceLastFrame(other.fSinceLastFrame),
      Mode(other.Mode),
      nDelta(other.nDelta),
      nFrames(other.nFrames),
      nCurFrame(other.nCurFrame),
      frameX(other.frameX),
      frameY(other.frameY) {}

void hgeAnimation::ReadSourceWidth() {
  sourceWidth = quad.tex ? hge->Texture_GetWidth(quad.tex, true) : 0;
}

int hgeAnimation::StripWidth() const {
  return origWidth > 0 ? origWidth : sourceWidth;
}

void hgeAnimation::ShowFrame(int n) {
  nCurFrame = n;
  float w = regionW, h = regionH;
  float fx = frameX + n * w, fy = frameY;
  float strip = static_cast<float>(StripWidth());
  // Without a known strip width (no texture) or with a degenerate frame, every frame stays in
  // the first row.
  if (strip > 0 && w > 0) {
    // The small bias keeps an exact fit (W = C * w) from losing a column to rounding.
    int firstRow = std::max(1, static_cast<int>(std::floor((strip - frameX) / w + 1e-4f)));
    if (n >= firstRow) {
      int perRow = std::max(1, static_cast<int>(std::floor(strip / w + 1e-4f)));
      int m = n - firstRow;
      fx = static_cast<float>(m % perRow) * w;
      fy = frameY + static_cast<float>(1 + m / perRow) * h;
    }
  }
  tx = fx;
  ty = fy;
  UpdateTexCoords();
}

void hgeAnimation::SetFrame(int n) {
  n %= nFrames;
  if (n < 0) n += nFrames;
  ShowFrame(n);
}

void hgeAnimation::SetFrames(int n) {
  nFrames = std::max(1, n);
  SetFrame(nCurFrame);
}

void hgeAnimation::SetStripWidth(int w) {
  origWidth = std::max(0, w);
  ShowFrame(nCurFrame);
}

void hgeAnimation::SetTexture(HTEXTURE tex) {
  hgeSprite::SetTexture(tex);
  ReadSourceWidth();
  ShowFrame(nCurFrame);
}

void hgeAnimation::SetTextureRect(float x, float y, float w, float h) {
  frameX = x;
  frameY = y;
  width = regionW = w;
  height = regionH = h;
  ShowFrame(nCurFrame);
}

void hgeAnimation::SetMode(int mode) {
  Mode = mode;
  nDelta = (Mode & HGEANIM_REV) ? -1 : 1;
  ShowFrame(FirstFrame());
}

void hgeAnimation::Play() {
  bPlaying = true;
  fSinceLastFrame = 0;
  nDelta = (Mode & HGEANIM_REV) ? -1 : 1;
  ShowFrame(FirstFrame());
}

void hgeAnimation::Advance() {
  const int natural = (Mode & HGEANIM_REV) ? -1 : 1;
  const bool loop = (Mode & HGEANIM_LOOP) != 0;
  if (nFrames <= 1) {
    if (!loop) bPlaying = false;
    return;
  }
  int next = nCurFrame + nDelta;
  if (next >= 0 && next < nFrames) {
    ShowFrame(next);
    return;
  }
  if (Mode & HGEANIM_PINGPONG) {
    // Off the far end: turn back. Off the starting end: one full cycle is over.
    if (nDelta != natural && !loop) {
      bPlaying = false;
      return;
    }
    nDelta = -nDelta;
    ShowFrame(nCurFrame + nDelta);
    return;
  }
  if (!loop) {
    bPlaying = false;
    return;
  }
  ShowFrame(FirstFrame());
}

void hgeAnimation::Update(float dt) {
  // A zero, negative or broken speed never advances (and must not spin the loop below).
  if (!bPlaying || !(fSpeed > 0.0f) || std::isinf(fSpeed) || !(dt > 0.0f)) return;
  fSinceLastFrame += dt;
  if (fSinceLastFrame < fSpeed) return;
  float steps = std::floor(fSinceLastFrame / fSpeed + 1e-4f);
  fSinceLastFrame = std::max(0.0f, fSinceLastFrame - steps * fSpeed);
  // A very long step (a stall, a paused window) need not walk every frame: a loop repeats
  // after one period, and a single pass ends within two sweeps of the strip.
  if (Mode & HGEANIM_LOOP) {
    float period = (Mode & HGEANIM_PINGPONG) ? 2.0f * (nFrames - 1) : float(nFrames);
    if (period < 1.0f) period = 1.0f;
    if (steps > period) steps = std::fmod(steps, period);
  } else {
    steps = std::min(steps, 2.0f * nFrames + 2.0f);
  }
  for (int i = static_cast<int>(steps); i > 0 && bPlaying; --i) Advance();
}
