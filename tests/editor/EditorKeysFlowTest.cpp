// SPDX-License-Identifier: GPL-3.0-or-later
// The world editor and the shop played in the real game, headless, with the keys alone and
// once with a game controller alone, from the main menu and back, not one mouse event in the
// scripts: an object bought, carried and thrown away, and a creature dressed, with what Save.xml
// holds after each step; and the focus ring where the keys are, in the snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/EditorPlay.h"
#include "editor/EditorSaves.h"
#include "support/GameSession.h"

using testing_support::SavedGame;

namespace editor_test {
namespace {

constexpr int kTulipsCost = 120;

// The keys of a script from `from` on: no line there moves the pointer or presses its buttons.
bool NoMouse(const std::string& lines) {
  for (const char* verb : {" move ", " click ", " press ", " release ", " wheel "})
    if (lines.find(verb) != std::string::npos) return false;
  return true;
}

// Pixels of the ring's bright band in the rectangle around `centre`.
int RingPixels(GameSession& game, const std::string& shot, Point centre, int half) {
  int n = 0;
  for (int x = static_cast<int>(centre.x) - half; x < centre.x + half; ++x)
    for (int y = static_cast<int>(centre.y) - half; y < centre.y + half; ++y) {
      uint32_t c = game.Pixel(shot, x, y);
      int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      n += r > 245 && std::abs(g - 216) < 12 && std::abs(b - 74) < 25;
    }
  return n;
}

// The keys, or the controller's buttons for them: A for Enter, B for Escape, the D-pad for
// the arrows. The controller has no Tab and no Delete.
struct Controls {
  bool pad;

  std::string Name(const std::string& key) const {
    if (!pad) return key;
    if (key == "enter") return "a";
    if (key == "escape") return "b";
    return "dp" + key;  // the arrows
  }
  PlayScript& Press(PlayScript& s, const std::string& key) const {
    return s.Do((pad ? "pad " : "key ") + Name(key));
  }
  PlayScript& Hold(PlayScript& s, const std::string& key, bool down) const {
    return s.Do(std::string(pad ? "pad " : "") + (down ? "down " : "up ") + Name(key));
  }
  // Whether the lines played only these controls: no mouse, and for the pad no keys either.
  bool OnlyThese(const std::string& lines) const {
    size_t from = 0;
    while (from < lines.size()) {
      size_t end = lines.find('\n', from);
      std::string line = lines.substr(from, end - from);
      from = end == std::string::npos ? lines.size() : end + 1;
      if (line.find(" snapshot ") != std::string::npos || line.ends_with(" quit")) continue;
      bool mine = pad ? line.find(" pad ") != std::string::npos
                      : line.find(" key ") != std::string::npos ||
                            line.find(" down ") != std::string::npos ||
                            line.find(" up ") != std::string::npos;
      if (!mine || !NoMouse(line)) return false;
    }
    return true;
  }
};

// The editor's Done button, from wherever the steps left the focus: Tab with the keys (from
// the item panel it reaches Done at once, from the only inhabitant it passes the panel first);
// with the controller up off the planet to a corner button, and left to Done.
void Done(PlayScript& s, const Controls& c, int tabs) {
  s.Wait(2.2);
  if (c.pad) {
    for (const char* key : {"up", "up", "left"}) c.Press(s, key);
  } else {
    for (int i = 0; i < tabs; ++i) s.Key("tab");
  }
  c.Press(s, "enter").Wait(2.3);
}

// From the main menu to the grass planet's editor with the controls alone: the first key shows
// the ring on Play, Enter opens the planets, Enter goes to the grass planet (its ring starts on
// Play), over to the world button (Tab round from Play; on the pad left and up), and Enter. The
// editor's ring is on the first item once its panels are in.
PlayScript ToEditorWith(const Controls& c) {
  PlayScript s(8);
  c.Press(s, "down").Wait(0.2);
  c.Press(s, "enter").Wait(0.5).Shot("change.png");
  c.Press(s, "enter").Wait(1.5);
  if (c.pad) {
    c.Press(s, "left");
    c.Press(s, "up");
  } else {
    s.Key("tab");
  }
  c.Press(s, "enter").Wait(2.3);
  return s;
}

// Back to the planet selection, which writes the planet into Save.xml: Escape for the submenu,
// down from its "back to the game" to the planets button, and Yes, where that question starts.
void LeaveWith(PlayScript& s, const Controls& c) {
  c.Press(s, "escape").Wait(2.3);
  c.Press(s, "down");
  c.Press(s, "enter").Wait(1.2);
  c.Press(s, "enter").Wait(2.2).Shot("left.png");
  s.Quit();
}

// What a player does in the editor, one step after the other.
enum class Step { Buy, Carry, ThrowAway };

struct Played {
  int tabs;     // from the focus the steps leave to the Done button
  double held;  // seconds the arrow was held
};

// The editor part up to and including `last`; `dx` is the way the bought tulips are carried.
// The keys throw them away with Delete; the controller carries them into the basket.
Played EditorSteps(PlayScript& s, const Controls& c, Step last, float dx) {
  s.Shot("ring.png");           // the keys came in: the ring is on the first item at once
  c.Press(s, "enter").Wait(1);  // buys the first kind, the tulips
  if (last == Step::Buy) return {1, 0};
  c.Press(s, "up").Wait(0.2);  // onto the tulips, the only one on the planet
  c.Press(s, "enter");         // lifts them
  const char* arrow = dx > 0 ? "right" : "left";
  double down = s.t;
  c.Hold(s, arrow, true).Wait(0.5).Shot("carried.png");
  double held = s.t - down;
  c.Hold(s, arrow, false).Wait(0.2);
  c.Press(s, "enter").Wait(1.5);  // puts them down
  if (last == Step::Carry) return {2, held};
  if (c.pad) {
    // Lifted again and carried down into the right corner, where the basket has come in.
    c.Press(s, "enter");
    c.Hold(s, "right", true);
    c.Hold(s, "down", true).Wait(4).Shot("basket.png");
    c.Hold(s, "right", false);
    c.Hold(s, "down", false);
    c.Press(s, "enter");
  } else {
    s.Key("delete");
  }
  s.Wait(1.2).Shot("box.png");
  // Yes is left of No, the question's default.
  c.Press(s, "left");
  c.Press(s, "enter").Wait(1.3);
  return {1, held};
}

void BuyCarryThrowAway(const Controls& c) {
  // Each run goes one step further; Save.xml is read after each. The first run shows where the
  // seed puts the tulips, and which way there is room to carry them.
  double x0 = 0, y0 = 0;
  float dx = 0;
  for (Step last : {Step::Buy, Step::Carry, Step::ThrowAway}) {
    SCOPED_TRACE(std::string(c.pad ? "pad" : "keys") + ", step " +
                 std::to_string(static_cast<int>(last)));
    GameSession game(SaveOf(1000));
    PlayScript s = ToEditorWith(c);
    Played played = EditorSteps(s, c, last, dx);
    Done(s, c, played.tabs);
    LeaveWith(s, c);
    EXPECT_TRUE(c.OnlyThese(s.text)) << s.text;
    ASSERT_TRUE(game.Run(s)) << game.log;
    ASSERT_TRUE(LeftThePlanet(game));

    SavedGame saved(game.SavePath());
    EXPECT_EQ(saved.Score(), 1000 - kTulipsCost);
    auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
    // The ring was on the first item when the first key showed it.
    EXPECT_GT(RingPixels(game, "ring.png", ItemIcon(0), 50), 60);
    switch (last) {
      case Step::Buy:
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(Attr(objects[0], "Id"), 0);
        x0 = Attr(objects[0], "X");
        y0 = Attr(objects[0], "Y");
        dx = x0 < 350 ? 1 : -1;
        break;
      case Step::Carry: {
        ASSERT_EQ(objects.size(), 1u);
        // As long as the arrow was held, on a level way, at the carrying speed, give or take a
        // frame.
        double moved = Attr(objects[0], "X") - x0;
        double expected = dx * 240 * played.held;
        EXPECT_NEAR(moved, expected, 4.5) << x0;
        EXPECT_NEAR(Attr(objects[0], "Y"), y0, 0.5);
        // Carried, the tulips had the ring around them, where they were then.
        Point at{static_cast<float>(x0 + expected * 0.8 + 30), static_cast<float>(y0 + 30)};
        EXPECT_GT(RingPixels(game, "carried.png", at, 70), 60);
        break;
      }
      case Step::ThrowAway:
        EXPECT_TRUE(objects.empty());
        // Carried into the basket, the tulips showed in it, and the ring around it.
        if (c.pad) {
          EXPECT_GT(RingPixels(game, "basket.png", kBasket, 70), 60);
        }
        // The question was up over the middle of the window.
        EXPECT_NE(game.Pixel("box.png", 400, 250), game.Pixel("left.png", 400, 250));
        break;
    }
  }
}

TEST(EditorKeysFlow, AnObjectIsBoughtCarriedAndThrownAwayWithTheKeysAndSaved) {
  BuyCarryThrowAway(Controls{false});
}

TEST(EditorKeysFlow, AnObjectIsBoughtCarriedAndThrownAwayWithTheControllerAndSaved) {
  BuyCarryThrowAway(Controls{true});
}

void DressACreature(const Controls& c) {
  SCOPED_TRACE(c.pad ? "pad" : "keys");
  const int start = 5 * 450 + 33;
  GameSession game(SaveOf(start));
  PlayScript s = ToEditorWith(c);
  // From the first item to the hide button, then the shop's: with Tab, or up from the panel
  // over the empty planet and right.
  if (c.pad) {
    for (const char* key : {"up", "right"}) c.Press(s, key);
  } else {
    s.Key("tab").Key("tab");
  }
  s.Shot("shop-button.png");
  c.Press(s, "enter").Wait(1.3).Shot("shop.png");
  // The ring starts on the first variant; Right steps on, Enter buys the one shown.
  auto buy = [&](int steps) {
    for (int i = 0; i < steps; ++i) c.Press(s, "right");
    if (steps == 5) s.Shot("top.png");
    c.Press(s, "enter").Wait(0.2);
  };
  for (int steps : {1, 2, 5, 0, 2}) buy(steps);  // body 2, eyes 3, top 6, side 1, nose 3
  s.Shot("dressed.png");
  c.Press(s, "escape").Wait(2.3);  // Done: the shop slides out, the editor's panels come back
  // The ring is back on the shop button; the hide button is left of it.
  c.Press(s, "left");
  c.Press(s, "enter").Wait(2.3);
  LeaveWith(s, c);
  EXPECT_TRUE(c.OnlyThese(s.text)) << s.text;
  ASSERT_TRUE(game.Run(s)) << game.log;
  ASSERT_TRUE(LeftThePlanet(game));

  SavedGame saved(game.SavePath());
  ExpectDressed(saved, start);
  // The ring where the keys were: the shop button, the first body, the third icon up the
  // column after five steps through the tops (scrolled to the sixth).
  EXPECT_GT(RingPixels(game, "shop-button.png", kShopButton, 55), 60);
  EXPECT_GT(RingPixels(game, "shop.png", VariantIcon(0), 65), 60);
  EXPECT_GT(RingPixels(game, "top.png", VariantIcon(2), 65), 60);
  EXPECT_LT(RingPixels(game, "top.png", VariantIcon(0), 45), 10);
  // The large picture changed as the parts were bought.
  EXPECT_NE(game.Pixel("shop.png", 470, 300), game.Pixel("dressed.png", 470, 300));
}

TEST(EditorKeysFlow, ACreatureIsDressedInTheShopWithTheKeysAndSaved) {
  DressACreature(Controls{false});
}

TEST(EditorKeysFlow, ACreatureIsDressedInTheShopWithTheControllerAndSaved) {
  DressACreature(Controls{true});
}

}  // namespace
}  // namespace editor_test
