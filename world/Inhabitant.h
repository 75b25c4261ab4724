// SPDX-License-Identifier: GPL-3.0-or-later
// Something that lives on the shown planet, an object or a creature: its geometry (see
// InhabitantGeometry), whether it is shown and takes part, and being dragged with the mouse in
// the world editor. Derived classes draw themselves through Render.
#pragma once

#include "platform/EngineRef.h"
#include "world/InhabitantGeometry.h"

// The left button and the mouse in one frame, as HandleDrag reads them.
struct DragInput {
  bool press = false, release = false;
  float x = 0, y = 0;
};

class Inhabitant : public InhabitantGeometry {
 public:
  Inhabitant(const FrameRect& frame, const FootTemplate& foot, const hgeRect& live,
             const ScaleRange& range, HGE* hge);
  virtual ~Inhabitant();
  Inhabitant(const Inhabitant&) = delete;
  Inhabitant& operator=(const Inhabitant&) = delete;

  // Advances the inhabitant's animation by dt and draws it; this base draws its outlines.
  virtual void Render(float dt);

  // One frame of the left-button drag; true while held. A release puts the inhabitant where it
  // was dropped when its feet fit there, and back where it was grabbed otherwise.
  bool HandleDrag();
  // False when HandleDrag, given this frame's button and mouse, would change nothing and
  // return false: the inhabitant is not held, and neither a release nor a press on it came.
  bool MayTakeDrag(const DragInput& input) const {
    return input.release || Held() ||
           (input.press && draggable && spriteRect.TestPoint(input.x, input.y));
  }
  // The next press on the inhabitant and the next release are not taken as a drag.
  void IgnoreNextClick() { skipPress = skipRelease = true; }

  // Carrying with the keys, the drag's counterpart: Lift holds the inhabitant by the middle of
  // its sprite as a press there would; CarryBy moves it, as far as its feet stay inside its
  // live area on the way; PutDown lets go as a release does, with the blocking flags the caller
  // has brought up to date (true: it stays where it is); PutBack sends it back where it was
  // lifted.
  void Lift();
  void CarryBy(float dx, float dy);
  bool PutDown();
  void PutBack();
  bool Carried() const { return carried; }

  void SetActive(bool value) { active = value; }
  void SetVisible(bool value) { visible = value; }
  bool Held() const { return holdState == kHeld; }

  static constexpr int kHeld = 2;

  bool dragging = false;
  EngineRef hge;
  bool skipRelease = false;
  bool skipPress = false;
  int holdState = 0;
  bool draggable = true;
  bool active = true;
  bool visible = true;

 private:
  // Held from now on by the point (x, y), which the sprite keeps under it.
  void Grab(float x, float y);
  // Ends the hold: in the new place when `stay`, else back where it was grabbed.
  void LetGo(bool stay);

  // The scale the inhabitant had when it was grabbed, given back when it cannot be dropped.
  Float2 rememberedScale;
  bool carried = false;  // held by the keys rather than the mouse
};
