// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Creature.h"

#include <algorithm>
#include <cmath>

#include "platform/hgeAnimation.h"

namespace {

constexpr FootTemplate kCreatureFeet = {30, 76, 66, 20};

// The standing pose of each facing, 0 to 360 degrees in steps of 90.
int PoseFrame(int angle) {
  // Poses lie three frames apart, and a turn plays the frames between two of them. The front pose
  // exists twice, as 40 for 0 and 52 for 360, so turns across the front also run through
  // neighbouring frames.
  switch (angle) {
    case 90:
      return 43;
    case 180:
      return 46;
    case 270:
      return 49;
    case 360:
      return 52;
    default:
      return 40;
  }
}

}  // namespace

Creature::Creature(const FrameRect& frame, const hgeRect& live, const ScaleRange& range,
                   HGE* engine, const std::vector<HTEXTURE>& textures)
    : Inhabitant(frame, kCreatureFeet, live, range, engine) {
  // Must come before StartStand: it fills the turn row too and would undo the standing pose.
  FillActions();
  SetParts(textures);
  StartStand(standTime);
}

Creature::~Creature() = default;

std::unique_ptr<Creature> Creature::OnPlanet(float x, float y, float beginY, HGE* engine,
                                             const std::vector<HTEXTURE>& textures) {
  return std::make_unique<Creature>(FrameRect{x, y, kFrameSize, kFrameSize},
                                    hgeRect(0, beginY, 800, 600),
                                    ScaleRange{0.5f, 0.5f, 1.0f, 1.0f}, engine, textures);
}

// Rows 0 to 3 start a walk, 8 to 11 walk and 4 to 7 stop, each group in the order down, up, left,
// right. Facing down, the chain is 0, 8, 4: frames 0 to 4, 4 to 9, then 9 back to 4. Durations are
// copied when the table is filled, so a later change to walkTime does not reach it.
void Creature::FillActions() {
  auto row = [this](int i, int first, int last, float duration, int next, int rowMode) {
    actions[i] = {duration, 0, first, last, last - first, false, next, rowMode};
  };
  row(0, 0, 4, startWalkTime, 8, Standing);
  row(1, 30, 34, startWalkTime, 9, Standing);
  row(2, 20, 24, startWalkTime, 10, Standing);
  row(3, 10, 14, startWalkTime, 11, Standing);
  row(4, 9, 4, stopWalkTime, kChoose, Standing);
  row(5, 39, 34, stopWalkTime, kChoose, Standing);
  row(6, 29, 24, stopWalkTime, kChoose, Standing);
  row(7, 19, 14, stopWalkTime, kChoose, Standing);
  row(8, 4, 9, walkTime, 4, Walking);
  row(9, 34, 39, walkTime, 5, Walking);
  row(10, 24, 29, walkTime, 6, Walking);
  row(11, 14, 19, walkTime, 7, Walking);
  row(kTurnRow, 40, 40, turnTime, kChoose, Turning);
  // Rows 13 to 16 are never entered; they stand still on the first pose.
  for (int i = 13; i <= 16; ++i) row(i, 40, 40, standTime, kChoose, Standing);
  row(17, 52, 55, specialInTime, 18, Special);
  row(18, 55, 52, specialOutTime, kChoose, Special);
}

void Creature::SetParts(const std::vector<HTEXTURE>& textures) {
  parts.clear();
  for (size_t i = 0; i < textures.size() && i < 5; ++i) {
    if (!textures[i]) {
      // An empty slot keeps the later parts at their own index, which HasPart relies on.
      parts.push_back(nullptr);
      continue;
    }
    parts.push_back(std::make_unique<hgeAnimation>(textures[i], kFrames, 10.0f, 0, 0,
                                                   frameRect.width, frameRect.height));
  }
}

int Creature::Direction() const {
  static const int kByQuarter[4] = {DirDown, DirLeft, DirUp, DirRight};
  // Brings any angle into 0 to 359 first: 360 becomes 0 and faces down, -90 becomes 270 and faces
  // right.
  int quarter = ((angle % 360 + 360) % 360) / 90;
  return kByQuarter[quarter & 3];
}

// Interpolates along the row and cuts to a whole frame. Row 8 at half its time gives 5 * 0.5 + 4 =
// 6.5, so frame 6; a negative span plays backwards.
int Creature::CurrentFrame() const {
  const CreatureAction& row = actions[action];
  if (row.still) return row.firstFrame;
  // A clock far past a short action (a creature drawn but never stepped) must still give a
  // frame number an int can hold; the sheet repeats every 55 frames anyway.
  float progress = row.duration > 0 ? clock / row.duration : 0;
  float frame = row.frameSpan * progress + row.firstFrame;
  if (!std::isfinite(frame))
    frame = 0;
  else if (std::fabs(frame) >= 1e9f)
    frame = std::fmod(frame, static_cast<float>(kFrames));
  return static_cast<int>(frame);
}

void Creature::Render(float dt) {
  if (!visible) return;
  if (!paused) clock += dt;
  CreatureAction& row = actions[action];
  row.progress = row.duration > 0 ? clock / row.duration : 0;
  int frame = CurrentFrame();
  // The clock has already advanced, so a creature outside the window still finishes its actions;
  // an invisible one does not.
  if (!OnScreen(spriteRect)) return;
  for (auto& part : parts) {
    if (!part) continue;
    part->SetFrame(frame);
    part->RenderStretch(spriteRect.x1, spriteRect.y1, spriteRect.x2, spriteRect.y2);
  }
}

void Creature::Step(float dt) {
  if (paused) dt = 0;
  int dir = Direction();
  if (mode == Walking && !Blocked(dir)) {
    const Float2 from = position;
    switch (dir) {
      case DirUp:
        position.y -= speedY * dt * scale.y;
        break;
      case DirLeft:
        position.x -= speedX * dt;
        break;
      case DirDown:
        position.y += speedY * dt * scale.y;
        break;
      default:
        position.x += speedX * dt;
        break;
    }
    HoldFeetInside(from);
  }
  const CreatureAction& row = actions[action];
  if (row.duration <= clock) {
    angle = targetAngle;
    clock = 0;
    previousMode = mode;
    int n = row.next;
    if (n == kChoose) {
      ChooseNext();
    } else {
      action = n;
      mode = actions[n].mode;
    }
  }
}

void Creature::HoldFeetInside(const Float2& from) {
  // A held creature goes where the pointer takes it; the drop decides whether it may stay.
  if (Held()) return;
  auto feetAt = [this](Float2 p) {
    InhabitantGeometry probe = *this;
    probe.position = p;
    probe.UpdateGeometry();
    return probe.footRect;
  };
  // How far the feet lie past each edge, in the order of the edge flags.
  auto past = [this](const hgeRect& r, int side) {
    switch (side) {
      case DirUp:
        return liveArea.y1 - r.y1;
      case DirLeft:
        return liveArea.x1 - r.x1;
      case DirDown:
        return r.y2 - liveArea.y2;
      default:
        return r.x2 - liveArea.x2;
    }
  };
  // A step may end a hair past an edge, so that the edge blocks the next one, but never
  // further than that, nor further than the feet already were.
  const hgeRect before = feetAt(from);
  float limit[4];
  for (int side = 0; side < 4; ++side) limit[side] = std::max(past(before, side), kEdgeSlack);
  auto fitsVertically = [&](const hgeRect& r) {
    return past(r, DirUp) <= limit[DirUp] && past(r, DirDown) <= limit[DirDown];
  };
  if (position.y != from.y && !fitsVertically(feetAt(position))) {
    // The feet move monotonically with the step: the longest part of it that fits.
    float lo = 0, hi = 1;
    const float dy = position.y - from.y;
    for (int i = 0; i < 24; ++i) {
      float mid = (lo + hi) / 2;
      if (fitsVertically(feetAt({position.x, from.y + dy * mid})))
        lo = mid;
      else
        hi = mid;
    }
    position.y = from.y + dy * lo;
  }
  // Sideways the scale does not change, so the feet shift with the position, pixel for pixel.
  const hgeRect after = feetAt(position);
  float right = past(after, DirRight) - limit[DirRight];
  if (right > 0) position.x -= right;
  float left = past(feetAt(position), DirLeft) - limit[DirLeft];
  if (left > 0) position.x += left;
}

void Creature::ChooseNext() {
  int dir = Direction();
  if (!Blocked(dir)) {
    if (dir == DirDown) {
      // With both speeds at 20 this draws from 0 to 4, so the special animation has one chance in
      // five.
      int r = hge->Random_Int(0, static_cast<int>((speedY + speedX) / 10));
      if (r == 0) {
        action = kSpecialRow;
        mode = Special;
        return;
      }
    }
    // 0 is turn, 1 walk, 2 stand. After a turn the draw is 1 or 2, and after standing 0 or 1, so
    // neither repeats itself. Stopping rows count as standing. A blocked creature skips the draw
    // and turns.
    int low = previousMode == Turning ? 1 : 0;
    int high = previousMode == Standing ? 1 : 2;
    int c = hge->Random_Int(low, high);
    if (c == 2) {
      StartStand(standTime);
      return;
    }
    if (c == 1 && StartWalk()) return;
  }
  int sign = hge->Random_Float(0, 1) > 0.5f ? -1 : 1;
  int amount = hge->Random_Float(0, 1) > 0.5f ? turnStepB : turnStepA;
  Turn(sign * amount);
}

bool Creature::StartWalk() {
  int dir = Direction();
  if (Blocked(dir)) {
    mode = WalkRefused;
    return false;
  }
  static const int kStartRow[4] = {1, 2, 0, 3};  // by direction: up, left, down, right
  action = kStartRow[dir];
  mode = actions[action].mode;
  return true;
}

// Only the sign of amount counts. From 270, a positive turn plays 49 to 52 and ends at 360; the
// next starts again at 40 and ends at 90. From 0, a negative turn starts at 52 and ends at 270.
// The clock is left alone, as Step zeroes it before choosing.
void Creature::Turn(int amount) {
  int first = PoseFrame(angle);
  int last = first;
  if (amount < 0) {
    targetAngle = angle - 90;
    if (targetAngle < 0) {
      targetAngle = angle + 270;
      first = 52;
    }
    last = first - 3;
  } else if (amount > 0) {
    targetAngle = angle + 90;
    if (targetAngle > 360) {
      targetAngle = angle - 270;
      first = 40;
    }
    last = first + 3;
  } else {
    targetAngle = angle;
  }
  actions[kTurnRow] = {turnTime, 0, first, last, last - first, false, kChoose, Turning};
  mode = Turning;
  action = kTurnRow;
}

void Creature::StartStand(float seconds) {
  Turn(0);
  actions[kTurnRow].duration = seconds;
  actions[kTurnRow].next = kChoose;
  action = kTurnRow;
  // Set after Turn, which leaves the mode at Turning.
  mode = Standing;
}
