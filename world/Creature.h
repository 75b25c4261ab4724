// SPDX-License-Identifier: GPL-3.0-or-later
// A walking creature: five look-part sheets of 55 frames of 128 by 128 pixels, drawn one over
// another with one frame number, and a small behaviour that chains actions: stand, turn by 90
// degrees, start walking, walk, stop, and a special animation when facing the viewer. All its
// chances come from the engine's seeded random numbers, so a seeded run replays exactly.
//
// The action clock advances only while the creature is drawn (Render); Step moves it and
// chooses the next action, and runs whether or not the scene is drawn.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/hge.h"
#include "world/Inhabitant.h"

class hgeAnimation;

struct CreatureAction {
  float duration = 0;
  float progress = 0;  // clock / duration, written on each draw
  int firstFrame = 0;
  int lastFrame = 0;
  int frameSpan = 0;
  bool still = false;  // show firstFrame only
  int next = 0;        // row that follows; kChoose: the creature decides
  int mode = 0;
};

class Creature : public Inhabitant {
 public:
  static constexpr int kFrames = 55;
  static constexpr float kFrameSize = 128;
  static constexpr int kActionRows = 19;
  static constexpr int kChoose = 19;
  static constexpr int kTurnRow = 12;
  static constexpr int kSpecialRow = 17;
  // How far past an edge a step may carry the feet: enough for the edge to block the next step.
  static constexpr float kEdgeSlack = 0.25f;

  // Action kinds (mode).
  enum { Turning = 0, Walking = 1, Standing = 2, Special = 3, WalkRefused = 4 };
  // Walking directions; edgeFlags uses the same numbering.
  enum { DirUp = 0, DirLeft = 1, DirDown = 2, DirRight = 3 };

  // textures: one per look part (0 for a part not drawn); more than five are ignored.
  Creature(const FrameRect& frame, const hgeRect& live, const ScaleRange& range, HGE* hge,
           const std::vector<HTEXTURE>& textures);
  ~Creature() override;

  // The geometry every creator uses: a 128-pixel frame at (x, y) on a planet whose creatures
  // live from beginY down to the bottom of the window.
  static std::unique_ptr<Creature> OnPlanet(float x, float y, float beginY, HGE* hge,
                                            const std::vector<HTEXTURE>& textures);

  // Replaces the part animations; the frame shown stays the action's.
  void SetParts(const std::vector<HTEXTURE>& textures);
  void SetPaused(bool value) { paused = value; }
  // One step of behaviour: move when walking, and at the end of an action take the next.
  void Step(float dt);
  void Render(float dt) override;

  // The walking direction the creature faces.
  int Direction() const;
  // The frame the current action shows at the current clock.
  int CurrentFrame() const;
  bool HasPart(int i) const { return i >= 0 && i < static_cast<int>(parts.size()) && parts[i]; }

  float startWalkTime = 0.3f;
  float stopWalkTime = 0.4f;
  float walkTime = 0.7f;
  float specialInTime = 1.0f;
  float specialOutTime = 1.0f;
  float turnTime = 0.25f;
  float standTime = 0.5f;
  int turnStepA = 90;
  int turnStepB = 90;
  std::vector<std::unique_ptr<hgeAnimation>> parts;
  float speedX = 20;
  float speedY = 20;
  int angle = 0;  // 0 facing the viewer, 90 left, 180 away, 270 right; 360 is 0 again
  int targetAngle = 0;
  int mode = Standing;
  int action = kTurnRow;
  int previousMode = Standing;
  float clock = 0;
  std::array<CreatureAction, kActionRows> actions;
  bool paused = false;

  // The steps of the behaviour, open to the shop and to tests that set a creature up.
  // Picks the next action when the last one said "choose".
  void ChooseNext();
  // Starts walking the way the creature faces; false (action kind WalkRefused) when blocked.
  bool StartWalk();
  // Shortens the walking step just taken from `from` so that the feet end no further past an
  // edge of the live area than kEdgeSlack, or than they already were.
  void HoldFeetInside(const Float2& from);
  // Turns by -90, 0 or +90 degrees over turnTime.
  void Turn(int amount);
  // Stands in the pose of the current facing for the given time.
  void StartStand(float seconds);

 private:
  void FillActions();
};
