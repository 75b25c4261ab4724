// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the options, the help and the credits screens in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/MainMenuScreen.h"
#include "platform/hgeGUI.h"
#include "profiles/CreateUserScreen.h"
#include "profiles/ProfileScreen.h"
#include "ui/CheckBox.h"
#include "ui/CreditsScreen.h"
#include "ui/HelpScreen.h"
#include "ui/MessageBoxScreen.h"
#include "ui/OptionsScreen.h"
#include "ui/Slider.h"
#include "ui/UiHarness.h"
#include "world/PlanetChangeScreen.h"

using testing_support::MakePng;
using testing_support::WriteFile;
using ui_test::SaveWith;
using ui_test::UiWorld;

namespace {

using namespace testing_support::places;

// std::to_string writes 0.25 as "0.250000" and turns NAN and the infinities into words such as
// "nan" and "inf", so the same helper can put a volume that is no number into the file. The save
// needs a player, because the options belong to a profile.
std::string SaveWithOptions(float sound, float effect, int winCursor, int fullScreen) {
  return testing_support::SaveBuilder()
      .Player("Ann")
      .Options(std::to_string(sound), std::to_string(effect), winCursor, fullScreen)
      .Planet(0, "Grass");
}

// ---- options ------------------------------------------------------------------------------------

class OptionsTest : public ::testing::Test {
 protected:
  // A test may call this more than once. Each call drops the old world and builds a new one, so
  // pointers taken earlier from screen, w or cursor are dead afterwards. The cursor goes before
  // the world, the reverse of the order they are made in, and TearDown keeps the same order.
  void Start(const std::string& xml, bool windowed) {
    cursor.reset();
    w.reset();
    w = std::make_unique<UiWorld>(xml);
    cursor = std::make_unique<hgeGUI>();
    w->data->SetCursorGui(cursor.get());
    // Comes after SetCursorGui, so that the player's stored cursor choice reaches this gui before
    // the screen opens.
    w->data->ApplyCursor();
    // Set before the screen opens, because the full screen box takes its first state from the
    // window.
    w->hge->System_SetState(HGE_WINDOWED, windowed);
    screen = w->Open<OptionsScreen>();
    w->Frames(2);
  }
  void TearDown() override {
    cursor.reset();
    w.reset();
  }
  // The cast is unchecked: GetCtrl finds a control by its id alone, so the id has to be that of a
  // slider here and of a check box in Box().
  Slider* Music() { return static_cast<Slider*>(screen->Gui()->GetCtrl(OptionsScreen::Music)); }
  Slider* Effects() { return static_cast<Slider*>(screen->Gui()->GetCtrl(OptionsScreen::Effects)); }
  CheckBox* Box(int id) { return static_cast<CheckBox*>(screen->Gui()->GetCtrl(id)); }
  // The options of the current player as held in memory. They change while the screen is open;
  // whether the file was written is a separate question, which Saved() answers. There has to be a
  // current player.
  UserOptions& Stored() { return w->Users().Profile().Options(); }
  // The backup is the sign that a save took place: it is absent while the controls are being moved
  // and present once the screen has been left.
  bool Saved() const { return std::filesystem::exists(w->saves / "Save.xml.bak"); }

  std::unique_ptr<UiWorld> w;
  std::unique_ptr<hgeGUI> cursor;
  // Not owned here: the world holds the screen and deletes it.
  OptionsScreen* screen = nullptr;
};

TEST_F(OptionsTest, StartsFromThePlayersOptionsAndTheWindow) {
  // The two volumes differ, so sliders wired to each other's option would fail. The stored full
  // screen 1 contradicts the window on purpose of the check below, and the second Start turns that
  // round with a stored 0 on a full screen window.
  Start(SaveWithOptions(0.25f, 1.0f, 1, 1), true);
  EXPECT_FLOAT_EQ(Music()->GetValue(), 0.25f);
  EXPECT_FLOAT_EQ(Effects()->GetValue(), 1.0f);
  EXPECT_FALSE(Box(OptionsScreen::GameCursor)->ticked);
  EXPECT_FALSE(Box(OptionsScreen::FullScreen)->ticked);  // the window decides, not the option
  EXPECT_TRUE(w->Drew("res.res", "sprMenuOptionBg"));
  Start(SaveWithOptions(0.7f, 0.7f, 0, 0), false);
  EXPECT_TRUE(Box(OptionsScreen::GameCursor)->ticked);
  EXPECT_TRUE(Box(OptionsScreen::FullScreen)->ticked);
}

// A volume that is no number ("nan", "inf" in a hand-edited file) shows, plays and is changed
// as the default one: both knobs are drawn where 0.7 puts them.
TEST_F(OptionsTest, AVolumeThatIsNoNumberActsAsTheDefault) {
  // The corner of each quad drawn with the knob's texture, in drawing order. Comparing two such
  // lists therefore compares both the number of knobs and their places.
  auto knobs = [&] {
    std::vector<std::pair<float, float>> at;
    for (const hgeQuad& q : w->hge->Debug_SceneQuads())
      if (q.tex == w->Tex("res.res", "texTracker")) at.emplace_back(q.v[0].x, q.v[0].y);
    return at;
  };
  Start(SaveWithOptions(0.7f, 0.7f, 0, 1), true);
  const auto expected = knobs();
  // Without this, two empty lists would compare equal below and the test would pass with no knob
  // drawn at all.
  ASSERT_EQ(expected.size(), 2u);
  // Clamping to the range 0 to 1 would not be enough: it would turn INFINITY into 1 and -INFINITY
  // into 0. All three values have to end at 0.7, and a NAN that slipped through fails too, as it
  // equals nothing.
  for (float value : {NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE(value);
    Start(SaveWithOptions(value, value, 0, 1), true);
    EXPECT_FLOAT_EQ(Stored().Sound(), 0.7f);
    EXPECT_FLOAT_EQ(Stored().Effect(), 0.7f);
    EXPECT_FLOAT_EQ(Music()->GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(Effects()->GetValue(), 0.7f);
    EXPECT_EQ(knobs(), expected);
    // Hands the stored volumes to the sound system, so the last two checks cover what is played
    // and not just what is shown.
    w->data->ApplyVolumes();
    EXPECT_FLOAT_EQ(w->data->Sound().MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(w->data->Sound().EffectVolume(), 0.7f);
  }
}

TEST_F(OptionsTest, ASliderSetsItsVolumeWhenTheButtonComesUp) {
  Start(SaveWithOptions(0.7f, 0.7f, 0, 1), true);
  struct Case {
    int id;
    float y;
  };
  for (Case c : {Case{OptionsScreen::Music, 289}, Case{OptionsScreen::Effects, 368}}) {
    Slider* s = static_cast<Slider*>(screen->Gui()->GetCtrl(c.id));
    // What the sound system plays at now, as against stored(), which reads the player's options.
    // The pair shows that neither changes before the release and that both change on it.
    auto volume = [&] {
      return c.id == OptionsScreen::Music ? w->data->Sound().MusicVolume()
                                          : w->data->Sound().EffectVolume();
    };
    auto stored = [&] {
      return c.id == OptionsScreen::Music ? Stored().Sound() : Stored().Effect();
    };
    // Press, drag and release are sent one by one, since a whole click would hide the state in
    // between. The slider reads x 366 as 0.25, and 0.25 differs from the starting 0.7, so an
    // ignored drag is noticed.
    w->Input("move 340 " + std::to_string(c.y));
    w->Input("press left");
    w->Input("move 366 " + std::to_string(c.y));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);  // the knob moves at once
    EXPECT_NEAR(volume(), 0.7f, 1e-5);      // the sound only on release
    EXPECT_NEAR(stored(), 0.7f, 1e-5);
    w->Input("release left");
    EXPECT_NEAR(volume(), 0.25f, 1e-5);
    EXPECT_NEAR(stored(), 0.25f, 1e-5);
  }
  EXPECT_FALSE(Saved());  // the file waits for Back
}

TEST_F(OptionsTest, WhatTheControlsShowCountsWhereverTheButtonIsLetGo) {
  Start(SaveWithOptions(0.7f, 0.7f, 0, 1), true);
  w->Input("move 340 289");
  w->Input("press left");
  // Far to the right of the slider and well below it. The drag goes on outside the control, the
  // value stops at its upper end of 1.0, and the release out there still stores it.
  w->Input("move 900 500");
  w->Input("release left");
  EXPECT_FLOAT_EQ(Music()->GetValue(), 1.0f);
  EXPECT_NEAR(w->data->Sound().MusicVolume(), 1.0f, 1e-5);
  EXPECT_NEAR(Stored().Sound(), 1.0f, 1e-5);
  // The cursor box flips on the press; let go beside it, the tick still means what it shows.
  w->Input("move 316 154");
  w->Input("press left");
  w->Input("move 200 154");
  w->Input("release left");
  EXPECT_FALSE(Box(OptionsScreen::GameCursor)->ticked);
  EXPECT_EQ(Stored().WinCursor(), 1);
  EXPECT_EQ(cursor->GetCursor(), nullptr);
}

TEST_F(OptionsTest, TheCursorBoxIsTheInverseOfWinCursorAndTakesEffectAtOnce) {
  Start(SaveWithOptions(0.7f, 0.7f, 0, 1), true);
  hgeSprite* gameCursor = w->data->Resources("common.res")->GetSprite("sprMenuMainCursor");
  // The starting point has to hold, or the later changes prove nothing: with WinCursor 0 the gui
  // carries the very sprite that the resources hand out, compared by pointer.
  ASSERT_EQ(cursor->GetCursor(), gameCursor);
  w->Click(kCursorBox);
  EXPECT_FALSE(Box(OptionsScreen::GameCursor)->ticked);
  EXPECT_EQ(Stored().WinCursor(), 1);
  EXPECT_EQ(cursor->GetCursor(), nullptr);
  // The system's pointer is hidden exactly while the game draws its own, so the player sees one
  // pointer and not two or none.
  EXPECT_FALSE(w->hge->System_GetState(HGE_HIDEMOUSE));
  w->Click(kCursorBox);
  EXPECT_EQ(Stored().WinCursor(), 0);
  EXPECT_EQ(cursor->GetCursor(), gameCursor);
  EXPECT_TRUE(w->hge->System_GetState(HGE_HIDEMOUSE));
}

TEST_F(OptionsTest, TheFullScreenBoxStoresTheChoiceAndSwitchesTheWindow) {
  Start(SaveWithOptions(0.7f, 0.7f, 0, 0), true);
  int width = 0, height = 0;
  // A desktop of 800x600 or less has no room for the window, so leaving full screen is not
  // expected to give one there. At 1920x1080 small is false and the second click must bring the
  // window back; at 800x600 it is true and the game must stay full screen. If the desktop's size
  // can't be read, small is false as well.
  bool small = w->hge->System_GetDesktopMode(&width, &height) && (width <= 800 || height <= 600);
  w->Click(kFullScreenBox);
  EXPECT_EQ(Stored().FullScreen(), 1);
  EXPECT_FALSE(w->hge->System_GetState(HGE_WINDOWED));
  w->Click(kFullScreenBox);
  // The choice is stored as 0 even on a small desktop where the window could not follow it.
  EXPECT_EQ(Stored().FullScreen(), 0);
  EXPECT_EQ(w->hge->System_GetState(HGE_WINDOWED), !small);
}

TEST_F(OptionsTest, LeavingSavesEvenWhenNothingChanged) {
  for (const char* how : {"back", "escape"}) {
    // Each way out gets a new world, so the backup left by the first pass can't satisfy the
    // second.
    Start(SaveWithOptions(0.7f, 0.7f, 0, 1), true);
    ScreenCode code = std::string(how) == "back" ? w->Click(kOptionsBack) : w->Key("escape");
    EXPECT_EQ(code, ScreenCode::Close) << how;
    EXPECT_TRUE(Saved()) << how;
  }
}

TEST_F(OptionsTest, WithoutAPlayerTheControlsMoveButNothingIsKept) {
  Start(SaveWith({}, 0), true);
  EXPECT_FLOAT_EQ(Music()->GetValue(), 0.7f);
  EXPECT_FALSE(Box(OptionsScreen::GameCursor)->ticked);
  // In the tests above x 366 already means 0.25, so 340, further left, would be a lower volume
  // still. Ending at 0.7 shows that the slider's value was not kept for want of a profile to hold
  // it.
  w->Click(340, 289);
  EXPECT_NEAR(w->data->Sound().MusicVolume(), 0.7f, 1e-5);  // the default again
  w->Click(kCursorBox);
  EXPECT_TRUE(Box(OptionsScreen::GameCursor)->ticked);
  EXPECT_NE(cursor->GetCursor(), nullptr);
  w->Click(kFullScreenBox);
  EXPECT_FALSE(w->hge->System_GetState(HGE_WINDOWED));
  EXPECT_EQ(w->Click(kOptionsBack), ScreenCode::Close);
  // Leaving must not make up a profile just to have somewhere to put the options.
  EXPECT_EQ(w->Users().UserCount(), 0);
}

// ---- help and credits
// -----------------------------------------------------------------------------

TEST(HelpScreen, PagesWrapBothWays) {
  UiWorld w;
  auto* help = w.Open<HelpScreen>();
  w.Frames(2);
  EXPECT_TRUE(w.Drew("res.res", "sprPlanetChangeBg"));
  EXPECT_TRUE(w.Drew("res/help.res", "tex0"));
  struct Step {
    float x;
    int page;
  };
  // Previous from the first page, then Next through the end.
  const Step steps[] = {{61, 6},  {739, 0}, {739, 1}, {61, 0},  {739, 1}, {739, 2},
                        {739, 3}, {739, 4}, {739, 5}, {739, 6}, {739, 0}};
  // The seven pages, 0 to 6, form a ring: x 61 goes one back, x 739 one on. From page 0 a step
  // back gives 6 and the next step on gives 0 again. The page in each row is the one expected
  // after its click.
  for (const Step& s : steps) {
    EXPECT_EQ(w.Click(s.x, 300), ScreenCode::Stay);
    EXPECT_EQ(help->Page(), s.page);
    EXPECT_TRUE(w.Drew("res/help.res", "tex" + std::to_string(s.page))) << s.page;
  }
  // Arrow keys page as well.
  w.Key("left");
  EXPECT_EQ(help->Page(), 6);
  w.Key("right");
  EXPECT_EQ(help->Page(), 0);
}

TEST(HelpScreen, TheFirstUpdateIsSkippedAndAClickOnThePageDoesNothing) {
  UiWorld w;
  auto* help = w.Open<HelpScreen>();
  // No frame may run between Open and this click, as it has to meet the first update, which
  // ignores it. The same click further down, with frames behind it, closes the screen.
  EXPECT_EQ(w.Click(kHelpClose), ScreenCode::Stay);  // Back, in the screen's first frame
  w.Click(kHelpNext);
  EXPECT_EQ(help->Page(), 1);
  w.Click(400, 300);
  w.Click(650, 500);
  EXPECT_EQ(help->Page(), 1);
  EXPECT_EQ(w.Click(kHelpClose), ScreenCode::Close);
  EXPECT_EQ(w.Open<HelpScreen>()->Page(), 0);  // always opens on the first page
  w.Frames(2);
  EXPECT_EQ(w.Key("escape"), ScreenCode::Close);
}

TEST(HelpScreen, KeysWorkWhileThePointerRestsOnThePage) {
  UiWorld w;
  auto* help = w.Open<HelpScreen>();
  w.Input("move 400 300");
  w.Frames(2);
  w.Key("right");
  EXPECT_EQ(help->Page(), 1);
  // Two steps back from page 1 go through 0 and wrap round to 6, so the keys cross the end of the
  // ring with the pointer at rest.
  w.Key("left");
  w.Key("left");
  EXPECT_EQ(help->Page(), 6);
  EXPECT_TRUE(w.Drew("res/help.res", "tex6"));
  EXPECT_EQ(w.Key("escape"), ScreenCode::Close);
}

TEST(HelpScreen, AMissingPageIsEmptyAndPagingGoesOn) {
  // The second argument names the pictures to leave out of the game folder, here that of page 1.
  UiWorld w("", {"tex1"});
  auto* help = w.Open<HelpScreen>();
  w.Frames(2);
  w.Click(kHelpNext);
  EXPECT_EQ(help->Page(), 1);
  // The page before must not stay in sight in place of the missing picture.
  EXPECT_FALSE(w.Drew("res/help.res", "tex0"));
  w.Click(kHelpNext);
  EXPECT_TRUE(w.Drew("res/help.res", "tex2"));
}

TEST(CreditsScreen, ShowsTheCreditsUntilBackOrEscape) {
  for (const char* how : {"back", "escape"}) {
    UiWorld w;
    w.Open<CreditsScreen>();
    w.Frames(2);
    EXPECT_TRUE(w.Drew("res.res", "sprMenuCredit"));
    EXPECT_TRUE(w.Drew("res.res", "texButtonBack"));
    ScreenCode code = std::string(how) == "back" ? w.Click(kProfilesBack) : w.Key("escape");
    EXPECT_EQ(code, ScreenCode::Close) << how;
  }
}

// ---- main menu
// ------------------------------------------------------------------------------------

class MainMenuTest : public ::testing::Test {
 protected:
  // Without an argument the save has no player, which sends Play and Options down other paths than
  // with one. As in the options' fixture, menu belongs to the world and changes with each Start.
  void Start(const std::string& xml = SaveWith({}, 0)) {
    w.reset();
    w = std::make_unique<UiWorld>(xml);
    menu = w->Open<MainMenuScreen>();
    w->Frames(2);
  }
  void TearDown() override { w.reset(); }
  bool Drew(const char* name) { return w->Drew("res.res", name); }
  // Long enough for a box or panel to finish sliding in; tests wait this out before they click
  // inside one. Sliding away is given less, 0.6 or 0.7 seconds.
  ScreenCode Slide() { return w->Seconds(1.1f); }

  std::unique_ptr<UiWorld> w;
  MainMenuScreen* menu = nullptr;
};

TEST_F(MainMenuTest, ShowsItsButtonsAndTheGamesCursor) {
  Start();
  EXPECT_TRUE(Drew("sprMenuMainBg"));
  for (const char* b :
       {"texButtonGame", "texButtonProfile", "texButtonOption", "texButtonCredit", "texButtonExit"})
    EXPECT_TRUE(Drew(b)) << b;
  // The menu brings its own cursor gui and registers it with the shared data, whereas the options'
  // fixture above has to supply one.
  EXPECT_EQ(w->data->CursorGui(), menu->Cursor());
  EXPECT_NE(menu->Cursor()->GetCursor(), nullptr);
  // The cursor is drawn last, on top of everything.
  w->Input("move 600 100");
  EXPECT_EQ(w->hge->Debug_SceneQuads().back().tex, w->Tex("common.res", "sprMenuMainCursor"));
  // The log line is in Russian and means "Main menu created"; the text has to match as it stands.
  EXPECT_TRUE(w->engine->LoggedLine("Главное меню создано"));
}

TEST_F(MainMenuTest, AButtonLooksHoveredWhenItsScreenClosesUnderTheRestingPointer) {
  Start(SaveWith({"Ann"}, 1));
  // Which of the strip's three pictures the last frame drew for this button.
  auto frameShown = [&](const char* button) {
    // The three pictures lie side by side, so the left edge of the one drawn is at 0, 1/3 or 2/3
    // of the texture. Times 3 and rounded this gives 0, 1 or 2: 0.333 * 3 + 0.5 is about 1.5, cut
    // to 1. A button that was not drawn gives -1.
    HTEXTURE t = w->Tex("res.res", button);
    for (const hgeQuad& q : w->hge->Debug_SceneQuads())
      if (q.tex == t) return static_cast<int>(q.v[0].tx * 3 + 0.5f);
    return -1;
  };
  for (const char* way : {"escape", "back"}) {
    SCOPED_TRACE(way);
    w->Input("move 400 462");
    EXPECT_EQ(frameShown("texButtonCredit"), 1);
    w->Click(kCredits);
    ASSERT_NE(menu->Child<Screen>(MainMenuScreen::Credits), nullptr);
    w->Frames(2);
    if (std::string(way) == "escape") {
      w->Key("escape");
    } else {
      // Back lies elsewhere: out and back again to the menu button before the screen closes.
      w->Click(kCreditsBack);
      w->Input("move 400 462");
    }
    w->Frames(3);
    ASSERT_EQ(menu->Child<Screen>(MainMenuScreen::Credits), nullptr);
    EXPECT_EQ(frameShown("texButtonCredit"), 1);  // hovered, not pressed
  }
  // The other half of the check: a button stuck in its hovered picture would pass the loop above.
  w->Input("move 10 10");
  EXPECT_EQ(frameShown("texButtonCredit"), 0);
}

TEST_F(MainMenuTest, WithoutAPlayerGameOpensTheCreatePanelOverTheMenu) {
  Start();
  w->Click(kPlay);
  // A child slot is null while that screen is closed, so these lookups tell which screens are open
  // at each step.
  ASSERT_NE(menu->Child<Screen>(MainMenuScreen::CreateUser), nullptr);
  w->Frames(2);
  EXPECT_TRUE(Drew("sprMenuMainBg"));  // still drawn, under the panel
  EXPECT_TRUE(Drew("sprMainBg"));
  Slide();
  w->Type("Ann");
  w->Click(kPanelOk);
  w->Seconds(0.7f);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::CreateUser), nullptr);
  EXPECT_EQ(w->Users().UserCount(), 1);
  // On into the game: the planets, with the help pages open over them.
  auto* planets = menu->Child<PlanetChangeScreen>(MainMenuScreen::Planets);
  ASSERT_NE(planets, nullptr);
  EXPECT_TRUE(planets->IsOpen(PlanetChangeScreen::Help));
  w->Frames(2);
  // The create panel left the menu in sight beneath it; the planets take its place entirely.
  EXPECT_FALSE(Drew("sprMenuMainBg"));
  w->Key("escape");
  w->Frames(2);
  EXPECT_FALSE(planets->IsOpen(PlanetChangeScreen::Help));
  EXPECT_TRUE(Drew("sprPlanetChangeBg"));
  // Stay is the menu's own answer: closing a child must not close the menu. The planets pointer is
  // not to be used after this click.
  EXPECT_EQ(w->Click(kPlanetsBack), ScreenCode::Stay);  // the hide button
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Planets), nullptr);
  w->Frames(2);
  EXPECT_TRUE(Drew("sprMenuMainBg"));
}

TEST_F(MainMenuTest, WithoutAPlayerOptionsExplainsAndSendsThePlayerToTheProfiles) {
  Start();
  w->Click(kOptions);
  ASSERT_NE(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Options), nullptr);
  Slide();
  EXPECT_TRUE(w->Drew("common.res", "texBox1"));
  w->Click(kBoxOk);
  // The profiles open once the box has gone, so this wait is needed before looking for them.
  w->Seconds(0.6f);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  ASSERT_NE(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr);
  w->Frames(2);
  EXPECT_TRUE(Drew("sprMenuMainBg"));  // the menu stays in sight under the profiles
  EXPECT_TRUE(Drew("sprMenuProfileBg"));
  w->Click(kProfilesBack);  // Back
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr);
  w->Frames(3);
  // And the menu works again; with a player now, Options opens the options.
  w->Users().AddUser("Ann", 0);
  w->Click(kOptions);
  EXPECT_NE(menu->Child<Screen>(MainMenuScreen::Options), nullptr);
}

TEST_F(MainMenuTest, ExitAsksAndQuitsOnlyAfterTheBoxHasGone) {
  Start();
  w->Click(kExit);
  Slide();
  EXPECT_TRUE(w->Drew("common.res", "texBox13"));
  EXPECT_TRUE(Drew("sprMenuMainBg"));
  w->Click(kBoxNo);
  EXPECT_EQ(w->Seconds(0.6f), ScreenCode::Stay);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  // A working menu.
  w->Frames(2);
  w->Click(kExit);
  Slide();
  w->Click(kBoxYes);
  // Counts the frames that pass before the code changes. The limit of 100 makes a menu that never
  // quits fail the next check instead of hanging the test.
  int frames = 0;
  while (w->Frames(1) == ScreenCode::Stay && frames < 100) ++frames;
  EXPECT_EQ(w->code, ScreenCode::Quit);
  EXPECT_GT(frames, 25);  // the box slid away first
}

TEST_F(MainMenuTest, EscapeAsksTheExitQuestionAndEnterAnswersIt) {
  Start();
  w->Key("escape");
  ASSERT_NE(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  // The exit question and the advice to make a player share the Message slot, so an open box alone
  // would not show which of them this is.
  EXPECT_EQ(menu->MessageMode(), MainMenuScreen::ExitQuestion);
  w->Frames(2);
  w->Key("escape");  // backs out of the question
  EXPECT_EQ(w->Seconds(0.6f), ScreenCode::Stay);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  w->Frames(2);
  w->Key("escape");
  w->Frames(2);
  w->Key("enter");
  // Enter answers yes, where Escape above answered no. The quit comes within the time the box
  // takes to slide away.
  EXPECT_EQ(w->Seconds(0.6f), ScreenCode::Quit);
}

TEST_F(MainMenuTest, AClickThatClosesAChildNeverPressesTheMenuButtonUnderIt) {
  // Each child's Back lies over a menu button (Exit, Credits); the slot rule keeps them apart.
  struct Case {
    const char* child;
    testing_support::Point open, back;
  };
  const Case cases[] = {
      {"credits", kCredits, kCreditsBack},
      {"profile", kProfiles, kProfilesBack},
      {"options", kOptions, kOptionsBack},
  };
  for (const Case& c : cases) {
    Start(SaveWith({"Ann"}, 1));
    w->Click(c.open);
    w->Frames(2);
    w->Click(c.back);
    // Hold the pointer there and give it time: nothing opens.
    w->Frames(5);
    // Message stands for the Exit button here: a click that fell through to it would have opened
    // the question. The other three slots show both that the child has closed and that no other
    // opened in its place.
    EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Message), nullptr) << c.child;
    EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Credits), nullptr) << c.child;
    EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr) << c.child;
    EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Options), nullptr) << c.child;
    EXPECT_TRUE(Drew("sprMenuMainBg")) << c.child;
  }
}

TEST_F(MainMenuTest, TheButtonPressThatOpensAScreenDoesNotReachIt) {
  // The profile screen's Back is not under Profile; a press held over the new screen's Back from
  // the moment it opens does nothing until a new press.
  Start(SaveWith({"Ann"}, 1));
  w->Input("move 400 352");
  // A bare press, because Click would let the button go again. The menu opens the screen on the
  // press itself, which is why the profiles are already there while the button is still down.
  w->Input("press left");
  ASSERT_NE(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr);
  w->Input("move 394 510");
  w->Frames(3);
  w->Input("release left");
  w->Frames(3);
  EXPECT_NE(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr);
}

TEST_F(MainMenuTest, TheLogoIsDrawnAndOpensTheWebsiteOncePerPress) {
  // Start can't be used, as it opens the menu at once; the pictures have to be in the game folder
  // before that.
  w.reset();
  w = std::make_unique<UiWorld>(SaveWith({}, 0));
  MakePng(w->game / "fsdata/logo_a.png", 210, 60, 0xFF112233);
  MakePng(w->game / "fsdata/logo_na.png", 210, 60, 0xFF445566);
  WriteFile(w->game / "website.url", "[InternetShortcut]\nURL=https://example.org/\n");
  menu = w->Open<MainMenuScreen>();
  w->Frames(2);
  ASSERT_TRUE(menu->LogoShown());
  // The logo's corner is at 295, 180 and the picture is 210 by 60, which gives 505 and 240. The
  // search below looks for the same corner.
  EXPECT_FLOAT_EQ(menu->LogoRect().x2, 505);
  EXPECT_FLOAT_EQ(menu->LogoRect().y2, 240);
  // Finds the logo by its place and returns its texture, since the texture is the very thing that
  // changes under the pointer. Gives 0 if nothing is drawn there.
  auto logoDrawn = [&]() -> HTEXTURE {
    for (const hgeQuad& q : w->hge->Debug_SceneQuads())
      if (q.v[0].x == 295 && q.v[0].y == 180) return q.tex;
    return 0;
  };
  w->Input("move 100 100");
  HTEXTURE out = logoDrawn();
  w->Input("move 400 200");
  HTEXTURE over = logoDrawn();
  EXPECT_NE(out, 0u);
  EXPECT_NE(over, 0u);
  EXPECT_NE(out, over);
  w->Input("press left");
  // Held for several frames, the press must still count once.
  w->Frames(5);
  w->Input("release left");
  EXPECT_EQ(w->hge->Debug_Launches().size(), 1u);
  w->Click(kLogo);
  ASSERT_EQ(w->hge->Debug_Launches().size(), 2u);
  // The shortcut's address is opened, not the shortcut file.
  EXPECT_EQ(w->hge->Debug_Launches()[0], "https://example.org/");
  // Without the website file a click does nothing.
  std::filesystem::remove(w->game / "website.url");
  // The file was removed with the menu already open, so this also shows that the shortcut is read
  // at the click and not remembered from the start.
  w->Click(kLogo);
  EXPECT_EQ(w->hge->Debug_Launches().size(), 2u);
}

TEST_F(MainMenuTest, TheLogoOpensOnlyAWebAddressFromTheShortcut) {
  struct Case {
    const char* shortcut;
    const char* opened;  // "" for nothing
  };
  // The first two rows show what is accepted: Windows line ends are dropped, other keys are passed
  // over, and the case of the key and of the scheme does not matter, though the address is handed
  // on as written. The rest are refused: another scheme, a space inside, a character before the
  // scheme, or no URL line.
  const Case cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/morpa\r\n", "https://example.org/morpa"},
      {"[InternetShortcut]\nIDList=\nurl=HTTP://example.org/a?b=1\n", "HTTP://example.org/a?b=1"},
      {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
      {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
      {"[InternetShortcut]\nURL=https://example.org/a b\n", ""},
      {"[InternetShortcut]\nURL=-https://example.org/\n", ""},
      {"no address at all", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut);
    // A new world for each row, so that launches and log lines from the row before can't be
    // counted.
    w.reset();
    w = std::make_unique<UiWorld>(SaveWith({}, 0));
    MakePng(w->game / "fsdata/logo_a.png", 210, 60, 0xFF112233);
    MakePng(w->game / "fsdata/logo_na.png", 210, 60, 0xFF445566);
    WriteFile(w->game / "website.url", c.shortcut);
    menu = w->Open<MainMenuScreen>();
    w->Frames(2);
    w->Click(kLogo);
    std::vector<std::string> expected;
    if (*c.opened) expected.push_back(c.opened);
    EXPECT_EQ(w->hge->Debug_Launches(), expected);
    // The log line appears exactly when nothing was opened, so a refused shortcut leaves a trace
    // and an accepted one does not.
    EXPECT_EQ(w->engine->Logged("names no web address to open"), !*c.opened);
  }
}

TEST_F(MainMenuTest, NoLogoWithoutBothPictures) {
  w.reset();
  w = std::make_unique<UiWorld>(SaveWith({}, 0));
  MakePng(w->game / "fsdata/logo_a.png", 210, 60, 0xFF112233);
  // The shortcut file is there, so the missing second picture alone decides that no logo is shown.
  WriteFile(w->game / "website.url", "x");
  menu = w->Open<MainMenuScreen>();
  w->Frames(2);
  EXPECT_FALSE(menu->LogoShown());
  w->Click(kLogo);
  EXPECT_TRUE(w->hge->Debug_Launches().empty());
}

TEST_F(MainMenuTest, AGameFolderWithoutPicturesStillRuns) {
  w.reset();
  std::vector<std::string> all;
  // Every picture the test game knows is put on the list of those to leave out.
  for (const ui_test::Picture& p : ui_test::Pictures()) all.push_back(p.name);
  w = std::make_unique<UiWorld>(SaveWith({"Ann"}, 1), all);
  menu = w->Open<MainMenuScreen>();
  w->Frames(2);
  // There is a player, so Options and Play open their own screens and not the box or the create
  // panel. Escape has to bring the menu back each time, or the next click would land on the wrong
  // screen.
  for (testing_support::Point button : {kProfiles, kOptions, kCredits, kPlay}) {
    w->Click(button);
    w->Frames(3);
    w->Key("escape");
    w->Seconds(1);
  }
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Profiles), nullptr);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Planets), nullptr);
  // With the children closed, Escape reaches the menu itself and asks the exit question, and Enter
  // answers it, all without a picture.
  w->Key("escape");
  w->Frames(2);
  w->Key("enter");
  EXPECT_EQ(w->Seconds(1), ScreenCode::Quit);
  EXPECT_TRUE(w->engine->Logged("res.res: no sprite 'sprMenuMainBg'"));
}

TEST(MenuSound, TheMenuMusicPlaysOnAndEveryBoxSoundsFromItsStart) {
  UiWorld w(SaveWith({"Ann"}, 1), {}, true);
  // A machine without an audio device has nothing to measure, so the test is skipped there and
  // does not fail.
  if (!w.data->Sound().Available()) GTEST_SKIP() << "no audio device";
  auto* menu = w.Open<MainMenuScreen>();
  EXPECT_TRUE(w.data->Sound().IsPlaying("menu.ogg"));
  EXPECT_FALSE(w.data->Sound().IsPlaying("showMsg.ogg"));
  w.Frames(2);
  w.Click(kExit);
  EXPECT_TRUE(w.data->Sound().IsPlaying("showMsg.ogg"));
  w.Seconds(1.1f);
  w.Click(kBoxNo);
  w.Seconds(0.6f);
  EXPECT_EQ(menu->Child<Screen>(MainMenuScreen::Message), nullptr);
  // Closing a child leaves the music as it was; a new box plays its sound again.
  EXPECT_TRUE(w.data->Sound().IsPlaying("menu.ogg"));
  // Hold the effect part-way through, so that only a rewind brings it back to its start.
  // The device plays in its own time: it is given as long as a busy machine takes to get there.
  w.data->Sound().Play("showMsg.ogg", true);
  // Looks every 10 ms until the effect has passed 0.25. The second condition ends the loop if the
  // effect stops first, which would otherwise leave it waiting for ever.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    w.data->Sound().Sync();
  } while (w.data->Sound().Position("showMsg.ogg") <= 0.25 &&
           w.data->Sound().IsPlaying("showMsg.ogg"));
  // With false the effect stops where it is and keeps its position, as the next line makes sure.
  w.data->Sound().Stop("showMsg.ogg", false);
  ASSERT_GT(w.data->Sound().Position("showMsg.ogg"), 0.2);
  w.Click(kExit);
  EXPECT_TRUE(w.data->Sound().IsPlaying("showMsg.ogg"));
  w.data->Sound().Sync();
  // Played on from where it was held, the effect would be past 0.2. A position below that can only
  // come from a rewind to the start.
  EXPECT_LT(w.data->Sound().Position("showMsg.ogg"), 0.2);
}

TEST_F(MainMenuTest, ChildrenStillOpenAtTheEndAreDeletedWithTheMenu) {
  // Under the address sanitizer a child left behind would be reported as a leak.
  Start(SaveWith({"Ann"}, 1));
  w->Click(kProfiles);
  w->Frames(2);
  w->Click(kCreatePlayer);  // the profile screen's Create
  w->Frames(10);
  // A child of a child is open, so deleting the menu has to reach two levels down.
  ASSERT_NE(menu->Child<ProfileScreen>(MainMenuScreen::Profiles)
                ->Child<Screen>(ProfileScreen::CreatePanel),
            nullptr);
  std::string before = w->SavedFile();
  // Deletes the screen alone; the world lives on, so the save file can still be read and compared.
  // The menu pointer is dead from here.
  w->screen.reset();
  EXPECT_EQ(w->SavedFile(), before);  // and nothing is saved on the way out
}

}  // namespace
