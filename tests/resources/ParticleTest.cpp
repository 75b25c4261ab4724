// SPDX-License-Identifier: GPL-3.0-or-later
// Particle systems and the particle manager: emission over time and lifetime, stopping, motion
// by direction, gravity and accelerations, drawing, reproducible runs, and the manager's cap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeParticleManager.h"
#include "platform/hgeParticleSystem.h"
#include "tests/support/TestSupport.h"

namespace {

// The particles born in a frame are the rate times this step: 60 a second gives one a frame, 6000
// gives a hundred.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = std::numbers::pi_v<float>;

class ParticleTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the sprite already exists here although it is
  // declared last.
  ParticleTest() { sprite->SetHotSpot(8, 8); }

  // A still, long-lived, endless emitter; each test changes what it is about.
  hgeParticleSystemInfo Info() const {
    hgeParticleSystemInfo i;
    // The description only borrows the sprite; the fixture owns it and outlives the systems made
    // in a test.
    i.sprite = sprite.get();
    i.nEmission = 100;
    i.fLifetime = -1;
    // Ten seconds outlast the short runs, so there the number alive equals the number emitted.
    // Tests about dying particles set a shorter life.
    i.fParticleLifeMin = i.fParticleLifeMax = 10;
    return i;
  }

  static void Run(hgeParticleSystem& ps, float seconds, float dt = kFrame) {
    // Rounded, not truncated: a quotient such as 0.5 s over a sixtieth can come out just below 30
    // in floats, and truncation would lose a frame.
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) ps.Update(dt);
  }

  // The log keeps growing during a test, so callers compare with a count taken earlier instead of
  // expecting an absolute number.
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const std::string& l : hge->Debug_LogLines()) n += l.find(part) != std::string::npos;
    return n;
  }

  std::vector<hgeQuad> Draw(hgeParticleSystem& ps) {
    hge->Gfx_BeginScene();
    ps.Render();
    // The quads are copied while the scene is still open, so the caller can look at them after it
    // has ended.
    std::vector<hgeQuad> quads = hge->Debug_SceneQuads();
    hge->Gfx_EndScene();
    return quads;
  }

  // Members are built in the order of declaration and destroyed in reverse: the engine exists
  // before the pointer taken from it and before the sprite, and the sprite goes first at the end.
  testing_support::HeadlessEngine engine{"", 7};
  HGE* hge = engine.hge;
  // A plain 16x16 square without a texture, its hot spot in the middle.
  std::unique_ptr<hgeSprite> sprite = std::make_unique<hgeSprite>(0, 0, 0, 16, 16);
};

// ---------------------------------------------------------------------------------------------

struct EmissionCase {
  int rate;
  float dt;
  float lifetime;  // -1: endless
  float seconds;
  // Rate times emitting time, held to the cap: 100 a second for a lifetime of 0.1 s gives 10,
  // however long the run goes on.
  int expected;
};

void PrintTo(const EmissionCase& c, std::ostream* os) {
  *os << c.rate << "/s, dt " << c.dt << ", lifetime " << c.lifetime << ", " << c.seconds << " s";
}

// The fixture already derives from GoogleTest's Test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class EmissionTest : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

// At 37 a second a frame is due about 0.62 of a particle. Dropping the fraction each time would
// emit none at all, while carrying it gives 37 after 60 frames.
TEST_P(EmissionTest, EmitsRatePerSecondCarryingFractions) {
  const EmissionCase& c = GetParam();
  hgeParticleSystemInfo info = Info();
  info.nEmission = c.rate;
  info.fLifetime = c.lifetime;
  hgeParticleSystem ps(&info);
  ps.FireAt(100, 100);
  Run(ps, c.seconds, c.dt);
  EXPECT_NEAR(ps.GetParticlesAlive(), c.expected, 1);
  // The tolerance of one above would let a count just over the cap through, so the cap is checked
  // on its own.
  EXPECT_LE(ps.GetParticlesAlive(), MAX_PARTICLES);
}

// Steps that overrun the lifetime count only up to its end. With steps of 0.2 s and a lifetime of
// 0.5 s, the third step emits for 0.1 s, giving 30 particles and not 36. The case with 100000 a
// second asks for 50000 in a single step, far past the cap.
INSTANTIATE_TEST_SUITE_P(Particles, EmissionTest,
                         ::testing::Values(
                             // Fewer than one particle a frame: the fractions must add up.
                             EmissionCase{1, kFrame, -1, 1, 1}, EmissionCase{37, kFrame, -1, 1, 37},
                             EmissionCase{60, kFrame, -1, 1, 60},
                             EmissionCase{250, 1.0f / 30, -1, 1, 250},
                             EmissionCase{7, 0.25f, -1, 2, 14},
                             // A lifetime cuts the last step short.
                             EmissionCase{60, kFrame, 0.5f, 1, 30},
                             EmissionCase{60, 0.2f, 0.5f, 1, 30},
                             EmissionCase{100, 0.3f, 0.1f, 0.9f, 10},
                             // The cap.
                             EmissionCase{2000, kFrame, -1, 1, MAX_PARTICLES},
                             EmissionCase{100000, 0.5f, -1, 0.5f, MAX_PARTICLES}));

TEST_F(ParticleTest, LifetimeStopsEmissionAndTheManagerDropsTheSystemWhenItsParticlesDie) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 100;
  info.fLifetime = 0.5f;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.25f;
  hgeParticleManager manager;
  // The manager owns the system and has already fired it, which is why its age reads 0 and not the
  // stopped value.
  hgeParticleSystem* ps = manager.SpawnPS(&info, 200, 200);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->GetAge(), 0.0f);

  // Here -1 means that the event hasn't happened. It also lets the loop record only the first
  // stopped frame, and a system that is never dropped fails the last comparison.
  float lastEmitting = -1, stoppedAt = -1, droppedAt = -1;
  // Ninety frames are 1.5 s, twice the time the system should need, so a system that never ends
  // can't hang the test.
  for (int frame = 1; frame <= 90; ++frame) {
    const float t = frame * kFrame;
    manager.Update(kFrame);
    // Must come before any call through the pointer: the update may just have deleted the system,
    // and the loop has to end there.
    if (!manager.IsPSAlive(ps)) {
      droppedAt = t;
      break;
    }
    EXPECT_GT(ps->GetParticlesAlive(), 0) << "t=" << t;
    // An age of zero or more means still emitting. A stopped system reports exactly -2 while its
    // remaining particles live on.
    if (ps->GetAge() >= 0) {
      lastEmitting = t;
    } else if (stoppedAt < 0) {
      EXPECT_EQ(ps->GetAge(), -2.0f);
      stoppedAt = t;
    }
  }
  // Frame times are a sixtieth apart, so each moment may be one frame off; the extra hundredth
  // absorbs float rounding.
  EXPECT_NEAR(lastEmitting, 0.5f - kFrame, kFrame * 1.01f);
  EXPECT_NEAR(stoppedAt, 0.5f, kFrame * 1.01f);
  // The last particles are born at 0.5 s and live 0.25 s; the manager deletes the system in the
  // update that ends them, not before.
  EXPECT_NEAR(droppedAt, 0.75f, kFrame * 1.01f);
  EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(ParticleTest, EndlessSystemRunsUntilStopped) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 50;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.5f;
  hgeParticleSystem ps(&info);
  ps.FireAt(0, 0);
  Run(ps, 10);
  EXPECT_GT(ps.GetAge(), 9.9f);
  // Births and deaths balance by now: 50 a second, each living half a second, leave 25 alive.
  EXPECT_NEAR(ps.GetParticlesAlive(), 25, 1);

  // Stop(false): no more particles, but the live ones finish their lives.
  ps.Stop();
  EXPECT_EQ(ps.GetAge(), -2.0f);
  const int before = ps.GetParticlesAlive();
  // Half of a particle's life: the older ones are gone and the younger ones remain.
  Run(ps, 0.25f);
  EXPECT_GT(ps.GetParticlesAlive(), 0);
  EXPECT_LT(ps.GetParticlesAlive(), before);
  // The rest of the longest life, with one frame to spare for rounding.
  Run(ps, 0.25f + kFrame);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);

  // Fire starts it again from age 0; Stop(true) takes the particles at once.
  ps.Fire();
  EXPECT_EQ(ps.GetAge(), 0.0f);
  Run(ps, 0.2f);
  EXPECT_NEAR(ps.GetAge(), 0.2f, 1e-4);
  // 50 a second for 0.2 s. A count near 10 also shows that no particles were left over from the
  // first run.
  EXPECT_NEAR(ps.GetParticlesAlive(), 10, 1);
  ps.Stop(true);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);
  EXPECT_EQ(ps.GetAge(), -2.0f);
  // Further updates must not bring a stopped system back to life.
  Run(ps, 1);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, FireRestartsASystemThatRanOut) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 100;
  info.fLifetime = 0.2f;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.1f;
  hgeParticleSystem ps(&info);
  ps.FireAt(0, 0);
  // Emission ends at 0.2 s and the last particles die by 0.3 s, so half a second leaves the system
  // stopped and empty.
  Run(ps, 0.5f);
  ASSERT_EQ(ps.GetAge(), -2.0f);
  ASSERT_EQ(ps.GetParticlesAlive(), 0);
  ps.Fire();
  Run(ps, 0.05f);
  EXPECT_NEAR(ps.GetParticlesAlive(), 5, 1);
  // The second run has now lasted 0.25 s, past the lifetime of 0.2 s: Fire grants one full
  // lifetime again and not an endless one.
  Run(ps, 0.2f);
  EXPECT_EQ(ps.GetAge(), -2.0f);
}

// ---------------------------------------------------------------------------------------------
// Motion: where the particles of a short burst are after half a second, from the centre of their
// bounding box relative to the emitter.

struct MotionCase {
  const char* label;
  // Direction is in radians, with 0 pointing up and positive values turning clockwise. The other
  // values are pixels per second, or pixels per second squared for the accelerations.
  float direction, speed, gravity, radial, tangential;
  // The range allowed for the burst's centre relative to the emitter. Y grows downward, so moving
  // up gives a negative dy.
  float minDx, maxDx, minDy, maxDy;
};

// Leaves one side of a range open, for cases where only the sign or a least distance matters.
constexpr float kAny = 1e9f;

void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.label;
}

class MotionTest : public ParticleTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, MovesTheRightWay) {
  const MotionCase& c = GetParam();
  hgeParticleSystemInfo info = Info();
  // Three frames at two particles each: six particles of nearly the same age, which stay close
  // together and can be judged by one centre.
  info.nEmission = 120;
  info.fLifetime = 0.05f;
  info.fDirection = c.direction;
  // An equal minimum and maximum take the chance out of a value, so the result depends on the
  // case's numbers alone.
  info.fSpeedMin = info.fSpeedMax = c.speed;
  info.fGravityMin = info.fGravityMax = c.gravity;
  info.fRadialAccelMin = info.fRadialAccelMax = c.radial;
  info.fTangentialAccelMin = info.fTangentialAccelMax = c.tangential;
  hgeParticleSystem ps(&info);
  ps.TrackBoundingBox(true);
  ps.FireAt(300, 300);
  Run(ps, 0.5f);
  ASSERT_GT(ps.GetParticlesAlive(), 0);
  hgeRect box;
  ps.GetBoundingBox(&box);
  // The middle of the box lies between the oldest and the youngest particles, hence about 48 px
  // and not 50 at 100 px/s.
  const float dx = (box.x1 + box.x2) / 2 - 300;
  const float dy = (box.y1 + box.y2) / 2 - 300;
  EXPECT_GE(dx, c.minDx) << "dy=" << dy;
  EXPECT_LE(dx, c.maxDx) << "dy=" << dy;
  EXPECT_GE(dy, c.minDy) << "dx=" << dx;
  EXPECT_LE(dy, c.maxDy) << "dx=" << dx;
}

// 0.5 s at 100 px/s is about 48 px (the burst is 0.05 s long); gravity 100 gives about 12 px.
INSTANTIATE_TEST_SUITE_P(
    Particles, MotionTest,
    ::testing::Values(
        MotionCase{"DirectionZeroIsUp", 0, 100, 0, 0, 0, -1, 1, -55, -40},
        MotionCase{"QuarterTurnIsRight", kPi / 2, 100, 0, 0, 0, 40, 55, -1, 1},
        MotionCase{"HalfTurnIsDown", kPi, 100, 0, 0, 0, -1, 1, 40, 55},
        MotionCase{"MinusQuarterIsLeft", -kPi / 2, 100, 0, 0, 0, -55, -40, -1, 1},
        MotionCase{"GravityPullsDown", 0, 0, 100, 0, 0, -1, 1, 8, 14},
        MotionCase{"NegativeGravityLifts", 0, 0, -100, 0, 0, -1, 1, -14, -8},
        MotionCase{"RadialPushesOut", kPi / 2, 50, 0, 200, 0, 40, kAny, -1, 1},
        MotionCase{"NegativeRadialPullsIn", kPi / 2, 50, 0, -200, 0, -kAny, 15, -1, 1},
        MotionCase{"TangentialTurnsClockwise", kPi / 2, 50, 0, 0, 200, 0, kAny, 5, kAny},
        MotionCase{"NegativeTangentialTurnsBack", kPi / 2, 50, 0, 0, -200, 0, kAny, -kAny, -5},
        MotionCase{"TangentialFromAboveTurnsRight", 0, 50, 0, 0, 200, 5, kAny, -kAny, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ParticleTest, SpreadIsAConeCentredOnTheDirection) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 500;
  info.fDirection = kPi / 2;  // to the right
  // The spread is the full opening angle, so half of it lies on either side of the direction.
  info.fSpread = kPi / 2;     // 45 degrees either side
  info.fSpeedMin = info.fSpeedMax = 100;
  hgeParticleSystem ps(&info);
  ps.TrackBoundingBox(true);
  ps.FireAt(300, 300);
  Run(ps, 0.3f);
  hgeRect box;
  ps.GetBoundingBox(&box);
  const float reach = box.x2 - 300;
  // At 100 px/s for 0.3 s the farthest particle gets close to 30 px along the axis.
  EXPECT_GT(reach, 25);
  EXPECT_GE(box.x1, 300 - 0.01f) << "nothing goes backwards";
  // A particle at the edge of the cone gets about 30 × 0.71 = 21 px off the axis, so passing half
  // the reach, 15 px, on both sides shows that the cone opens both ways.
  EXPECT_LT(box.y1, 300 - reach * 0.5f) << "the cone opens upward too";
  EXPECT_GT(box.y2, 300 + reach * 0.5f) << "and downward";
  EXPECT_LE(300 - box.y1, reach * 1.01f) << "no wider than 45 degrees";
  EXPECT_LE(box.y2 - 300, reach * 1.01f);
}

TEST_F(ParticleTest, RelativeDirectionFollowsTheMovement) {
  for (const bool relative : {false, true}) {
    hgeParticleSystemInfo info = Info();
    info.nEmission = 600;
    info.fSpeedMin = info.fSpeedMax = 300;
    info.bRelative = relative;
    hgeParticleSystem ps(&info);
    ps.TrackBoundingBox(true);
    ps.FireAt(100, 300);
    for (int i = 1; i <= 10; ++i) {
      // The move comes before the update, which takes the direction from the way covered since the
      // last step. The emitter goes 2 px a frame and the particles 5.
      ps.MoveTo(100 + 2.0f * i, 300);  // moving right
      ps.Update(kFrame);
    }
    hgeRect box;
    ps.GetBoundingBox(&box);
    if (relative) {
      EXPECT_NEAR(box.y1, 300, 0.5f) << "direction 0 relative to a rightward move is right";
      // The emitter itself only gets to 120, so a particle beyond 140 must have flown ahead of it.
      EXPECT_GT(box.x2, 140);
    } else {
      EXPECT_LT(box.y1, 260) << "direction 0 on its own is up";
      // Here the particles rise straight up from where they were born, so none lies further right
      // than the emitter's last place, 120.
      EXPECT_LT(box.x2, 121);
    }
  }
}

TEST_F(ParticleTest, FireAtJumpsWhileMoveToLeavesATrail) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 6000;  // 100 a frame
  hgeParticleSystem ps(&info);
  ps.TrackBoundingBox(true);
  ps.FireAt(0, 0);
  ps.Update(kFrame);
  // Takes away the particles at the origin, which would otherwise stretch the bounding box from
  // there.
  ps.Stop(true);
  ps.FireAt(300, 300);
  ps.Update(kFrame);
  hgeRect box;
  ps.GetBoundingBox(&box);
  // Both edges at 300 show that FireAt left no particles on the way from the origin, and that the
  // box is made of positions without the sprite's size.
  EXPECT_EQ(box.x1, 300);
  EXPECT_EQ(box.x2, 300);

  ps.Stop(true);
  // Fire keeps the present place, 300, so the move that follows has a way to spread the particles
  // over.
  ps.Fire();
  ps.MoveTo(500, 300);
  ps.Update(kFrame);
  ps.GetBoundingBox(&box);
  // A hundred particles are spread at random over 200 px, so some are expected within 50 px of
  // either end.
  EXPECT_LT(box.x1, 350) << "the step's particles lie along the way";
  EXPECT_GT(box.x2, 450);
  EXPECT_GE(box.x1, 300);
  EXPECT_LE(box.x2, 500);

  // Moving the particles with the system keeps the picture, shifted.
  ps.MoveTo(500, 400, true);
  // Stopped but not cleared: the update works the box out again without emitting particles at the
  // new place.
  ps.Stop();
  ps.Update(kFrame);
  ps.GetBoundingBox(&box);
  EXPECT_NEAR(box.y1, 400, 0.01f);
  EXPECT_NEAR(box.y2, 400, 0.01f);
}

// ---------------------------------------------------------------------------------------------

TEST_F(ParticleTest, RenderDrawsWithTheDescriptionAndLeavesTheSpriteAsItWas) {
  sprite->SetColor(0xFF00FF00);
  // One corner gets a colour of its own, so the sprite comes back right only if its corners are
  // restored separately.
  sprite->SetColor(0x11223344, 2);
  hgeParticleSystemInfo info = Info();
  info.nEmission = 90;  // 1.5 in the first frame: one particle
  // Emission ends with the first frame, so the same single particle can be followed through its
  // whole life.
  info.fLifetime = kFrame;
  info.fParticleLifeMin = info.fParticleLifeMax = 1;
  info.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
  info.colColorStart = hgeColor(0xFFFF8040);
  info.colColorEnd = hgeColor(0x00FF8040);
  info.fSizeStart = 2;
  info.fSizeEnd = 0;
  hgeParticleSystem ps(&info);
  ps.FireAt(100, 200);
  ps.Update(kFrame);
  ASSERT_EQ(ps.GetParticlesAlive(), 1);

  std::vector<hgeQuad> quads = Draw(ps);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].blend, BLEND_COLORMUL | BLEND_ALPHAADD);
  for (const hgeVertex& v : quads[0].v) EXPECT_EQ(v.col, 0xFFFF8040u);
  // Vertices 0 and 1 are the ends of the top edge, so their distance is the width. Vertices 0 and
  // 2 are opposite corners, and their mean is the centre.
  EXPECT_NEAR(quads[0].v[1].x - quads[0].v[0].x, 32, 0.01f) << "size 2 of a 16 px sprite";
  EXPECT_NEAR((quads[0].v[0].x + quads[0].v[2].x) / 2, 100, 0.01f) << "about the hot spot";
  EXPECT_NEAR((quads[0].v[0].y + quads[0].v[2].y) / 2, 200, 0.01f);

  EXPECT_EQ(sprite->GetColor(0), 0xFF00FF00u);
  EXPECT_EQ(sprite->GetColor(2), 0x11223344u);
  EXPECT_EQ(sprite->GetBlendMode(), BLEND_DEFAULT);

  // Half way through its life: half the alpha and half the size; drawn at the transposition.
  Run(ps, 0.5f);
  // The shift is added when the particle is drawn: 100 + 50 = 150 across and 200 - 20 = 180 down.
  ps.Transpose(50, -20);
  quads = Draw(ps);
  ASSERT_EQ(quads.size(), 1u);
  // Alpha runs from 0xFF to 0 over one second, so it is near 0x80 at half time; the margin allows
  // for a frame's difference.
  EXPECT_NEAR(static_cast<int>(quads[0].v[0].col >> 24), 0x80, 3);
  // Start and end share red, green and blue, so fading must not touch them.
  EXPECT_EQ(quads[0].v[0].col & 0xFFFFFF, 0xFF8040u);
  EXPECT_NEAR(quads[0].v[1].x - quads[0].v[0].x, 16, 0.3f);
  EXPECT_NEAR((quads[0].v[0].x + quads[0].v[2].x) / 2, 150, 0.01f);
  EXPECT_NEAR((quads[0].v[0].y + quads[0].v[2].y) / 2, 180, 0.01f);

  // A system without a sprite draws nothing and does not crash.
  info.sprite = nullptr;
  hgeParticleSystem bare(&info);
  bare.FireAt(0, 0);
  bare.Update(kFrame);
  EXPECT_TRUE(Draw(bare).empty());
}

// A particle is the sprite as RenderEx draws it at the particle's place, turn and size, whatever
// the sprite's hot spot, flips and region.
TEST_F(ParticleTest, ParticlesAreDrawnAsTheSpritesRenderExWouldDrawThem) {
  struct Case {
    const char* name;
    float hotX, hotY;
    bool flipX, flipY, flipHotSpot;
    float spin;  // radians/s; 0 keeps the particle unturned
    float size;
  };
  const Case cases[] = {
      {"centred", 8, 8, false, false, false, 0, 1},
      {"off centre, turning", 3, 12, false, false, false, 2.5f, 1.5f},
      {"mirrored with its hot spot", 3, 12, true, false, true, 1, 0.75f},
      {"mirrored both ways, hot spot kept", 14, 2, true, true, false, -3, 2},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    hgeSprite drawn(0, 4, 6, 16, 16);
    // A region that is not square, 20 by 10, would show up width and height being mixed up.
    drawn.SetTextureRect(4, 6, 20, 10);
    drawn.SetHotSpot(tc.hotX, tc.hotY);
    drawn.SetFlip(tc.flipX, tc.flipY, tc.flipHotSpot);
    drawn.SetColor(0xFF102030);
    hgeParticleSystemInfo info = Info();
    info.sprite = &drawn;
    info.nEmission = 60;  // one particle in the first frame
    info.fLifetime = kFrame;
    info.fSpinStart = info.fSpinEnd = tc.spin;
    // An equal start and end keep spin and size constant, so the expected quad doesn't depend on
    // the particle's age.
    info.fSizeStart = info.fSizeEnd = tc.size;
    info.colColorStart = info.colColorEnd = hgeColor(0x80C0D0E0);
    hgeParticleSystem ps(&info);
    ps.FireAt(300, 250);
    ps.Update(kFrame);
    ASSERT_EQ(ps.GetParticlesAlive(), 1);
    float rotation = 0;  // the particle's, summed as its updates sum it
    // The turning starts with the update after the birth, so only these seven count. Adding step
    // by step gives the same rounding as the particle, which a single multiplication might not.
    for (int i = 0; i < 7; ++i) {
      ps.Update(kFrame);
      rotation += tc.spin * kFrame;
    }
    ps.Transpose(-20, 5);
    std::vector<hgeQuad> quads = Draw(ps);
    ASSERT_EQ(quads.size(), 1u);

    // The copy takes over the region, hot spot and flips; only colour and blend have to be set to
    // what the particles use.
    hgeSprite reference(drawn);
    reference.SetColor(0x80C0D0E0);
    reference.SetBlendMode(info.blend);
    hge->Gfx_BeginScene();
    reference.RenderEx(300 - 20, 250 + 5, rotation, tc.size);
    // With no quad drawn, at() throws and the test fails, where plain indexing would read past the
    // end.
    const hgeQuad expected = hge->Debug_SceneQuads().at(0);
    hge->Gfx_EndScene();
    EXPECT_EQ(quads[0].tex, expected.tex);
    EXPECT_EQ(quads[0].blend, expected.blend);
    for (int i = 0; i < 4; ++i) {
      // Turning and scaling involve rounding, so positions get a few float steps of tolerance.
      // Texture coordinates and colours must match exactly.
      EXPECT_FLOAT_EQ(quads[0].v[i].x, expected.v[i].x) << "vertex " << i;
      EXPECT_FLOAT_EQ(quads[0].v[i].y, expected.v[i].y) << "vertex " << i;
      EXPECT_EQ(quads[0].v[i].tx, expected.v[i].tx) << "vertex " << i;
      EXPECT_EQ(quads[0].v[i].ty, expected.v[i].ty) << "vertex " << i;
      EXPECT_EQ(quads[0].v[i].col, expected.v[i].col) << "vertex " << i;
    }
    // The shared sprite keeps its own colour and blend.
    EXPECT_EQ(drawn.GetColor(0), 0xFF102030u);
    EXPECT_EQ(drawn.GetBlendMode(), BLEND_DEFAULT);
  }
}

TEST_F(ParticleTest, SameSeedSameRun) {
  hgeParticleSystemInfo info = Info();
  info.nEmission = 200;
  info.fParticleLifeMin = 0.2f;
  info.fParticleLifeMax = 0.9f;
  info.fSpread = 2 * kPi;
  info.fSpeedMin = 10;
  info.fSpeedMax = 150;
  info.fGravityMin = -20;
  info.fGravityMax = 80;
  info.fRadialAccelMin = -30;
  info.fRadialAccelMax = 30;
  info.fTangentialAccelMin = -10;
  info.fTangentialAccelMax = 40;
  info.fSizeVar = 0.5f;
  info.fSpinStart = 1;
  info.fSpinVar = 2;
  info.fColorVar = 0.3f;
  info.fAlphaVar = 0.2f;

  auto run = [&](uint32_t seed) {
    // Seeding comes first and the system is built anew for each run, so nothing of the earlier
    // run's random sequence or particles carries over.
    hge->Random_Seed(seed);
    hgeParticleSystem ps(&info);
    ps.FireAt(400, 300);
    for (int i = 0; i < 60; ++i) {
      ps.MoveTo(400 + i, 300);
      ps.Update(kFrame);
    }
    std::vector<float> picture;
    for (const hgeQuad& q : Draw(ps)) {
      for (const hgeVertex& v : q.v) {
        picture.push_back(v.x);
        picture.push_back(v.y);
        picture.push_back(static_cast<float>(v.col));
      }
    }
    return picture;
  };
  const std::vector<float> first = run(42);
  // Two empty pictures would be equal as well, so the first must hold something.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(42), first);
  // A different seed has to show in the picture; otherwise the equality above could come from
  // randomness not being used at all.
  EXPECT_NE(run(43), first);
}

// ---------------------------------------------------------------------------------------------

TEST_F(ParticleTest, ManagerRefusesBeyondItsCapAndLogsOncePerBurst) {
  const hgeParticleSystemInfo info = Info();
  hgeParticleManager manager;
  std::vector<hgeParticleSystem*> spawned;
  // Fills the manager to its last place; these spawns must all succeed before a refusal can be
  // expected.
  for (int i = 0; i < MAX_PSYSTEMS; ++i) {
    hgeParticleSystem* ps = manager.SpawnPS(&info, i, 0);
    ASSERT_NE(ps, nullptr) << i;
    spawned.push_back(ps);
  }
  EXPECT_EQ(manager.GetCount(), MAX_PSYSTEMS);
  const int logged = LogCount("refused");

  for (int frame = 0; frame < 5; ++frame) {
    // The updates in between don't end the burst: five refusals are counted, but only one line is
    // logged.
    EXPECT_EQ(manager.SpawnPS(&info, 0, 0), nullptr);
    manager.Update(kFrame);
  }
  EXPECT_EQ(manager.GetRefusedCount(), 5);
  EXPECT_EQ(LogCount("refused"), logged + 1);

  // Room again: the spawn works and a later refusal is a new burst.
  manager.KillPS(spawned[10]);
  // Asked before the next spawn, because a new system may be given the freed address and the old
  // pointer would then look alive.
  EXPECT_FALSE(manager.IsPSAlive(spawned[10]));
  EXPECT_EQ(manager.GetCount(), MAX_PSYSTEMS - 1);
  // A spawn that succeeds ends the burst. The two refusals after it bring the count to 5 + 2 = 7
  // and the log to one more line.
  EXPECT_NE(manager.SpawnPS(&info, 0, 0), nullptr);
  EXPECT_EQ(manager.SpawnPS(&info, 0, 0), nullptr);
  EXPECT_EQ(manager.SpawnPS(&info, 0, 0), nullptr);
  EXPECT_EQ(manager.GetRefusedCount(), 7);
  EXPECT_EQ(LogCount("refused"), logged + 2);

  EXPECT_TRUE(manager.IsPSAlive(spawned[0]));
  manager.KillAll();
  EXPECT_EQ(manager.GetCount(), 0);
  EXPECT_FALSE(manager.IsPSAlive(spawned[0]));
  // Without a description nothing is spawned, even though the manager now has all its room.
  EXPECT_EQ(manager.SpawnPS(nullptr, 0, 0), nullptr);
  EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(ParticleTest, ManagerKeepsRunningSystemsAndTransposesAll) {
  hgeParticleSystemInfo burst = Info();
  burst.nEmission = 100;
  burst.fLifetime = 0.1f;
  burst.fParticleLifeMin = burst.fParticleLifeMax = 0.5f;
  const hgeParticleSystemInfo endless = Info();

  hgeParticleManager manager;
  hgeParticleSystem* a = manager.SpawnPS(&burst, 10, 10);
  hgeParticleSystem* b = manager.SpawnPS(&endless, 20, 20);
  // The burst emits until 0.1 s and its last particles live until 0.6 s, so at 0.3 s it has
  // stopped but must still be kept.
  for (int i = 0; i < 18; ++i) manager.Update(kFrame);  // 0.3 s
  EXPECT_TRUE(manager.IsPSAlive(a)) << "stopped, but its particles still live";
  EXPECT_EQ(a->GetAge(), -2.0f);
  // 18 + 24 frames make 0.7 s, past the last particle's death. The endless system must survive the
  // removal of the one spawned before it.
  for (int i = 0; i < 24; ++i) manager.Update(kFrame);  // 0.7 s
  EXPECT_FALSE(manager.IsPSAlive(a));
  EXPECT_TRUE(manager.IsPSAlive(b));

  // Transposition reaches the systems alive now and those spawned later.
  manager.Transpose(100, 50);
  hgeParticleSystem* c = manager.SpawnPS(&endless, 30, 30);
  manager.Update(kFrame);
  float tx, ty;
  // One system was there before the shift and the other came after it; both must report the same
  // values.
  for (hgeParticleSystem* ps : {b, c}) {
    ps->GetTransposition(&tx, &ty);
    EXPECT_EQ(tx, 100);
    EXPECT_EQ(ty, 50);
  }
  hge->Gfx_BeginScene();
  manager.Render();
  const std::vector<hgeQuad> quads = hge->Debug_SceneQuads();
  hge->Gfx_EndScene();
  // One quad for each live particle of the two remaining systems, so nothing of the dropped one is
  // drawn.
  ASSERT_EQ(static_cast<int>(quads.size()), b->GetParticlesAlive() + c->GetParticlesAlive());
  // Still particles: each is drawn centred on its system's position plus the transposition.
  EXPECT_NEAR((quads.front().v[0].x + quads.front().v[2].x) / 2, 120, 0.01f);
  // The last quad belongs to the system spawned last, at 30 + 50 = 80 down, and the first to the
  // older one, at 20 + 100 = 120 across.
  EXPECT_NEAR((quads.back().v[0].y + quads.back().v[2].y) / 2, 80, 0.01f);
}

}  // namespace
