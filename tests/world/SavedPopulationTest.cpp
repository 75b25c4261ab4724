// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a planet from the save and writing it back, with saves as players leave them and as
// hand edits break them.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <map>
#include <tuple>

#include "profiles/PlanetRecord.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"
#include "world/Population.h"
#include "world/SavedPopulation.h"
#include "world/WorldHarness.h"

namespace {

using world_test::World;

// Builds a planet's save element as text, opens it into a Population and writes it back into the
// same element. Binding comes first, then loading, then saving, because loading fills the creature
// records and the list of unreadable objects that saving needs besides the population. The tests
// compare both ends: the inhabitants that appear after loading, and the values or the exact text
// found after saving. Some let frames and mouse input run in between, to see what play does to the
// saved state.
class SavedPopulationTest : public ::testing::Test {
 protected:
  // A Planet element of Save.xml with the given Objects and Creatures children.
  void Bind(const std::string& objects, const std::string& creatures) {
    std::string xml = "<Planet Id=\"0\" Name=\"grass\"><Objects>" + objects +
                      "</Objects><Creatures>" + creatures + "</Creatures></Planet>";
    doc.Clear();
    // The record works on the element inside `doc`, so a save shows up in the document's text.
    // Clearing drops the earlier elements, which is why each new text is bound again.
    doc.Parse(xml.c_str());
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    ASSERT_TRUE(record.Bind(doc.RootElement()));
  }
  // std::to_string writes six decimals, so 10 becomes "10.000000".
  static std::string Object(int id, float x, float y) {
    return "<Object Id=\"" + std::to_string(id) + "\" X=\"" + std::to_string(x) + "\" Y=\"" +
           std::to_string(y) + "\"/>";
  }
  // The coordinates are text so that a test can write "nan" or a plain word. Inside the fixture
  // this name hides the creature class, which is therefore written ::Creature in the tests.
  static std::string Creature(const std::string& look, const std::string& x, const std::string& y) {
    return "<Creature HierarchyLevel=\"0\" Count=\"0\" TexName=\"" + look + "\" X=\"" + x +
           "\" Y=\"" + y + "\"/>";
  }
  // Refills `creatureRecords` and `unknown` along with the population; a later Save must use the
  // lists from the same load.
  PopulationLoad Load(Population& into, int planet = 0) {
    return LoadPopulation(record, world.Planet(planet), world.Objects(planet), world.looks,
                          world.hge, into, creatureRecords, unknown);
  }
  void Save(const Population& from) { SavePopulation(from, creatureRecords, unknown, record); }
  std::string Printed() const {
    TiXmlPrinter p;
    // Stream printing leaves out line breaks and indentation, so elements can be found and
    // compared as plain text.
    p.SetStreamPrinting();
    doc.Accept(&p);
    return p.Str();
  }

  World world;
  TiXmlDocument doc;
  PlanetRecord record;
  std::vector<CreatureRecord> creatureRecords;
  std::vector<UnknownObject> unknown;
};

TEST_F(SavedPopulationTest, APlanetOpensInSavedOrderWithObjectsFirst) {
  Bind(Object(2, 100, 400) + Object(0, 300, 450) + Object(5, 500, 500),
       Creature("2_1_16_0_3_", "200", "420") + Creature("0_0_0_0_0_", "800", "600") +
           Creature("", "10", "500"));
  Population p;
  PopulationLoad load = Load(p);
  EXPECT_EQ(load.objects, 3);
  EXPECT_EQ(load.creatures, 3);
  EXPECT_FALSE(load.reserveAdded);

  ASSERT_EQ(p.Count(), 6);
  // The kinds are those of the saved Id values in the order written. The entry ids are separate
  // numbers, given out from 1, and no update has run yet that could sort the entries by depth.
  const int kinds[3] = {2, 0, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.entries[i].id, i + 1);
    ASSERT_EQ(p.entries[i].kind, KindObject);
    const PlanetObject* o = p.entries[i].AsObject();
    EXPECT_EQ(o->info.id, kinds[i]);
    EXPECT_EQ(o->info.texName, world.Planet(0).objects[kinds[i]].texName);
    EXPECT_EQ(o->animation->GetTexture(), world.Objects(0)->GetTexture(o->info.texName.c_str()));
  }
  EXPECT_FLOAT_EQ(p.entries[0].inhabitant->spriteRect.x1, 100);
  EXPECT_FLOAT_EQ(p.entries[0].inhabitant->spriteRect.y1, 400);

  ASSERT_EQ(creatureRecords.size(), 3u);
  const char* codes[3] = {"2_1_16_0_3_", "0_0_0_0_0_", "0_0_0_0_0_"};
  for (int i = 0; i < 3; ++i) {
    // Numbering carries on after the three objects, so the creatures get 4, 5 and 6.
    EXPECT_EQ(creatureRecords[i].id, 4 + i);
    EXPECT_EQ(creatureRecords[i].code, codes[i]) << "an empty TexName reads as undressed";
    ::Creature* c = p.FindCreature(4 + i);
    ASSERT_NE(c, nullptr);
    // Only the first creature wears anything. The all-zero look and the empty one both load as
    // hidden and inactive.
    EXPECT_EQ(c->active, i == 0);
    EXPECT_EQ(c->visible, i == 0);
    EXPECT_FLOAT_EQ(c->frameRect.width, 128);
    EXPECT_FLOAT_EQ(c->liveArea.y1, world.Planet(0).beginY);
    EXPECT_FLOAT_EQ(c->liveArea.x2, 800);
    EXPECT_FLOAT_EQ(c->liveArea.y2, 600);
    EXPECT_FLOAT_EQ(c->scaleRange.yMin, 0.5f);
    EXPECT_FLOAT_EQ(c->scaleRange.yMax, 1.0f);
  }
  // The third number of "2_1_16_0_3_", at index 2, is 16.
  EXPECT_EQ(creatureRecords[0].choices[2].chosen, 16);
  EXPECT_FLOAT_EQ(p.FindCreature(4)->spriteRect.x1, 200);
}

TEST_F(SavedPopulationTest, ANeverFurnishedPlanetGetsItsHiddenReserveCreature) {
  Bind("", "");
  Population p;
  PopulationLoad load = Load(p);
  EXPECT_TRUE(load.reserveAdded);
  // The reserve is written into the save record during loading, not only into the population.
  EXPECT_EQ(record.CreatureCount(), 1);
  ASSERT_EQ(creatureRecords.size(), 1u);
  EXPECT_EQ(creatureRecords[0].id, 0) << "first id after an empty population's MaxId of -1";
  ::Creature* c = p.FindCreature(0);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->active);
  EXPECT_FALSE(c->visible);

  // Saved back unchanged.
  world.update = [&](float dt) { p.Update(dt, false); };
  world.draw = [&](float dt) { p.Render(dt); };
  // Two seconds of play must leave the inactive creature where it is, or the zeros checked below
  // would have changed.
  world.Frames(120);
  Save(p);
  ASSERT_TRUE(record.FirstCreature());
  EXPECT_EQ(record.CreatureTexName(), "0_0_0_0_0_");
  EXPECT_FLOAT_EQ(record.CreatureX(), 0);
  EXPECT_FLOAT_EQ(record.CreatureY(), 0);
  EXPECT_FALSE(record.NextCreature());
  EXPECT_EQ(record.ObjectCount(), 0);
}

TEST_F(SavedPopulationTest, AnObjectOfAnUnknownKindIsLeftOutAndKeptForTheSave) {
  // Kinds count from 0, so the number of kinds is the first one past the end; -3 tries the other
  // side.
  int kinds = world.Planet(0).ObjectCount();
  Bind(Object(1, 100, 400) + Object(kinds, 200, 410) + Object(-3, 1, 2) + Object(0, 300, 420),
       Creature("1_1_1_1_1_", "50", "450"));
  Population p;
  PopulationLoad load = Load(p);
  EXPECT_EQ(load.objects, 2);
  EXPECT_EQ(load.unknownObjects, 2);
  EXPECT_TRUE(world.engine.Logged(std::to_string(kinds)));
  EXPECT_TRUE(world.engine.Logged("-3"));
  // Objects left out use up no id: the two known ones get 1 and 2, and the creature follows with
  // 3.
  EXPECT_EQ(p.entries[0].id, 1);
  EXPECT_EQ(p.entries[1].id, 2);
  EXPECT_EQ(creatureRecords[0].id, 3);

  EXPECT_EQ(MakePlanetObject(world.Planet(0), kinds, 0, 0, world.Objects(0), world.hge), nullptr);
  Save(p);
  std::vector<std::tuple<int, float, float>> saved;
  // Known objects are written first and the kept ones after them in their old order, so these
  // stand at indexes 2 and 3 although they were read from the middle.
  for (bool more = record.FirstObject(); more; more = record.NextObject())
    saved.emplace_back(record.ObjectId(), record.ObjectX(), record.ObjectY());
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(std::get<0>(saved[2]), kinds);
  EXPECT_FLOAT_EQ(std::get<1>(saved[2]), 200);
  EXPECT_FLOAT_EQ(std::get<2>(saved[2]), 410);
  EXPECT_EQ(std::get<0>(saved[3]), -3);
}

// An object whose kind cannot be read as a whole number of the game's range is no kind at all:
// it is not shown as one, and it goes back into the save exactly as it was written.
TEST_F(SavedPopulationTest, AnObjectWhoseKindCannotBeReadIsKeptAsWritten) {
  // The elements are spelt the way the printer spells them, down to the space before the closing
  // slash, because the kept ones are compared as exact text.
  const struct {
    const char* element;
    bool shown;
  } cases[] = {
      {"<Object Id=\"2147483648\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"-2147483649\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"99999999999999999999\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"1e3\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"x\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\"1.0\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object Id=\" 1\" X=\"10.000000\" Y=\"400.000000\" />", false},
      {"<Object X=\"10.000000\" Y=\"400.000000\" />", false},
      // Its other values stay as they were read too, whatever they hold.
      {"<Object Id=\"x\" X=\"1e999\" Y=\"far\" TexName=\"kept\" />", false},
      // A whole number is a kind; a kind the planet has is shown, and written as the game writes.
      {"<Object Id=\"1\" X=\"10.000000\" Y=\"400.000000\" />", true},
      {"<Object Id=\"-2147483648\" X=\"10.000000\" Y=\"400.000000\" />", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string known = Object(0, 300, 420);
    // A known object always comes first, so a kept element has to be told apart from one the game
    // wrote itself.
    Bind(known + c.element, Creature("1_1_1_1_1_", "50", "450"));
    Population p;
    PopulationLoad load = Load(p);
    EXPECT_EQ(load.objects, c.shown ? 2 : 1);
    EXPECT_EQ(load.unknownObjects, c.shown ? 0 : 1);
    int objects = 0;
    for (const PopulationEntry* e = p.FirstObject(); e; e = p.NextObject(e)) ++objects;
    EXPECT_EQ(objects, c.shown ? 2 : 1);
    Save(p);
    std::string printed = Printed();
    // Cut before the closing Objects tag, so the last "<Object" in the text starts the last object
    // and runs to the end of it.
    std::string objectsText = printed.substr(0, printed.find("</Objects>"));
    if (c.shown) {
      EXPECT_NE(objectsText.find("<Object Id=\"1\" X=\"10.000000\" Y=\"400.000000\" />"),
                std::string::npos)
          << printed;
    } else {
      // After the objects the planet shows, the one it could not read, as it was.
      EXPECT_EQ(objectsText.substr(objectsText.rfind("<Object")), c.element) << printed;
    }
  }
}

// Loads coordinates that are huge, infinite or not numbers, and look codes that are short, out of
// range or not numeric. The object has id 1 and the creatures 2 to 5. The mouse is held down
// through ten seconds of frames, so walking, picking and dragging all meet these values.
TEST_F(SavedPopulationTest, HandEditedCreaturesNeitherCrashNorHang) {
  Bind(Object(0, 1e30f, -1e30f), Creature("abc", "nan", "inf") +
                                     Creature("99_-7_2147483648_x_", "-1e38", "1e38") +
                                     Creature("5_4_16_10_3_", "300", "garbage") +
                                     Creature("3_0_0_0_0_", "-100000000", "400"));
  Population p;
  Load(p);
  ASSERT_EQ(p.Count(), 5);
  world.update = [&](float dt) {
    p.Update(dt, false);
    p.Update(dt, true);
  };
  world.draw = [&](float dt) { p.Render(dt); };
  p.editable = true;
  world.Input("move 400 400");
  world.Input("press left");
  world.Frames(600);
  world.Input("release left");
  world.Frames(60);
  for (const PopulationEntry& e : p.entries) {
    const Inhabitant& who = *e.inhabitant;
    EXPECT_TRUE(std::isfinite(who.position.x)) << e.id;
    EXPECT_TRUE(std::isfinite(who.position.y)) << e.id;
    EXPECT_TRUE(std::isfinite(who.spriteRect.x1)) << e.id;
    // Finite is not enough: a position must also stay within twice kFarAway, far less than the
    // 1e30 and 1e38 that were written.
    EXPECT_LE(std::fabs(who.position.x), 2 * kFarAway) << e.id;
  }
  // "abc" is not the undressed code, so its creature shows (as the bare figure) and walks.
  EXPECT_TRUE(p.FindCreature(2)->visible);
  // Its third number lies beyond the range of an int, so no part is worn there although the look
  // code keeps a number for it.
  EXPECT_TRUE(p.FindCreature(3)->HasPart(2) == false);
  Save(p);
  ASSERT_TRUE(record.FirstCreature());
  EXPECT_EQ(record.CreatureTexName(), "0_0_0_0_0_");
  ASSERT_TRUE(record.NextCreature());
  // The save holds the numbers as they were understood: 2147483648 is held at the largest int, "x"
  // reads as 0 and the missing fifth number is filled with 0, while 99 and -7 stay as they are.
  EXPECT_EQ(record.CreatureTexName(), "99_-7_2147483647_0_0_");
}

TEST_F(SavedPopulationTest, ReopeningAPlanetPutsEverySpriteWhereItWas) {
  Bind(Object(0, 120, 380) + Object(3, 400, 470) + Object(6, 650, 420),
       Creature("1_2_3_4_1_", "300", "420") + Creature("2_1_0_0_0_", "500", "480") +
           Creature("0_0_0_0_0_", "0", "0"));
  Population first;
  Load(first);
  world.update = [&](float dt) {
    first.Update(dt, false);
    first.Update(dt, true);
  };
  world.draw = [&](float dt) { first.Render(dt); };
  // Let the creatures wander, and drag the first object somewhere else.
  world.Frames(600);
  first.editable = true;
  // A copy of the rectangle, taken after the ten seconds of play; the press is aimed 20 pixels
  // inside it so that it lands on the flower.
  const hgeRect r = first.FindObject(1)->spriteRect;
  world.Input("move " + std::to_string(r.x1 + 20) + " " + std::to_string(r.y1 + 20));
  world.Input("press left");
  world.Input("move 250 520");
  world.Frames(2);
  world.Input("release left");
  world.Frames(3);
  std::map<int, hgeRect> before;  // by kind and look, as the save knows them
  for (const PopulationEntry& e : first.entries) before[e.id] = e.inhabitant->spriteRect;
  Save(first);
  // The callbacks refer to `first`. With them gone it stays as it was saved, and `second` is
  // compared as loaded, before any update.
  world.update = nullptr;
  world.draw = nullptr;

  Population second;
  // Loading again replaces the records, so the old ones are copied to keep the ids that lead to
  // creatures in `first`.
  std::vector<CreatureRecord> oldRecords = creatureRecords;
  Load(second);
  ASSERT_EQ(second.Count(), first.Count());
  for (const PopulationEntry* e = first.FirstObject(); e; e = first.NextObject(e)) {
    // Objects are saved in drawing order and numbered afresh; match them by place.
    bool found = false;
    for (const PopulationEntry* n = second.FirstObject(); n; n = second.NextObject(n)) {
      const hgeRect& a = e->inhabitant->spriteRect;
      const hgeRect& b = n->inhabitant->spriteRect;
      if (std::fabs(a.x1 - b.x1) < 0.01f && std::fabs(a.y1 - b.y1) < 0.01f) {
        found = true;
        // The near corners match already; comparing the far ones shows that the scale came back
        // too, as it is worked out again from the position.
        EXPECT_NEAR(a.x2, b.x2, 0.05f);
        EXPECT_NEAR(a.y2, b.y2, 0.05f);
        EXPECT_EQ(e->AsObject()->info.id, n->AsObject()->info.id);
      }
    }
    EXPECT_TRUE(found) << "object " << e->id;
  }
  // Creatures keep their order through the save, so the same index in the old and new records
  // means the same creature, whatever id each population gave it.
  for (size_t i = 0; i < creatureRecords.size(); ++i) {
    EXPECT_EQ(creatureRecords[i].code, FormatLookCode(oldRecords[i].choices));
    const hgeRect& a = first.FindCreature(oldRecords[i].id)->spriteRect;
    const hgeRect& b = second.FindCreature(creatureRecords[i].id)->spriteRect;
    EXPECT_NEAR(a.x1, b.x1, 0.01f);
    EXPECT_NEAR(a.y1, b.y1, 0.01f);
  }
}

}  // namespace
