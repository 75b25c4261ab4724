// SPDX-License-Identifier: GPL-3.0-or-later
// The creature shop in this process, opened from the world editor: dressing part by part, the
// reserve creature and where it shows up, the variant list and its preview, stepping between
// creatures, and saves that hold what the tables do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorSaves.h"
#include "editor/EditorWorld.h"
#include "editor/ShopPanel.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "ui/MessageBoxScreen.h"
#include "world/Creature.h"
#include "world/InhabitantGeometry.h"
#include "world/LookCatalogue.h"
#include "world/PlanetObject.h"

namespace editor_test {
namespace {

// The editor alone over the save, with the shop open and at rest.
ShopPanel* OpenShop(EditorWorld& world) {
  WorldEditor* editor = world.OpenEditorAlone();
  world.Seconds(1.2f);
  world.Click(kShopButton.x, kShopButton.y);
  world.Seconds(1.2f);
  return editor->Child<ShopPanel>(WorldEditor::Shop);
}

void Buy(EditorWorld& world, int place) {
  world.Click(VariantIcon(place).x, VariantIcon(place).y);
}

TEST(ShopPanel, DressesTheReserveForExactlyItsPriceAndKeepsANewOneInReserve) {
  EditorWorld world(SaveOf(ShopPanel::kPartPrice));
  ShopPanel* shop = OpenShop(world);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(world.Records().size(), 1u);
  int first = world.Records()[0].id;
  EXPECT_EQ(shop->VariantCount(), 5);  // the bodies

  Buy(world, 1);
  EXPECT_EQ(world.Score(), 0);
  EXPECT_EQ(world.Records()[0].code, "2_0_0_0_0_");
  Creature* dressed = world.People().FindCreature(first);
  ASSERT_NE(dressed, nullptr);
  EXPECT_TRUE(dressed->visible);
  EXPECT_TRUE(dressed->active);
  EXPECT_TRUE(dressed->InsideLiveArea());
  EXPECT_GE(dressed->footRect.y1, world.planet.beginY);
  EXPECT_TRUE(dressed->HasPart(0));
  EXPECT_FALSE(dressed->HasPart(1));
  // A new undressed creature with the next id, out of sight.
  ASSERT_EQ(world.Records().size(), 2u);
  EXPECT_EQ(world.Records()[1].code, "0_0_0_0_0_");
  EXPECT_EQ(world.Records()[1].id, world.People().MaxId());
  Creature* reserve = world.People().FindCreature(world.Records()[1].id);
  ASSERT_NE(reserve, nullptr);
  EXPECT_FALSE(reserve->visible);
  EXPECT_FALSE(reserve->active);
  // The same creature shows, now offering its eyes.
  EXPECT_EQ(shop->CreatureIndex(), 0);
  EXPECT_EQ(shop->VariantCount(), 4);

  // One point short: the box, and nothing else.
  world.SetScore(ShopPanel::kPartPrice - 1);
  Buy(world, 0);
  EXPECT_NE(shop->Child<MessageBoxScreen>(ShopPanel::Box), nullptr);
  EXPECT_EQ(world.Records()[0].code, "2_0_0_0_0_");
  EXPECT_EQ(world.Score(), ShopPanel::kPartPrice - 1);
  world.Seconds(1.2f);
  world.Click(kBoxOk.x, kBoxOk.y);
  world.Seconds(1.2f);
  EXPECT_EQ(shop->Child<MessageBoxScreen>(ShopPanel::Box), nullptr);

  // The other parts make no new reserve; the body does not move again.
  world.SetScore(4 * ShopPanel::kPartPrice);
  float x = dressed->spriteRect.x1, y = dressed->spriteRect.y1;
  Buy(world, 2);
  Buy(world, 0);
  Buy(world, 0);
  Buy(world, 2);
  EXPECT_EQ(world.Records()[0].code, "2_3_1_1_3_");
  EXPECT_EQ(world.Records().size(), 2u);
  EXPECT_EQ(world.Score(), 0);
  EXPECT_FLOAT_EQ(dressed->spriteRect.x1, x);
  EXPECT_FLOAT_EQ(dressed->spriteRect.y1, y);
  for (int part = 0; part < 5; ++part) EXPECT_TRUE(dressed->HasPart(part)) << part;
  // Fully dressed: nothing left to buy.
  EXPECT_EQ(shop->VariantCount(), 0);
  Buy(world, 0);
  EXPECT_EQ(shop->Child<MessageBoxScreen>(ShopPanel::Box), nullptr);
}

TEST(ShopPanel, ThreeVariantsShowAtATimeAndTheRestingPointerOnlyPreviews) {
  EditorWorld world(SaveOf(0, "", SavedCreature("1_1_0_0_0_", 300, 420)));
  ShopPanel* shop = OpenShop(world);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->VariantCount(), 16);  // the tops
  for (int i = 0; i < 20; ++i) world.Click(kMoreVariants.x, kMoreVariants.y);
  EXPECT_EQ(shop->FirstShown(), 13);
  hgeGUI* variants = shop->VariantGui();
  for (int i = 0; i < 16; ++i) {
    hgeGUIObject* icon = variants->GetCtrl(ShopPanel::FirstVariant + i);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->bVisible, i >= 13) << i;
    EXPECT_EQ(icon->bEnabled, i >= 13) << i;
  }
  EXPECT_NEAR(variants->GetCtrl(ShopPanel::FirstVariant + 15)->rect.x1, 37 + 26 * 2, 0.01);
  EXPECT_NEAR(variants->GetCtrl(ShopPanel::FirstVariant + 15)->rect.y1, 390 - 110 * 2, 0.01);
  for (int i = 0; i < 20; ++i) world.Click(kFewerVariants.x, kFewerVariants.y);
  EXPECT_EQ(shop->FirstShown(), 0);

  hgeResourceManager* big = world.data->Resources("res/creatures_big.res");
  HTEXTURE body = shop->PreviewTexture(0), eyes = shop->PreviewTexture(1);
  EXPECT_EQ(body, big->GetTexture("texBody1"));
  EXPECT_EQ(shop->PreviewTexture(2), 0u);
  // Resting on the second icon: the top it shows, over the same body and eyes.
  world.Move(VariantIcon(1).x, VariantIcon(1).y);
  world.Frames(2);
  EXPECT_EQ(shop->PreviewTexture(2), big->GetTexture("texTop2"));
  EXPECT_EQ(shop->PreviewTexture(0), body);
  EXPECT_EQ(shop->PreviewTexture(1), eyes);
  EXPECT_EQ(world.Records()[0].code, "1_1_0_0_0_");
  world.Move(400, 560);
  world.Frames(2);
  EXPECT_EQ(shop->PreviewTexture(2), 0u);
}

TEST(ShopPanel, TheArrowsStepBetweenCreaturesAndStopAtTheEnds) {
  std::string creatures = SavedCreature("1_1_1_1_1_", 200, 420) +
                          SavedCreature("2_2_0_0_0_", 400, 420) + SavedCreature("0_0_0_0_0_", 0, 0);
  EditorWorld world(SaveOf(0, "", creatures));
  ShopPanel* shop = OpenShop(world);
  ASSERT_NE(shop, nullptr);
  struct Step {
    Point arrow;
    int index, variants;
  };
  const Step steps[] = {
      {kEarlierCreature, 0, 0}, {kLaterCreature, 1, 16},   {kLaterCreature, 2, 5},
      {kLaterCreature, 2, 5},   {kEarlierCreature, 1, 16}, {kEarlierCreature, 0, 0},
  };
  for (const Step& s : steps) {
    world.Click(s.arrow.x, s.arrow.y);
    EXPECT_EQ(shop->CreatureIndex(), s.index);
    EXPECT_EQ(shop->VariantCount(), s.variants) << s.index;
  }
}

TEST(ShopPanel, SavesHoldingWhatTheTablesDoNotOpenAndBuySafely) {
  // Variants beyond every table, a look that is not a code, and no reserve at all.
  std::string creatures =
      SavedCreature("9_99_400_12_77_", 200, 420) + SavedCreature("garbage", 400, 420);
  EditorWorld world(SaveOf(10 * ShopPanel::kPartPrice, "", creatures));
  WorldEditor* editor = world.OpenEditorAlone();
  // One record whose creature has gone from the planet.
  world.People().Remove(world.Records()[1].id);
  world.Seconds(1.2f);
  world.Click(kShopButton.x, kShopButton.y);
  world.Seconds(1.2f);
  ShopPanel* shop = editor->Child<ShopPanel>(WorldEditor::Shop);
  ASSERT_NE(shop, nullptr);
  // The shop keeps one to dress even here, under an id no record names yet.
  ASSERT_EQ(world.Records().size(), 3u);
  EXPECT_EQ(world.Records()[2].code, "0_0_0_0_0_");
  EXPECT_GT(world.Records()[2].id, world.Records()[1].id);
  // Nothing chosen beyond the tables is offered or drawn.
  EXPECT_EQ(shop->VariantCount(), 0);
  EXPECT_EQ(shop->PreviewTexture(1), 0u);
  Buy(world, 0);
  EXPECT_EQ(world.Score(), 10 * ShopPanel::kPartPrice);

  // The lost creature's record reads as undressed: it is dressed in the record alone.
  world.Click(kLaterCreature.x, kLaterCreature.y);
  ASSERT_EQ(shop->CreatureIndex(), 1);
  ASSERT_EQ(shop->VariantCount(), 5);
  Buy(world, 2);
  EXPECT_EQ(world.Records()[1].code, "3_0_0_0_0_");
  EXPECT_EQ(world.Score(), 9 * ShopPanel::kPartPrice);
  EXPECT_EQ(world.People().FindCreature(world.Records()[1].id), nullptr);
}

TEST(ShopPanel, ANewCreatureFindsAPlaceAtOnceOnGroundPackedFull) {
  EditorWorld world(SaveOf(ShopPanel::kPartPrice));
  WorldEditor* editor = world.OpenEditorAlone();
  // Strips of feet side by side over the whole window, narrower than any creature's feet: a
  // creature anywhere has the edge of one inside its own.
  ObjectInfo strip = world.planet.objects[0];
  strip.size.Set(0, 0, 20, 600);
  strip.footTemplate.Set(0, 0, 20, 600);
  strip.liveArea.Set(0, 0, 800, 600);
  strip.scaleRange.Set(1, 1, 1, 1);
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(
        world.People().Add(world.People().MaxId() + 1,
                           std::make_unique<PlanetObject>(0, strip, 20.0f * i, 0, world.hge)));
  world.Seconds(1.2f);
  world.Click(kShopButton.x, kShopButton.y);
  world.Seconds(1.2f);
  ASSERT_NE(editor->Child<ShopPanel>(WorldEditor::Shop), nullptr);
  int id = world.Records()[0].id;
  Buy(world, 0);
  EXPECT_EQ(world.Records()[0].code, "1_0_0_0_0_");
  EXPECT_TRUE(world.Logged("No free place for the new creature"));
  Creature* c = world.People().FindCreature(id);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->visible);
  // The fallback: feet standing on the bottom edge of the live area, just inside it.
  EXPECT_LE(c->footRect.y2, 600);
  EXPECT_GT(c->footRect.y2, 598.5);
}

// The shop covers the editor's item panel only while it is open: a creature that shows up
// there would be hidden under the panel once the shop slides out again.
TEST(ShopPanel, ANewCreatureKeepsOffTheGroundUnderTheEditorsItemPanel) {
  int hidden = 0;
  const int seeds = 40;
  for (int seed = 1; seed <= seeds; ++seed) {
    EditorWorld world(SaveOf(ShopPanel::kPartPrice));
    ASSERT_NE(OpenShop(world), nullptr);
    int id = world.Records()[0].id;
    world.hge->Random_Seed(seed);
    Buy(world, 0);
    Creature* c = world.People().FindCreature(id);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->visible);
    hidden += c->footRect.Intersect(&kItemPanelAtRest);
  }
  EXPECT_EQ(hidden, 0) << hidden << " of " << seeds << " new creatures under the item panel";
}

}  // namespace
}  // namespace editor_test
