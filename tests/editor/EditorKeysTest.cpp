// SPDX-License-Identifier: GPL-3.0-or-later
// The world editor and the shop with the keys, in this process over the planet screen: the
// order Tab walks, carrying an inhabitant with the arrows inside its ground, putting it down or
// having it refused, Delete and its question, the ring the mouse hides, and the shop's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditorSaves.h"
#include "editor/EditorWorld.h"
#include "editor/ShopPanel.h"
#include "platform/hgeResourceManager.h"
#include "ui/MessageBoxScreen.h"
#include "world/Creature.h"
#include "world/LookCatalogue.h"
#include "world/PlanetObject.h"

namespace editor_test {
namespace {

using Focus = WorldEditor::Focus;

// Two bushes on one line, the tulips to the left of them, the pond further right.
std::string FourObjects() {
  return SavedObject(2, 450, 380) + SavedObject(0, 100, 350) + SavedObject(2, 300, 380) +
         SavedObject(4, 560, 430);
}

// The planet over the save with its editor open, the pointer resting where it clicked the world
// button, and the ring shown by a first key.
WorldEditor* OpenWithRing(EditorWorld& world) {
  world.OpenPlanetEditor();
  WorldEditor* editor = world.Editor();
  if (!editor) return nullptr;
  world.Key("tab");  // shows the ring, where the editor put the focus: the first item
  return editor;
}

// The shop, opened with Enter on its button and at rest.
ShopPanel* ShopByKeys(EditorWorld& world) {
  WorldEditor* editor = OpenWithRing(world);
  if (!editor) return nullptr;
  world.Key("tab");
  world.Key("tab");
  world.Key("enter");
  world.Seconds(1.2f);
  return editor->Child<ShopPanel>(WorldEditor::Shop);
}

// Tab until the focus is on the inhabitant with this id (at most a lap).
void TabTo(EditorWorld& world, int id) {
  for (int i = 0; i < 20; ++i) {
    WorldEditor* e = world.Editor();
    if (e->FocusedArea() == Focus::Planet && e->FocusedInhabitant() == id) return;
    world.Key("tab");
  }
}

// Ids of the saved objects, in the order of the save (the planet numbers them from 1).
int IdOfSaved(int n) {
  return n + 1;
}

// Holds the arrow down for `frames` frames, then lets it go.
void Hold(EditorWorld& world, const std::string& arrow, int frames) {
  world.Input("down " + arrow);
  world.Frames(frames - 1);
  world.Input("up " + arrow);
}

TEST(EditorKeys, TabWalksTheButtonsTheInhabitantsFromLeftToRightAndThePanel) {
  EditorWorld world(SaveOf(0, FourObjects()));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->RingShown());
  // The first key only showed the ring, on the panel's first item.
  EXPECT_EQ(editor->FocusedArea(), Focus::Items);
  EXPECT_EQ(editor->FocusedItem(), 0);

  // Left to right by the middle of the feet: the tulips, the two bushes, the pond; the
  // undressed creature in reserve is neither shown nor picked.
  const std::vector<int> order = {IdOfSaved(1), IdOfSaved(2), IdOfSaved(0), IdOfSaved(3)};
  EXPECT_EQ(editor->PickOrder(), order);

  struct Stop {
    Focus area;
    int id;
  };
  std::vector<Stop> forward = {{Focus::HideButton, -1}, {Focus::ShopButton, -1}};
  for (int id : order) forward.push_back({Focus::Planet, id});
  forward.push_back({Focus::Items, -1});
  forward.push_back({Focus::HideButton, -1});  // and round again
  for (size_t i = 0; i < forward.size(); ++i) {
    world.Key("tab");
    EXPECT_EQ(editor->FocusedArea(), forward[i].area) << "tab " << i + 1;
    if (forward[i].area == Focus::Planet) {
      EXPECT_EQ(editor->FocusedInhabitant(), forward[i].id) << "tab " << i + 1;
    }
  }
  // Shift+Tab walks back the same way.
  world.Input("down shift");
  for (int i = static_cast<int>(forward.size()) - 2; i >= 0; --i) {
    world.Key("tab");
    EXPECT_EQ(editor->FocusedArea(), forward[i].area) << "back to stop " << i + 1;
    if (forward[i].area == Focus::Planet) {
      EXPECT_EQ(editor->FocusedInhabitant(), forward[i].id) << "back to stop " << i + 1;
    }
  }
  world.Input("up shift");
  // Nothing was moved or bought on the way.
  EXPECT_EQ(world.People().Count(), 5);
  EXPECT_EQ(editor->Carried(), -1);
}

TEST(EditorKeys, TheArrowsTakeTheFocusToTheNearestThatWayAndOffThePlanetAtItsEdges) {
  EditorWorld world(SaveOf(0, FourObjects()));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  const int tulips = IdOfSaved(1), left = IdOfSaved(2), right = IdOfSaved(0), pond = IdOfSaved(3);
  struct Step {
    const char* key;
    Focus area;
    int id;  // the inhabitant focused, or the item
  };
  const Step steps[] = {
      {"up", Focus::Planet, tulips},     // from the first item, the nearest above it
      {"right", Focus::Planet, left},    // the bush to its right
      {"right", Focus::Planet, right},   // the bush beside it
      {"right", Focus::Planet, pond},    // on, and lower down
      {"right", Focus::Planet, pond},    // nothing further right
      {"left", Focus::Planet, right},    //
      {"left", Focus::Planet, left},     //
      {"left", Focus::Planet, tulips},   //
      {"up", Focus::HideButton, -1},     // nothing higher: the corner button on its side
      {"right", Focus::ShopButton, -1},  //
      {"down", Focus::Planet, pond},     // the nearest below the shop button
      {"down", Focus::Items, 5},         // nothing lower: the item slot under it
      {"left", Focus::Items, 4},         //
  };
  for (const Step& s : steps) {
    world.Key(s.key);
    EXPECT_EQ(editor->FocusedArea(), s.area) << s.key << " to " << s.id;
    if (s.area == Focus::Planet) {
      EXPECT_EQ(editor->FocusedInhabitant(), s.id) << s.key;
    }
    if (s.area == Focus::Items) {
      EXPECT_EQ(editor->FocusedItem(), s.id) << s.key;
    }
  }
  // Only moving the focus: nothing was lifted.
  EXPECT_EQ(editor->Carried(), -1);
  for (const PopulationEntry& e : world.People().entries) EXPECT_FALSE(e.inhabitant->Held());
}

TEST(EditorKeys, OnAnEmptyPlanetTheArrowsGoStraightBetweenThePanelAndTheCornerButtons) {
  EditorWorld world(SaveOf(0));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  struct Step {
    const char* key;
    Focus area;
  };
  // Up from a slot goes to the corner button on its side of the window.
  const Step steps[] = {
      {"up", Focus::HideButton}, {"right", Focus::ShopButton}, {"down", Focus::Items},
      {"right", Focus::Items},   {"right", Focus::Items},      {"right", Focus::Items},
      {"up", Focus::ShopButton}, {"left", Focus::HideButton},  {"down", Focus::Items}};
  for (const Step& s : steps) {
    world.Key(s.key);
    EXPECT_EQ(editor->FocusedArea(), s.area) << s.key;
  }
  EXPECT_EQ(editor->FocusedItem(), 3);
}

TEST(EditorKeys, PutDownOverTheBasketItIsAskedAboutAsADropThere) {
  for (const char* answer : {"escape", "yes"}) {
    EditorWorld world(SaveOf(0, SavedObject(2, 600, 420)));
    WorldEditor* editor = OpenWithRing(world);
    ASSERT_NE(editor, nullptr);
    int bush = IdOfSaved(0);
    TabTo(world, bush);
    world.Key("enter");
    // The basket comes in while the bush is carried; down and right into it.
    world.Input("down right");
    world.Input("down down");
    world.Seconds(2);
    world.Input("up right");
    world.Input("up down");
    PlanetObject* carried = world.People().FindObject(bush);
    ASSERT_NE(carried, nullptr);
    // Over the basket it shows there instead of on the ground, as when dragged there.
    EXPECT_FALSE(carried->visible) << answer;
    world.Key("enter");
    ASSERT_NE(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr) << answer;
    world.Seconds(1.2f);
    if (std::string(answer) == "yes") {
      world.Key("left");
      world.Key("enter");
    } else {
      world.Key("escape");
    }
    world.Seconds(1.3f);
    EXPECT_EQ(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr);
    EXPECT_EQ(world.People().Find(bush) == nullptr, std::string(answer) == "yes") << answer;
    if (PlanetObject* kept = world.People().FindObject(bush)) {
      EXPECT_TRUE(kept->visible);
    }
  }
}

TEST(EditorKeys, TheItemPanelScrollsWithTheFocusAndEnterBuysTheFocusedKind) {
  EditorWorld world(SaveOf(100000));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  const int kinds = static_cast<int>(world.planet.objects.size());
  ASSERT_GT(kinds, WorldEditor::kVisibleItems);
  // Left at the first kind goes nowhere; Right walks every kind, scrolling at the panel's end.
  world.Key("left");
  EXPECT_EQ(editor->FocusedItem(), 0);
  for (int k = 1; k < kinds + 2; ++k) {
    world.Key("right");
    int expected = std::min(k, kinds - 1);
    EXPECT_EQ(editor->FocusedItem(), expected);
    EXPECT_EQ(editor->FirstItem(), std::max(0, expected - WorldEditor::kVisibleItems + 1));
  }
  world.Key("enter");
  PlanetObject* bought = world.People().FindObject(world.People().MaxId());
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->info.id, kinds - 1);
  EXPECT_EQ(world.Score(), 100000 - world.planet.objects[kinds - 1].cost);
  // Back to the start, scrolling back.
  for (int k = 0; k < kinds; ++k) world.Key("left");
  EXPECT_EQ(editor->FocusedItem(), 0);
  EXPECT_EQ(editor->FirstItem(), 0);
  world.Key("space");
  EXPECT_EQ(world.People().FindObject(world.People().MaxId())->info.id, 0);
}

TEST(EditorKeys, AHeldArrowCarriesSmoothlyAndTheFeetStopAtTheEdgesOfTheirGround) {
  struct Case {
    const char* arrow;
    // The side of the feet that meets the ground's edge, and that edge.
    float hgeRect::*feet;
    float hgeRect::*edge;
  };
  const Case cases[] = {{"left", &hgeRect::x1, &hgeRect::x1},
                        {"right", &hgeRect::x2, &hgeRect::x2},
                        {"up", &hgeRect::y1, &hgeRect::y1},
                        {"down", &hgeRect::y2, &hgeRect::y2}};
  for (const Case& c : cases) {
    // The bush alone, in the middle of its ground.
    EditorWorld world(SaveOf(0, SavedObject(2, 360, 400)));
    WorldEditor* editor = OpenWithRing(world);
    ASSERT_NE(editor, nullptr);
    TabTo(world, IdOfSaved(0));
    PlanetObject* bush = world.People().FindObject(IdOfSaved(0));
    ASSERT_NE(bush, nullptr);
    const hgeRect start = bush->spriteRect;
    world.Key("enter");  // lifts it
    EXPECT_EQ(editor->Carried(), IdOfSaved(0)) << c.arrow;
    EXPECT_TRUE(bush->Held());

    // A few frames: one step a frame, each as long as the last on a level way.
    world.Input(std::string("down ") + c.arrow);
    std::vector<float> steps;
    float last = bush->spriteRect.x1 + bush->spriteRect.y1;
    for (int i = 0; i < 5; ++i) {
      world.Frames(1);
      float now = bush->spriteRect.x1 + bush->spriteRect.y1;
      steps.push_back(now - last);
      last = now;
    }
    for (float s : steps) {
      float expected = WorldEditor::kCarrySpeed / 60;
      EXPECT_NEAR(std::abs(s), expected, expected / 4) << c.arrow;
    }
    // Held on, until long past the edge: the feet stop on it, not beyond.
    world.Seconds(3);
    const hgeRect& live = bush->liveArea;
    EXPECT_NEAR(bush->footRect.*c.feet, live.*c.edge, 0.5f) << c.arrow;
    EXPECT_GE(bush->footRect.x1, live.x1) << c.arrow;
    EXPECT_LE(bush->footRect.x2, live.x2) << c.arrow;
    EXPECT_GE(bush->footRect.y1, live.y1) << c.arrow;
    EXPECT_LE(bush->footRect.y2, live.y2) << c.arrow;
    world.Input(std::string("up ") + c.arrow);
    // Put down at the edge: it stays there, free, and the panels come back.
    hgeRect carried = bush->spriteRect;
    world.Key("enter");
    world.Frames(3);
    EXPECT_EQ(editor->Carried(), -1) << c.arrow;
    EXPECT_FALSE(bush->Held());
    EXPECT_NEAR(bush->spriteRect.x1, carried.x1, 0.01f) << c.arrow;
    EXPECT_NEAR(bush->spriteRect.y1, carried.y1, 0.01f) << c.arrow;
    EXPECT_TRUE(bush->spriteRect.x1 != start.x1 || bush->spriteRect.y1 != start.y1);
    world.Seconds(1.2f);
    EXPECT_EQ(editor->Slide(WorldEditor::ItemPanel).direction, 1) << c.arrow;
    EXPECT_FALSE(editor->Slide(WorldEditor::ItemPanel).Moving()) << c.arrow;
  }
}

TEST(EditorKeys, PutDownOnOtherFeetOrWithEscapeItGoesBackWhereItWasLifted) {
  struct Case {
    int framesRight;    // carried from the left bush towards the right one, 4 px a frame
    const char* letGo;  // the key that ends the carrying
    bool free;          // clear of the other bush's feet
    bool stays;
  };
  const Case cases[] = {
      {10, "enter", true, true},    // 40 px: still clear of the other bush's feet
      {30, "enter", false, false},  // 120 px: on them
      {10, "escape", true, false},  // anywhere: Escape takes it back
      {30, "space", false, false},
  };
  for (const Case& c : cases) {
    EditorWorld world(SaveOf(0, FourObjects()));
    WorldEditor* editor = OpenWithRing(world);
    ASSERT_NE(editor, nullptr);
    int left = IdOfSaved(2);
    TabTo(world, left);
    PlanetObject* bush = world.People().FindObject(left);
    ASSERT_NE(bush, nullptr);
    const hgeRect start = bush->spriteRect;
    world.Key("enter");
    Hold(world, "right", c.framesRight);
    world.Frames(1);
    EXPECT_GT(bush->spriteRect.x1, start.x1 + 4 * c.framesRight - 5);
    // A carried object that cannot stand where it is shows red, as a dragged one does.
    EXPECT_EQ(bush->InsideLiveArea(), c.free) << c.framesRight;
    hgeRect carried = bush->spriteRect;
    world.Key(c.letGo);
    world.Frames(2);
    EXPECT_FALSE(bush->Held());
    EXPECT_EQ(editor->Carried(), -1);
    const hgeRect& expected = c.stays ? carried : start;
    EXPECT_NEAR(bush->spriteRect.x1, expected.x1, 0.01f) << c.framesRight << " " << c.letGo;
    EXPECT_NEAR(bush->spriteRect.y1, expected.y1, 0.01f) << c.framesRight << " " << c.letGo;
    EXPECT_NEAR(bush->spriteRect.x2, expected.x2, 0.01f) << c.framesRight << " " << c.letGo;
    // It keeps the focus, and Enter lifts it again.
    EXPECT_EQ(editor->FocusedInhabitant(), left);
    world.Key("enter");
    EXPECT_EQ(editor->Carried(), left);
  }
}

TEST(EditorKeys, DeleteAsksFirstAndOnlyYesThrowsTheFocusedInhabitantAway) {
  // Twice No, then Yes: for a carried object, a creature and its record, and the focus after.
  EditorWorld world(SaveOf(0, FourObjects(), SavedCreature("2_3_6_1_3_", 680, 330)));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  int bush = IdOfSaved(2);
  TabTo(world, bush);
  world.Key("enter");
  Hold(world, "up", 3);  // carried when Delete comes
  world.Key("delete");
  MessageBoxScreen* box = editor->Child<MessageBoxScreen>(WorldEditor::Box);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(editor->Carried(), -1);  // put down before the question
  world.Seconds(1.2f);
  world.Key("escape");  // No
  world.Seconds(1.3f);
  EXPECT_EQ(editor->Child<MessageBoxScreen>(WorldEditor::Box), nullptr);
  ASSERT_NE(world.People().FindObject(bush), nullptr);
  EXPECT_TRUE(world.People().FindObject(bush)->visible);
  EXPECT_EQ(editor->FocusedInhabitant(), bush);

  // Yes is the button left of No.
  auto answerYes = [&world] {
    world.Seconds(1.2f);
    world.Key("left");
    world.Key("enter");
    world.Seconds(1.3f);
  };
  world.Key("delete");
  answerYes();
  EXPECT_EQ(world.People().Find(bush), nullptr);
  EXPECT_EQ(world.Score(), 0);  // nothing comes back
  // The focus goes on to the next one to the right: the other bush.
  EXPECT_EQ(editor->FocusedArea(), Focus::Planet);
  EXPECT_EQ(editor->FocusedInhabitant(), IdOfSaved(0));

  // The creature, rightmost: thrown away with its record, and the focus falls back to the left.
  ASSERT_EQ(world.Records().size(), 1u);
  int creature = world.Records()[0].id;
  TabTo(world, creature);
  ASSERT_EQ(editor->FocusedInhabitant(), creature);
  world.Key("delete");
  // It walks no more while asked about; the one after it then, or the last before it.
  std::vector<int> order = editor->PickOrder();
  auto at = std::find(order.begin(), order.end(), creature);
  ASSERT_NE(at, order.end());
  int after = at + 1 != order.end() ? *(at + 1) : *(at - 1);
  answerYes();
  EXPECT_EQ(world.People().Find(creature), nullptr);
  EXPECT_TRUE(world.Records().empty());
  EXPECT_EQ(editor->FocusedArea(), Focus::Planet);
  EXPECT_EQ(editor->FocusedInhabitant(), after);
}

TEST(EditorKeys, TheMouseHidesTheRingAndTheNextKeyOnlyShowsItAgain) {
  EditorWorld world(SaveOf(0, FourObjects()));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  TabTo(world, IdOfSaved(1));
  world.Move(300, 200);
  world.Frames(1);
  EXPECT_FALSE(editor->RingShown());
  // Enter, with the ring hidden, neither lifts nor buys: it shows where the focus is.
  world.Key("enter");
  EXPECT_TRUE(editor->RingShown());
  EXPECT_EQ(editor->Carried(), -1);
  EXPECT_EQ(editor->FocusedInhabitant(), IdOfSaved(1));
  // The mouse taking over while the keys carry: its press puts the tulips down first.
  world.Key("enter");
  EXPECT_EQ(editor->Carried(), IdOfSaved(1));
  world.Click(300, 200);
  EXPECT_EQ(editor->Carried(), -1);
  EXPECT_FALSE(world.People().FindObject(IdOfSaved(1))->Held());
}

TEST(EditorKeys, EnterWithTheRingShownPressesTheFocusNotWhatLiesUnderThePointer) {
  EditorWorld world(SaveOf(0, FourObjects()));
  WorldEditor* editor = OpenWithRing(world);
  ASSERT_NE(editor, nullptr);
  // The pointer rests on the hide button it came in by; the ring is on the shop button.
  world.Key("tab");
  world.Key("tab");
  ASSERT_EQ(editor->FocusedArea(), Focus::ShopButton);
  world.Key("enter");
  EXPECT_NE(editor->Child<ShopPanel>(WorldEditor::Shop), nullptr);
  world.Seconds(1.2f);
  world.Key("escape");  // Done
  world.Seconds(2.5f);
  EXPECT_EQ(editor->Child<ShopPanel>(WorldEditor::Shop), nullptr);
  // Back in the editor, the ring where it was; Enter now presses the hide button.
  EXPECT_EQ(editor->FocusedArea(), Focus::ShopButton);
  world.Key("left");
  world.Key("enter");
  world.Seconds(2.5f);
  EXPECT_EQ(world.Editor(), nullptr);
}

TEST(ShopKeys, TheArrowsStepThroughTheVariantsEnterBuysTheOneShownAndEscapeIsDone) {
  EditorWorld world(SaveOf(3 * ShopPanel::kPartPrice));
  ShopPanel* shop = ShopByKeys(world);
  ASSERT_NE(shop, nullptr);
  WorldEditor* editor = world.Editor();
  // Opened with the keys: the ring is on the first body at once, and the large picture shows it.
  EXPECT_TRUE(shop->RingShown());
  ASSERT_EQ(shop->VariantCount(), 5);
  hgeResourceManager* big = world.data->Resources("res/creatures_big.res");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(shop->PreviewTexture(0), big->GetTexture("texBody1"));

  // Right and Up step on, Left and Down back, from the arrow on the left over the variants to
  // the arrow on the right; the column scrolls to keep the focus in sight.
  struct Step {
    const char* key;
    int arrow, focused, first;
  };
  const int later = ShopPanel::Later, earlier = ShopPanel::Earlier;
  const Step steps[] = {{"right", 0, 1, 0},    {"up", 0, 2, 0},          {"right", 0, 3, 1},
                        {"right", 0, 4, 2},    {"right", earlier, 4, 2}, {"right", earlier, 4, 2},
                        {"down", 0, 4, 2},     {"left", 0, 3, 2},        {"left", 0, 2, 2},
                        {"left", 0, 1, 1},     {"left", 0, 0, 0},        {"left", later, 0, 0},
                        {"left", later, 0, 0}, {"right", 0, 0, 0},       {"right", 0, 1, 0},
                        {"right", 0, 2, 0},    {"right", 0, 3, 1}};
  for (const Step& s : steps) {
    world.Key(s.key);
    EXPECT_EQ(shop->FocusedArrow(), s.arrow) << s.key;
    EXPECT_EQ(shop->FocusedVariant(), s.focused) << s.key;
    EXPECT_EQ(shop->FirstShown(), s.first) << s.key;
    // The large picture shows the variant in the ring, and the creature's own look on an arrow.
    std::vector<HTEXTURE> look;
    world.data->Looks()->LookTextures(world.Records()[0].code, big, look);
    HTEXTURE body =
        s.arrow ? look[0] : big->GetTexture(("texBody" + std::to_string(s.focused + 1)).c_str());
    EXPECT_EQ(shop->PreviewTexture(0), body) << s.key;
  }
  world.Key("enter");
  EXPECT_EQ(world.Records()[0].code, "4_0_0_0_0_");
  EXPECT_EQ(world.Score(), 2 * ShopPanel::kPartPrice);
  // The eyes now, from the first.
  EXPECT_EQ(shop->FocusedVariant(), 0);
  world.Key("right");
  world.Key("space");
  EXPECT_EQ(world.Records()[0].code, "4_2_0_0_0_");

  // Tab shows the next creature: the new reserve, its bodies from the first.
  ASSERT_EQ(world.Records().size(), 2u);
  world.Key("tab");
  EXPECT_EQ(shop->CreatureIndex(), 1);
  EXPECT_EQ(shop->FocusedVariant(), 0);
  world.Input("down shift");
  world.Key("tab");
  world.Input("up shift");
  EXPECT_EQ(shop->CreatureIndex(), 0);

  world.Key("escape");
  world.Seconds(2.5f);
  EXPECT_EQ(editor->Child<ShopPanel>(WorldEditor::Shop), nullptr);
  EXPECT_EQ(world.Score(), ShopPanel::kPartPrice);
}

TEST(ShopKeys, ACreatureWithNothingLeftToDressPutsTheRingOnTheArrowToAnother) {
  EditorWorld world(SaveOf(ShopPanel::kPartPrice, "", SavedCreature("2_3_6_1_3_", 420, 330)));
  ShopPanel* shop = ShopByKeys(world);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->VariantCount(), 0);
  // The ring starts on the arrow towards the end of the list, the one on the left.
  EXPECT_EQ(shop->FocusedArrow(), ShopPanel::Later);
  world.Key("right");  // the other arrow, which leads nowhere from the first creature
  EXPECT_EQ(shop->FocusedArrow(), ShopPanel::Earlier);
  world.Key("enter");
  EXPECT_EQ(shop->CreatureIndex(), 0);
  world.Key("left");
  world.Key("enter");
  EXPECT_EQ(shop->CreatureIndex(), 1);
  EXPECT_EQ(shop->VariantCount(), 5);
  // The ring stays on the arrow; the next step takes it to the first body.
  EXPECT_EQ(shop->FocusedArrow(), ShopPanel::Later);
  world.Key("right");
  EXPECT_EQ(shop->FocusedArrow(), 0);
  world.Key("enter");
  EXPECT_EQ(world.Records()[1].code, "1_0_0_0_0_");
  EXPECT_EQ(world.Score(), 0);
}

}  // namespace
}  // namespace editor_test
