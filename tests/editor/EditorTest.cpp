// SPDX-License-Identifier: GPL-3.0-or-later
// The world editor in this process: its slides, the points key, buying at the edges of what
// the catalogue and the save may hold, dragging into the basket and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "editor/EditorSaves.h"
#include "editor/EditorWorld.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeGUI.h"
#include "platform/hgeGUIObject.h"
#include "ui/MessageBoxScreen.h"
#include "world/ButtonSlide.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"
#include "world/Population.h"

namespace editor_test {
namespace {

// Steps a slide like the editor does and says where its control ends.
float RunSlide(ButtonSlide& s, float seconds, float x) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
    float dx = 0, dy = 0;
    if (s.Step(1.0f / 60, dx, dy)) x += dx;
  }
  return x;
}

TEST(ButtonSlide, EndsExactlyAtRestAndATurnRunsBackAsFarAsItCame) {
  struct Turn {
    float after;  // seconds of sliding before the toggle
    bool show;
  };
  struct Case {
    std::vector<Turn> turns;
    float end;  // where the control is once everything has stopped
  };
  const Case cases[] = {
      {{}, 127},                              // shown in full, not a frame further
      {{{0.5f, false}}, 0},                   // turned round half-way: back home
      {{{0.25f, false}, {0.1f, true}}, 127},  // turned twice: on to the end
      {{{0.3f, true}}, 127},                  // toggled the way it goes: goes on
      {{{1.5f, false}}, 0},                   // hidden after it finished: all the way
      {{{0.7f, false}, {0.2f, true}, {0.05f, false}}, 0},
  };
  for (const Case& c : cases) {
    ButtonSlide s;
    s.velocity[0] = 127;
    s.elapsed = 2;
    s.Toggle(true);
    float x = 0;
    for (const Turn& t : c.turns) {
      x = RunSlide(s, t.after, x);
      s.Toggle(t.show);
    }
    x = RunSlide(s, 3, x);
    EXPECT_NEAR(x, c.end, 0.01f) << c.turns.size() << " turns";
  }
}

TEST(WorldEditor, ThePointsKeyAddsEachFrameItIsHeldAndStopsAtTheLargestScore) {
  EditorWorld world(SaveOf(5));
  world.OpenEditorAlone();
  world.Frames(2);
  // Two of the three keys do nothing.
  world.hge->Debug_InjectInput("down alt");
  world.hge->Debug_InjectInput("down p");
  world.Frames(5);
  EXPECT_EQ(world.Score(), 5);
  world.hge->Debug_InjectInput("down w");
  world.Frames(7);
  EXPECT_EQ(world.Score(), 5 + 7 * WorldEditor::kCheatPoints);
  world.SetScore(INT_MAX - 15000);
  world.Frames(4);
  EXPECT_EQ(world.Score(), INT_MAX);
  world.Input("up w");
  world.Frames(3);
  EXPECT_EQ(world.Score(), INT_MAX);
}

TEST(WorldEditor, BuysAtTheExactPriceIgnoresClicksWhileSlidingAndSaysWhenPointsAreShort) {
  EditorWorld world(SaveOf(120 + 150));
  WorldEditor* editor = world.OpenEditorAlone();
  int before = world.People().Count();
  // The panel is still on its way in.
  world.Frames(25);
  world.Click(ItemIcon(1).x, ItemIcon(1).y);
  EXPECT_EQ(world.People().Count(), before);
  EXPECT_EQ(world.Score(), 270);

  world.Seconds(1);
  world.Click(ItemIcon(1).x, ItemIcon(1).y);  // the mushroom, 150
  world.Click(ItemIcon(0).x, ItemIcon(0).y);  // the tulips, 120
  EXPECT_EQ(world.Score(), 0);
  ASSERT_EQ(world.People().Count(), before + 2);
  for (int id : {world.People().MaxId() - 1, world.People().MaxId()}) {
    PlanetObject* bought = world.People().FindObject(id);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->InsideLiveArea());
    EXPECT_FALSE(bought->Held());
    EXPECT_GE(bought->footRect.y1, world.planet.objects[0].liveArea.y1);
  }
  EXPECT_EQ(world.People().FindObject(world.People().MaxId())->info.id, 0);

  world.Click(ItemIcon(0).x, ItemIcon(0).y);
  EXPECT_NE(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr);
  EXPECT_EQ(world.People().Count(), before + 2);
  EXPECT_EQ(world.Score(), 0);
  world.Seconds(1.2f);
  world.Click(kBoxOk.x, kBoxOk.y);
  world.Seconds(1.2f);
  EXPECT_EQ(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr);
}

TEST(WorldEditor, AnObjectWhoseFeetFitNowhereStillGetsAPlaceAtOnce) {
  EditorWorld world(SaveOf(1000));
  // A ground far smaller than the tulips' feet: no random place can hold them.
  world.planet.objects[0].liveArea.Set(400, 500, 402, 502);
  world.OpenEditorAlone();
  world.Seconds(1.2f);
  world.Click(ItemIcon(0).x, ItemIcon(0).y);
  EXPECT_EQ(world.Score(), 1000 - world.planet.objects[0].cost);
  PlanetObject* bought = world.People().FindObject(world.People().MaxId());
  ASSERT_NE(bought, nullptr);
  EXPECT_TRUE(world.Logged("No free place"));
  // Where it waits for the player: its feet centred on the bottom edge of its ground.
  EXPECT_NEAR((bought->footRect.x1 + bought->footRect.x2) / 2, 401, 0.5);
  EXPECT_NEAR(bought->footRect.y2, 502, 0.5);
}

// Whether two foot rectangles share some area.
bool Overlap(const hgeRect& a, const hgeRect& b) {
  return std::min(a.x2, b.x2) > std::max(a.x1, b.x1) && std::min(a.y2, b.y2) > std::max(a.y1, b.y1);
}

TEST(WorldEditor, ABoughtObjectLandsInSightAndOffOtherFeet) {
  // Planets holding 5 to 20 objects spread over the visible ground, and many seeded purchases
  // of every kind on each; each bought object is taken away again so the planet keeps its count.
  for (int count : {5, 10, 20}) {
    std::string objects;
    uint32_t r = 12345u + count;
    auto next = [&r](int range) {
      r = r * 1103515245u + 12345u;
      return static_cast<int>((r >> 8) % range);
    };
    for (int i = 0; i < count; ++i)
      objects +=
          SavedObject(next(6), static_cast<float>(next(700)), static_cast<float>(300 + next(160)));
    EditorWorld world(SaveOf(1000000, objects));
    world.OpenEditorAlone();
    world.Seconds(1.2f);
    int overlapping = 0, hidden = 0, fallbacks = 0;
    const int purchases = 150;
    for (int i = 0; i < purchases; ++i) {
      world.hge->Random_Seed(1000 + i);
      int k = i % WorldEditor::kVisibleItems;
      world.Click(ItemIcon(k).x, ItemIcon(k).y);
      int id = world.People().MaxId();
      PlanetObject* bought = world.People().FindObject(id);
      ASSERT_NE(bought, nullptr);
      ASSERT_EQ(bought->info.id, k);
      EXPECT_TRUE(bought->InsideLiveArea());
      bool over = false;
      for (const PopulationEntry& e : world.People().entries)
        if (e.id != id && e.inhabitant->visible)
          over = over || Overlap(bought->footRect, e.inhabitant->footRect);
      overlapping += over;
      hidden += Overlap(bought->footRect, kItemPanelAtRest);
      world.People().Remove(id);
    }
    fallbacks = 0;
    for (const std::string& line : world.hge->Debug_LogLines())
      fallbacks += line.find("No free place") != std::string::npos;
    EXPECT_EQ(overlapping, 0) << count << " objects: " << overlapping << " of " << purchases
                              << " purchases on other feet";
    EXPECT_EQ(hidden, 0) << count << " objects: " << hidden << " of " << purchases
                         << " purchases under the item panel";
    EXPECT_EQ(fallbacks, 0) << count << " objects";
  }
}

TEST(WorldEditor, APriceBelowNothingInTheCatalogueGivesNoPointsAway) {
  EditorWorld world(SaveOf(0));
  world.planet.objects[0].cost = -500;
  world.OpenEditorAlone();
  int before = world.People().Count();
  world.Seconds(1.2f);
  world.Click(ItemIcon(0).x, ItemIcon(0).y);
  EXPECT_EQ(world.People().Count(), before + 1);
  EXPECT_EQ(world.Score(), 0);
}

TEST(WorldEditor, ThePanelScrollsOnlyAsFarAsThereAreKinds) {
  struct Case {
    int kinds;
    int furthest;  // the first kind shown after pressing on many times
  };
  for (const Case& c : {Case{9, 3}, Case{6, 0}, Case{2, 0}, Case{0, 0}}) {
    EditorWorld world(SaveOf(100000));
    while (world.planet.ObjectCount() < c.kinds)
      world.planet.objects.push_back(world.planet.objects[0]);
    world.planet.objects.resize(c.kinds);
    WorldEditor* editor = world.OpenEditorAlone();
    world.Seconds(1.2f);
    for (int i = 0; i < 5; ++i) world.Click(kScrollOn.x, kScrollOn.y);
    EXPECT_EQ(editor->FirstItem(), c.furthest) << c.kinds;
    // The icons shown are the kinds from the first one on, each in its place.
    hgeGUI* items = editor->ItemGui();
    for (int k = 0; k < c.kinds; ++k) {
      hgeGUIObject* icon = items->GetCtrl(WorldEditor::FirstIcon + k);
      ASSERT_NE(icon, nullptr);
      bool shown = k >= c.furthest && k < c.furthest + WorldEditor::kVisibleItems;
      EXPECT_EQ(icon->bVisible, shown) << c.kinds << " kind " << k;
      if (shown) {
        EXPECT_FLOAT_EQ(icon->rect.x1, 148 + 88 * (k - c.furthest));
      }
    }
    // Every place of the panel: only a place with an icon buys.
    int objects = world.People().Count();
    for (int k = 0; k < WorldEditor::kVisibleItems; ++k) world.Click(ItemIcon(k).x, ItemIcon(k).y);
    EXPECT_EQ(world.People().Count(), objects + std::min(c.kinds, WorldEditor::kVisibleItems))
        << c.kinds;
    for (int i = 0; i < 5; ++i) world.Click(kScrollBack.x, kScrollBack.y);
    EXPECT_EQ(editor->FirstItem(), 0);
  }
}

TEST(WorldEditor, TheBasketComesOnlyWithADragAndThrowsAwayOnlyAfterYes) {
  std::string creatures = SavedCreature("1_1_1_1_1_", 500, 420) + SavedCreature("0_0_0_0_0_", 0, 0);
  EditorWorld world(SaveOf(0, SavedObject(2, 300, 380), creatures));
  world.OpenPlanetEditor();
  WorldEditor* editor = world.Editor();
  ASSERT_NE(editor, nullptr);
  hgeGUIObject* basket = editor->Gui()->GetCtrl(WorldEditor::BasketButton);
  hgeGUIObject* icon = editor->Gui()->GetCtrl(WorldEditor::BasketIcon);
  // Outside the window until something is held.
  EXPECT_GE(basket->rect.x1, 800);
  EXPECT_GE(basket->rect.y1, 600);
  EXPECT_FALSE(icon->bVisible);

  // Hold the bush for more than the second the basket takes.
  PlanetObject* bush = world.People().FindObject(1);
  ASSERT_NE(bush, nullptr);
  world.Move(340, 420);
  world.Input("press left");
  world.Seconds(1.2f);
  EXPECT_EQ(editor->LastHeld(), 1);
  EXPECT_NEAR(basket->rect.x1, 693, 0.01);
  EXPECT_NEAR(basket->rect.y1, 493, 0.01);
  // The panels left, over the same second.
  EXPECT_GE(editor->ItemGui()->GetCtrl(WorldEditor::FirstIcon)->rect.y1, 600);

  // Over the basket the bush shows as its icon; released, the question comes.
  world.Move(kBasket.x, kBasket.y);
  world.Frames(2);
  EXPECT_FALSE(bush->visible);
  EXPECT_TRUE(icon->bVisible);
  world.Input("release left");
  ASSERT_NE(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr);
  world.Seconds(1.2f);
  // The basket waits with what it holds while the question is asked.
  EXPECT_NEAR(basket->rect.x1, 693, 0.01);
  world.Click(kBoxNo.x, kBoxNo.y);
  world.Seconds(1.2f);
  EXPECT_EQ(world.People().FindObject(1), bush);
  EXPECT_TRUE(bush->visible);
  world.Seconds(1);
  EXPECT_GE(basket->rect.x1, 800);

  // The creature: paused and shown as its portrait over the basket, then thrown away.
  Creature* dressed = nullptr;
  int dressedId = -1;
  for (const CreatureRecord& r : world.Records())
    if (r.code == "1_1_1_1_1_") dressedId = r.id;
  dressed = world.People().FindCreature(dressedId);
  ASSERT_NE(dressed, nullptr);
  world.Move((dressed->footRect.x1 + dressed->footRect.x2) / 2, dressed->footRect.y1);
  world.Input("press left");
  world.Seconds(1.2f);
  ASSERT_EQ(editor->LastHeld(), dressedId);
  world.Move(kBasket.x, kBasket.y);
  world.Frames(2);
  EXPECT_TRUE(dressed->paused);
  EXPECT_FALSE(dressed->visible);
  bool portrait = false;
  for (const hgeQuad& q : world.hge->Debug_SceneQuads())
    portrait = portrait || (q.tex == dressed->parts[0]->GetTexture() && q.v[0].x == 678);
  EXPECT_TRUE(portrait);
  world.Input("release left");
  world.Seconds(1.2f);
  world.Click(kBoxYes.x, kBoxYes.y);
  world.Seconds(1.2f);
  EXPECT_EQ(world.People().Find(dressedId), nullptr);
  ASSERT_EQ(world.Records().size(), 1u);
  EXPECT_EQ(world.Records()[0].code, "0_0_0_0_0_");
  EXPECT_EQ(editor->LastHeld(), -1);
  EXPECT_FALSE(icon->bVisible);
}

TEST(WorldEditor, TheHideButtonClosesOnlyOnceEveryPanelHasSlidAway) {
  EditorWorld world(SaveOf(0));
  world.OpenPlanetEditor();
  ASSERT_NE(world.Editor(), nullptr);
  world.Click(kEditorHide.x, kEditorHide.y);
  world.Seconds(0.9f);
  ASSERT_NE(world.Editor(), nullptr);
  EXPECT_TRUE(world.Editor()->Slide(WorldEditor::ItemPanel).Moving());
  world.Seconds(0.2f);
  EXPECT_EQ(world.Editor(), nullptr);
  EXPECT_FALSE(world.People().editable);
  // The planet's buttons come back, and the world button opens a new editor.
  world.Seconds(1.2f);
  world.Click(kWorldButton.x, kWorldButton.y);
  world.Seconds(1.2f);
  ASSERT_NE(world.Editor(), nullptr);
  EXPECT_EQ(world.Editor()->FirstItem(), 0);
}

}  // namespace
}  // namespace editor_test
