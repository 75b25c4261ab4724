// SPDX-License-Identifier: GPL-3.0-or-later
// Creatures on their own: the frames each action shows, how they turn, when they walk, stand
// or cheer, and, over thousands of frames on a real planet, that they keep to their ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/hgeAnimation.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"
#include "world/Population.h"
#include "world/WorldHarness.h"

namespace {

using world_test::World;

class CreatureTest : public ::testing::Test {
 protected:
  std::vector<HTEXTURE> Look(const std::string& code) {
    std::vector<HTEXTURE> t;
    world.looks.LookTextures(code, nullptr, t);
    return t;
  }
  std::unique_ptr<Creature> Make(float x, float y, const std::string& code = "2_1_3_4_1_") {
    return Creature::OnPlanet(x, y, world.Planet(0).beginY, world.hge, Look(code));
  }

  World world;
};

TEST_F(CreatureTest, ANewCreatureStandsFacingTheViewer) {
  std::unique_ptr<Creature> c(Make(100, 400));
  EXPECT_EQ(c->angle, 0);
  EXPECT_EQ(c->mode, Creature::Standing);
  EXPECT_EQ(c->action, Creature::kTurnRow);
  EXPECT_FLOAT_EQ(c->actions[Creature::kTurnRow].duration, c->standTime);
  EXPECT_EQ(c->CurrentFrame(), 40);
  EXPECT_EQ(c->Direction(), Creature::DirDown);
  EXPECT_FLOAT_EQ(c->footTemplate.left, 30);
  EXPECT_FLOAT_EQ(c->footTemplate.top, 76);
  EXPECT_FLOAT_EQ(c->footTemplate.width, 66);
  EXPECT_FLOAT_EQ(c->footTemplate.height, 20);
  ASSERT_EQ(c->parts.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(c->HasPart(i));
  EXPECT_EQ(c->parts[0]->GetFrames(), 55);
}

TEST_F(CreatureTest, TurnsRunBetweenThePosesAndEndOnTheNewFacing) {
  struct Case {
    int from, by;
    int firstFrame, lastFrame, facing;
  };
  const Case cases[] = {
      {0, -90, 52, 49, 270}, {270, 90, 49, 52, 360}, {360, 90, 40, 43, 90},   {0, 90, 40, 43, 90},
      {90, -90, 43, 40, 0},  {180, 90, 46, 49, 270}, {360, -90, 52, 49, 270}, {180, 0, 46, 46, 180},
  };
  for (const Case& k : cases) {
    std::unique_ptr<Creature> c(Make(100, 400));
    c->angle = k.from;
    c->Turn(k.by);
    const CreatureAction& row = c->actions[Creature::kTurnRow];
    EXPECT_EQ(row.firstFrame, k.firstFrame) << k.from << " by " << k.by;
    EXPECT_EQ(row.lastFrame, k.lastFrame) << k.from << " by " << k.by;
    EXPECT_EQ(row.frameSpan, k.lastFrame - k.firstFrame);
    EXPECT_FLOAT_EQ(row.duration, c->turnTime);
    EXPECT_EQ(c->mode, Creature::Turning);
    EXPECT_EQ(c->angle, k.from) << "the facing changes only when the turn ends";
    c->clock = c->turnTime;
    c->Step(0);
    EXPECT_EQ(c->angle, k.facing) << k.from << " by " << k.by;
    EXPECT_EQ(c->previousMode, Creature::Turning);
  }
}

TEST_F(CreatureTest, DrawingShowsTheFrameOfTheActionClockOnEveryPart) {
  std::unique_ptr<Creature> c(Make(100, 400));
  c->Turn(-90);  // 52 towards 49 in 0.25 s
  c->Render(0.1f);
  for (auto& p : c->parts) EXPECT_EQ(p->GetFrame(), 50);
  EXPECT_FLOAT_EQ(c->actions[Creature::kTurnRow].progress, 0.4f);

  // The special action's last picture, "55", is frame 0 of the sheet.
  c->action = Creature::kSpecialRow;
  c->mode = Creature::Special;
  c->clock = 0;
  c->Render(c->specialInTime * 0.99f);
  EXPECT_EQ(c->parts[0]->GetFrame(), 54);
  c->Render(c->specialInTime * 0.01f + 1e-4f);
  EXPECT_EQ(c->parts[0]->GetFrame(), 0);

  // Drawn stretched over the sprite rectangle, body first.
  world.draw = [&](float) { c->Render(0); };
  world.Frames(1);
  const std::vector<hgeQuad>& q = world.hge->Debug_SceneQuads();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[0].tex, Look("2_1_3_4_1_")[0]);
  EXPECT_FLOAT_EQ(q[0].v[0].x, c->spriteRect.x1);
  EXPECT_FLOAT_EQ(q[0].v[2].y, c->spriteRect.y2);
}

TEST_F(CreatureTest, MissingPartsAreNotDrawnAndInvisibleOnesKeepTheirClock) {
  std::unique_ptr<Creature> c(Make(100, 400, "3_0_99_-1_2_"));
  EXPECT_TRUE(c->HasPart(0));
  EXPECT_FALSE(c->HasPart(1));
  EXPECT_FALSE(c->HasPart(2));
  EXPECT_FALSE(c->HasPart(3));
  EXPECT_TRUE(c->HasPart(4));
  world.draw = [&](float dt) { c->Render(dt); };
  world.Frames(1);
  EXPECT_EQ(world.hge->Debug_SceneQuads().size(), 2u);

  c->SetVisible(false);
  float clock = c->clock;
  world.Frames(5);
  EXPECT_TRUE(world.hge->Debug_SceneQuads().empty());
  EXPECT_FLOAT_EQ(c->clock, clock);

  std::unique_ptr<Creature> bare(Creature::OnPlanet(0, 0, 330, world.hge, {}));
  bare->Render(0.1f);  // nothing to draw, nothing broken
  EXPECT_TRUE(bare->parts.empty());
}

TEST_F(CreatureTest, FacingTheViewerAndFreeItCheersOneTimeInFive) {
  std::unique_ptr<Creature> c(Make(100, 400));
  int special = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    c->angle = 0;
    c->previousMode = Creature::Standing;
    c->ChooseNext();
    if (c->action == Creature::kSpecialRow) {
      ++special;
      EXPECT_EQ(c->mode, Creature::Special);
    }
  }
  EXPECT_NEAR(static_cast<double>(special) / n, 0.2, 0.015);
}

TEST_F(CreatureTest, ChoicesFollowTheLastAction) {
  // For each facing other than the viewer (no cheering there): after a turn the creature walks
  // or stands; after standing it walks or turns; never stands twice in a row.
  for (int angle : {90, 180, 270}) {
    std::unique_ptr<Creature> c(Make(100, 400));
    int walked = 0, stood = 0, turned = 0;
    for (int i = 0; i < 3000; ++i) {
      c->angle = angle;
      c->previousMode = i % 2 ? Creature::Turning : Creature::Standing;
      int previous = c->previousMode;
      c->ChooseNext();
      bool walk = c->action >= 0 && c->action <= 3;
      bool stand = c->action == Creature::kTurnRow && c->mode == Creature::Standing;
      bool turn = c->action == Creature::kTurnRow && c->mode == Creature::Turning;
      ASSERT_TRUE(walk || stand || turn);
      if (previous == Creature::Turning) {
        EXPECT_FALSE(turn) << angle;
      } else {
        EXPECT_FALSE(stand) << angle;
      }
      walked += walk;
      stood += stand;
      turned += turn;
    }
    EXPECT_GT(walked, 1000);
    EXPECT_GT(stood, 300);
    EXPECT_GT(turned, 300);
  }
}

TEST_F(CreatureTest, FacingABlockedWayItTurnsAndNeverStartsWalking) {
  for (int dir = 0; dir < 4; ++dir) {
    static const int kAngle[4] = {180, 90, 0, 270};
    std::unique_ptr<Creature> c(Make(100, 400));
    for (int i = 0; i < 500; ++i) {
      c->angle = kAngle[dir];
      c->previousMode = Creature::Standing;
      c->edgeFlags[dir] = true;
      ASSERT_EQ(c->Direction(), dir);
      c->ChooseNext();
      EXPECT_EQ(c->mode, Creature::Turning);
      EXPECT_NE(c->actions[Creature::kTurnRow].frameSpan, 0);
    }
    EXPECT_FALSE(c->StartWalk());
    EXPECT_EQ(c->mode, Creature::WalkRefused);
  }
}

class CreatureOnPlanetTest : public CreatureTest {
 protected:
  CreatureOnPlanetTest() {
    world.update = [this](float dt) { population.Update(dt, false); };
    world.draw = [this](float dt) {
      if (drawing) population.Render(dt);
    };
  }
  // Starts c walking the way it faces now.
  void Walk(Creature* c, int angle) {
    c->angle = angle;
    c->targetAngle = angle;
    c->clock = 0;
    ASSERT_TRUE(c->StartWalk());
  }
  Population population;
  bool drawing = true;
};

TEST_F(CreatureOnPlanetTest, AWalkerStopsAtTheEdgeButEndsItsWalkingFrames) {
  std::unique_ptr<Creature> made = Make(700, 450);
  Creature* c = made.get();
  // Feet 5 pixels from the right edge: less than one walking action away.
  c->position.x = 795 - (c->footTemplate.left + c->footTemplate.width) * c->scale.x;
  c->UpdateGeometry();
  ASSERT_TRUE(population.Add(1, std::move(made)));
  world.Frames(1);
  Walk(c, 270);  // right
  float lastX = c->position.x;
  bool stopped = false;
  for (int i = 0; i < 600 && !stopped; ++i) {
    world.Frames(1);
    if (c->mode == Creature::Walking && c->position.x == lastX && c->edgeFlags[BlockedRight]) {
      stopped = true;
      EXPECT_EQ(c->action, 11) << "still on the walking frames";
      int walking = 0;
      while (c->mode == Creature::Walking && walking < 100) {
        world.Frames(1);
        ++walking;
        EXPECT_NEAR(c->position.x, lastX, 1e-3);
      }
      EXPECT_LT(walking, 100);
      EXPECT_EQ(c->action, 7) << "then it stops walking";
    }
    lastX = c->position.x;
  }
  ASSERT_TRUE(stopped);
  EXPECT_LE(c->footRect.x2, 800 + 1.0f);
}

TEST_F(CreatureOnPlanetTest, APausedCreatureHoldsItsFrameAndPlace) {
  Creature* c = population.Add(1, Make(300, 450));
  ASSERT_TRUE(c);
  world.Frames(1);
  Walk(c, 90);  // left
  world.Frames(30);
  ASSERT_EQ(c->mode, Creature::Walking);
  c->SetPaused(true);
  const float x = c->position.x, clock = c->clock;
  const int action = c->action, frame = c->parts[0]->GetFrame();
  world.Frames(120);
  EXPECT_FLOAT_EQ(c->position.x, x);
  EXPECT_FLOAT_EQ(c->clock, clock);
  EXPECT_EQ(c->action, action);
  EXPECT_EQ(c->parts[0]->GetFrame(), frame);
  c->SetPaused(false);
  world.Frames(2);
  EXPECT_LT(c->position.x, x) << "it goes on with the same walk";
  EXPECT_EQ(c->action, action);
}

TEST_F(CreatureOnPlanetTest, WhileThePlanetIsNotDrawnAWalkerGoesOnUntilBlocked) {
  Creature* c = population.Add(1, Make(300, 450));
  ASSERT_TRUE(c);
  world.Frames(1);
  Walk(c, 90);
  world.Frames(30);
  ASSERT_EQ(c->mode, Creature::Walking);
  drawing = false;
  world.Frames(60 * 30);
  EXPECT_EQ(c->mode, Creature::Walking);
  EXPECT_TRUE(c->edgeFlags[BlockedLeft]);
  EXPECT_NEAR(c->footRect.x1, 0, 1.0);
}

// Ten dressed creatures among objects on the grass planet, drawn every frame for two minutes.
class CrowdTest : public CreatureOnPlanetTest {
 protected:
  struct Track {
    float worstOverlap = 0;        // the deepest overlap of two feet that started apart
    float edge[4] = {0, 0, 0, 0};  // how far feet went past the top, left, bottom, right edge
    std::vector<Float2> final;
    int walks = 0, turns = 0, cheers = 0;
  };

  // Runs the crowd for `frames` frames of dt seconds each (the engine's own step by default).
  Track Run(uint32_t seed, int frames, float dt = 0) {
    if (dt > 0) {
      world.update = [this, dt](float) { population.Update(dt, false); };
      world.draw = [this, dt](float) { population.Render(dt); };
    }
    world.sky = true;
    population.entries.clear();
    world.hge->Random_Seed(seed);
    const PlanetInfo& grass = world.Planet(0);
    HTEXTURE tex = world.Objects(0)->GetTexture(grass.objects[2].texName.c_str());
    const float objectSpots[4][2] = {{100, 380}, {350, 450}, {600, 400}, {250, 330}};
    int id = 1;
    for (const auto& s : objectSpots)
      population.Add(id++,
                     std::make_unique<PlanetObject>(tex, grass.objects[2], s[0], s[1], world.hge));
    const char* looks[] = {"1_1_1_1_1_", "2_2_2_2_2_", "3_3_3_3_3_", "4_4_4_4_1_", "5_1_5_5_2_"};
    for (int i = 0; i < 10; ++i) {
      population.Add(id, Make(800, 600, looks[i % 5]));
      EXPECT_TRUE(population.PlaceAtRandom(id, false));
      ++id;
    }
    Track t;
    std::vector<std::vector<bool>> apart(id, std::vector<bool>(id, true));
    auto overlap = [](const hgeRect& a, const hgeRect& b) {
      float w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
      float h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
      return std::min(w, h);
    };
    for (const auto& a : population.entries)
      for (const auto& b : population.entries)
        if (a.id != b.id && overlap(a.inhabitant->footRect, b.inhabitant->footRect) > 0)
          apart[a.id][b.id] = false;
    std::vector<int> lastAction(id, -1);
    for (int f = 0; f < frames; ++f) {
      world.Frames(1);
      for (const auto& e : population.entries) {
        Creature* c = e.AsCreature();
        if (!c) continue;
        const hgeRect& r = c->footRect;
        t.edge[0] = std::max(t.edge[0], c->liveArea.y1 - r.y1);
        t.edge[1] = std::max(t.edge[1], c->liveArea.x1 - r.x1);
        t.edge[2] = std::max(t.edge[2], r.y2 - c->liveArea.y2);
        t.edge[3] = std::max(t.edge[3], r.x2 - c->liveArea.x2);
        for (const auto& o : population.entries)
          if (o.id != e.id && apart[e.id][o.id])
            t.worstOverlap = std::max(t.worstOverlap, overlap(r, o.inhabitant->footRect));
        int& was = lastAction[e.id];
        if (c->action != was) {
          t.walks += c->mode == Creature::Walking;
          t.turns += c->mode == Creature::Turning;
          t.cheers += c->action == Creature::kSpecialRow;
        }
        was = c->action;
      }
    }
    for (const auto& e : population.entries) t.final.push_back(e.inhabitant->position);
    return t;
  }
};

TEST_F(CrowdTest, CreaturesKeepToTheirGroundAndOutOfEachOthersFeet) {
  Track t = Run(7, 60 * 120);
  // A way is blocked once the feet touch its edge, and a step ends at most a hair past it; the
  // feet that spread sideways as a creature walks down and grows are held in as well.
  for (int side = 0; side < 4; ++side) EXPECT_LT(t.edge[side], 1.0f) << "side " << side;
  // Feet that start apart meet but do not pass through each other.
  EXPECT_LT(t.worstOverlap, 4.0f);
  EXPECT_GT(t.walks, 200);
  EXPECT_GT(t.turns, 200);
  EXPECT_GT(t.cheers, 20);
}

TEST_F(CrowdTest, FeetStayInsideEveryEdgeAtAnyFrameRate) {
  // A long frame moves a walker a whole step at once, and a walk up or down changes its scale,
  // which spreads its feet sideways; neither may carry them past an edge of the ground. From
  // the display's rate down to the longest frame a headless run allows.
  for (float fps : {60.0f, 30.0f, 20.0f, 10.0f, 4.0f, 2.0f, 1.0f}) {
    Track t = Run(7, static_cast<int>(fps * 240), 1 / fps);
    for (int side = 0; side < 4; ++side)
      EXPECT_LT(t.edge[side], 1.0f) << fps << " frames a second, side " << side;
    EXPECT_GT(t.walks, 100) << fps << " frames a second";
  }
}

TEST_F(CrowdTest, TheSameSeedReplaysTheSamePositions) {
  Track a = Run(11, 60 * 20);
  Track b = Run(11, 60 * 20);
  Track c = Run(12, 60 * 20);
  ASSERT_EQ(a.final.size(), b.final.size());
  bool differs = false;
  for (size_t i = 0; i < a.final.size(); ++i) {
    EXPECT_EQ(a.final[i].x, b.final[i].x);
    EXPECT_EQ(a.final[i].y, b.final[i].y);
    differs |= a.final[i].x != c.final[i].x || a.final[i].y != c.final[i].y;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
