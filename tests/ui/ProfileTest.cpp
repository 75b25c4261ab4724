// SPDX-License-Identifier: GPL-3.0-or-later
// The profile screen and the create-user panel in this process, over hand-made saves.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <filesystem>

#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "profiles/CreateUserScreen.h"
#include "profiles/ProfileScreen.h"
#include "ui/HelpScreen.h"
#include "ui/ListBox.h"
#include "ui/TextEntry.h"
#include "ui/UiHarness.h"

using ui_test::SaveWith;
using ui_test::UiWorld;

namespace {

using namespace testing_support::places;

// Users are numbered from 1 to UserCount() inclusive, while the list's rows start at 0, so user n
// belongs on row n - 1. Reading the store and the list apart lets a test catch the two drifting
// out of step.
std::vector<std::string> Names(UserStore& users) {
  std::vector<std::string> names;
  for (int i = 1; i <= users.UserCount(); ++i) names.push_back(users.UserName(i));
  return names;
}

std::vector<std::string> Items(ListBox* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->GetNumItems(); ++i) items.push_back(list->GetItemText(i));
  return items;
}

// The file on disk, read afresh.
struct SavedFile {
  // Works on its own parse of the text, so it shows what was written out and not what the running
  // store holds. Entities in attributes come back decoded.
  explicit SavedFile(const std::string& text) { doc.Parse(text.c_str()); }
  // Gives -1 when there is no root element or no such attribute, because a failed query leaves d
  // alone. That keeps a missing value apart from a stored 0, which stands for no player.
  int DefaultUser() {
    int d = -1;
    if (doc.RootElement()) doc.RootElement()->QueryIntAttribute("DefaultUser", &d);
    return d;
  }
  // Takes every child element of the root in file order, whatever its tag. An element without a
  // Name gives "?", so it can't be confused with a player whose name is empty.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    if (!doc.RootElement()) return names;
    for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
      names.push_back(e->Attribute("Name") ? e->Attribute("Name") : "?");
    return names;
  }
  TiXmlDocument doc;
};

// Runs the profile screen over a chosen save. A test may call Start several times; each call
// builds a new world and a new screen, so pointers taken from the earlier one are dead afterwards.
class ProfileTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& names, int defaultUser) {
    StartWith(SaveWith(names, defaultUser));
  }
  void StartWith(const std::string& xml) {
    // One engine at a time: the old world goes first.
    cursor.reset();
    // Assigning the new world straight away would build it before the old one is destroyed, and
    // two engines would be alive together for a moment.
    w.reset();
    w = std::make_unique<UiWorld>(xml);
    // The main menu's cursor GUI, which the options are applied to.
    cursor = std::make_unique<hgeGUI>();
    w->data->SetCursorGui(cursor.get());
    screen = w->Open<ProfileScreen>();
    // Drew looks at the quads of the last frame, so something has to be rendered before a test
    // asks what is on screen.
    w->Frames(2);
  }
  void TearDown() override {
    cursor.reset();
    w.reset();
  }

  ListBox* List() { return screen->List(); }
  // Middle of a row counted from 0, for a list whose top is at y = 153 and whose row height is the
  // font height rounded down. With a font height of 24.6, row 1 gives 153 + 24 + 12 = 189. It
  // reads the live list's font, so call it after Start.
  float RowY(int row) {
    float h = std::floor(List()->font->GetHeight());
    return 153 + h * static_cast<float>(row) + h / 2;
  }
  // The button points are where the box comes to rest, so the click waits until it has slid in.
  // The answer reaches the profile screen only after the box has slid out, about half a second,
  // which the last wait covers.
  void Answer(testing_support::Point button) {
    w->Seconds(1.1f);
    w->Click(button);
    w->Seconds(0.6f);
  }
  // Tells an untouched save from one rewritten with identical text, which comparing the contents
  // can't do.
  bool Backup() const { return std::filesystem::exists(w->saves / "Save.xml.bak"); }

  std::unique_ptr<UiWorld> w;
  std::unique_ptr<hgeGUI> cursor;
  // Owned by w, not by the fixture; it dangles as soon as w opens another screen or is reset.
  ProfileScreen* screen = nullptr;
};

TEST_F(ProfileTest, ListsThePlayersAndHighlightsTheDefaultWithoutChangingTheCurrentOne) {
  Start({"Ann", "Bob"}, 1);
  EXPECT_EQ(Items(List()), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(List()->GetSelected(), 0);
  EXPECT_EQ(w->Users().CurrentUser(), 1);
  EXPECT_TRUE(w->Drew("res.res", "sprMenuProfileBg"));
  EXPECT_TRUE(w->engine->LoggedLine("Инициализация объекта меню авторизации"));
  EXPECT_TRUE(w->engine->LoggedLine("Объект меню авторизации создан"));
  Start({"Ann", "Bob"}, 2);
  EXPECT_EQ(List()->GetSelected(), 1);
  EXPECT_EQ(w->Users().CurrentUser(), 2);
}

TEST_F(ProfileTest, DeletingPicksTheNextCurrentPlayer) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int defaultUser;
    // A row, counted from 0, whereas defaultUser above counts players from 1: highlight 1 with
    // default 2 is the same player.
    int highlight;
    std::vector<std::string> left;
    int newDefault;  // in the saved file
  };
  // Removing someone before the default lowers its number by one: of A to D with default 4, row 1
  // removes B and D becomes 3. Removing the default keeps the number, which now means the next
  // player, unless nobody follows: of A to C with default 3 it drops to 2. A default beyond the
  // end, 5 of 2, ends on the last player left.
  const Case cases[] = {
      {"the only player", {"Ann"}, 1, 0, {}, 0},
      {"before the current player, who stays current",
       {"Ann", "Bob", "Zed"},
       2,
       0,
       {"Bob", "Zed"},
       1},
      {"two before the current player", {"A", "B", "C", "D"}, 4, 1, {"A", "C", "D"}, 3},
      {"after the default", {"A", "B", "C"}, 1, 1, {"A", "C"}, 1},
      {"the current player, the next one takes over", {"A", "B", "C"}, 2, 1, {"A", "C"}, 2},
      {"the last, who was the default", {"A", "B", "C"}, 3, 2, {"A", "B"}, 2},
      {"the last, default past the list", {"A", "B"}, 5, 1, {"A"}, 1},
  };
  for (const Case& c : cases) {
    Start(c.names, c.defaultUser);
    List()->SetSelected(c.highlight);
    w->Click(kDeletePlayer);
    // A failed ASSERT leaves the whole test, so the remaining cases don't run; the EXPECT checks
    // below carry on and name their case.
    ASSERT_NE(screen->Child<Screen>(ProfileScreen::Question), nullptr) << c.what;
    Answer(kBoxYes);
    EXPECT_EQ(screen->Child<Screen>(ProfileScreen::Question), nullptr) << c.what;
    EXPECT_EQ(Items(List()), c.left) << c.what;
    EXPECT_EQ(Names(w->Users()), c.left) << c.what;
    SavedFile saved(w->SavedFile());
    EXPECT_EQ(saved.Names(), c.left) << c.what;
    EXPECT_EQ(saved.DefaultUser(), c.newDefault) << c.what;
    // Never bound to the removed player: bound to the new default, or to nobody.
    EXPECT_EQ(w->Users().CurrentUser(), c.newDefault) << c.what;
    // With nobody left the default is 0 and there is no row to compare.
    if (c.newDefault > 0) {
      EXPECT_EQ(List()->GetSelected(), c.newDefault - 1) << c.what;
    }
    // The list works on.
    EXPECT_EQ(w->Click(kProfilesBack), ScreenCode::Close) << c.what;
  }
}

TEST_F(ProfileTest, ChangingMakesTheHighlightedPlayerCurrentAndAppliesTheirOptions) {
  std::string xml = SaveWith({"Ann", "Bob"}, 1);
  // Bob uses the system cursor.
  xml.replace(xml.find("<User Name=\"Bob\" />"), 19,
              "<User Name=\"Bob\"><Option Sound=\"0.2\" Effect=\"0.3\" WinCursor=\"1\" "
              "FullScreen=\"0\"/><Planets><Planet Id=\"0\" Name=\"Grass\"><Objects/><Creatures/>"
              "</Planet></Planets><SavedPuzzle/></User>");
  StartWith(xml);
  w->Input("move 400 " + std::to_string(RowY(1)));
  w->Click(400, RowY(1));
  EXPECT_EQ(List()->GetSelected(), 1);
  w->Click(kChoosePlayer);
  Answer(kBoxYes);
  EXPECT_EQ(w->Users().CurrentUser(), 2);
  EXPECT_EQ(w->Users().DefaultUser(), 2);
  EXPECT_EQ(SavedFile(w->SavedFile()).DefaultUser(), 2);
  // These four checks mirror Bob's Option element: WinCursor 1 takes the drawn cursor off the GUI
  // and shows the system's, Sound 0.2 becomes the music volume, and FullScreen 0 means windowed.
  EXPECT_EQ(cursor->GetCursor(), nullptr);
  EXPECT_FALSE(w->hge->System_GetState(HGE_HIDEMOUSE));
  EXPECT_NEAR(w->data->Sound().MusicVolume(), 0.2f, 1e-5);
  EXPECT_TRUE(w->hge->System_GetState(HGE_WINDOWED));
}

TEST_F(ProfileTest, AnsweringNoChangesAndWritesNothing) {
  for (testing_support::Point button : {kDeletePlayer, kChoosePlayer}) {
    // A fresh world for each button, so the second round can't lean on what the first one left
    // behind.
    Start({"Ann", "Bob"}, 1);
    std::string before = w->SavedFile();
    List()->SetSelected(1);
    w->Click(button);
    ASSERT_NE(screen->Child<Screen>(ProfileScreen::Question), nullptr);
    Answer(kBoxNo);
    EXPECT_EQ(screen->Child<Screen>(ProfileScreen::Question), nullptr);
    EXPECT_EQ(Items(List()), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(w->Users().CurrentUser(), 1);
    EXPECT_EQ(w->SavedFile(), before);
    EXPECT_FALSE(Backup());  // no save was even tried
  }
}

TEST_F(ProfileTest, DeleteAndChangeDoNothingWithoutPlayers) {
  Start({}, 0);
  // There is no row to act on, so neither button may open its question.
  w->Click(kDeletePlayer);
  w->Frames(2);
  w->Click(kChoosePlayer);
  w->Frames(2);
  EXPECT_EQ(screen->Child<Screen>(ProfileScreen::Question), nullptr);
  EXPECT_EQ(w->Key("escape"), ScreenCode::Close);
}

TEST_F(ProfileTest, ANewPlayerIsListedHighlightedSavedAndShownTheHelp) {
  Start({"Ann", "Bob"}, 1);
  w->Click(kCreatePlayer);
  ASSERT_NE(screen->Child<Screen>(ProfileScreen::CreatePanel), nullptr);
  w->Frames(2);
  EXPECT_FALSE(w->Drew("res.res", "sprMenuProfileBg"));  // the list is off while the panel runs
  EXPECT_TRUE(w->Drew("res.res", "sprMainBg"));
  w->Seconds(1.1f);
  w->Type("Cid");
  w->Click(kPanelOk);
  // Saved before the panel has even left.
  EXPECT_EQ(SavedFile(w->SavedFile()).Names(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  // Long enough for the panel to slide out; only then does the profile screen drop it and open the
  // help in its place.
  w->Seconds(0.7f);
  ASSERT_EQ(screen->Child<Screen>(ProfileScreen::CreatePanel), nullptr);
  ASSERT_NE(screen->Child<Screen>(ProfileScreen::Help), nullptr);
  EXPECT_EQ(Items(List()), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  EXPECT_EQ(List()->GetSelected(), 2);
  // New players go to the end of the list, so the newest one's number equals the user count.
  EXPECT_EQ(w->Users().DefaultUser(), w->Users().UserCount());
  EXPECT_EQ(w->Users().Profile().Name(), "Cid");
  w->Frames(2);
  EXPECT_TRUE(w->Drew("res/help.res", "tex0"));
  EXPECT_FALSE(w->Drew("res.res", "sprMenuProfileBg"));
  w->Click(kHelpClose);  // Back on the help screen
  // Checked with no wait after the click: unlike the panel and the message box, the help goes at
  // once.
  EXPECT_EQ(screen->Child<Screen>(ProfileScreen::Help), nullptr);
  w->Frames(2);
  EXPECT_TRUE(w->Drew("res.res", "sprMenuProfileBg"));
  // That click did not also reach the list's Back button.
  EXPECT_EQ(w->code, ScreenCode::Stay);
}

TEST_F(ProfileTest, CancelAddsNobodyAndReturnsToTheList) {
  Start({"Ann"}, 1);
  w->Click(kCreatePlayer);
  w->Seconds(1.1f);
  // A name is typed first so that Cancel has something to throw away; an empty field would prove
  // little.
  w->Type("Zed");
  w->Click(kPanelCancel);
  w->Seconds(0.6f);
  EXPECT_EQ(screen->Child<Screen>(ProfileScreen::CreatePanel), nullptr);
  EXPECT_EQ(screen->Child<Screen>(ProfileScreen::Help), nullptr);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Ann"}));
  w->Frames(2);
  EXPECT_TRUE(w->Drew("res.res", "sprMenuProfileBg"));
}

TEST_F(ProfileTest, HandMadeNamesAreListedAndSurviveADeletion) {
  std::string longName(100, 'L');
  // The names go into the XML as they stand, so markup characters must already be escaped here.
  // The set also covers an empty name, a repeated one, one of 100 letters and one in UTF-8
  // Cyrillic.
  Start({"&lt;b&gt; &amp; &quot;q&quot;", "", "Dup", "Dup", longName, "\xD0\x90\xD0\xBD\xD1\x8F"},
        1);
  std::vector<std::string> items = Items(List());
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], "<b> & \"q\"");
  EXPECT_EQ(items[1], "");
  EXPECT_EQ(items[4], std::string(63, 'L'));
  w->Frames(3);  // they draw
  // Row 2 is the first of the two equal names; exactly one of them must survive.
  List()->SetSelected(2);
  w->Click(kDeletePlayer);
  Answer(kBoxYes);
  SavedFile saved(w->SavedFile());
  // The row showed 63 letters of the long name, yet the file keeps all 100, so a save must not
  // take its names from the list.
  EXPECT_EQ(saved.Names(), (std::vector<std::string>{"<b> & \"q\"", "", "Dup", longName,
                                                     "\xD0\x90\xD0\xBD\xD1\x8F"}));
}

// Runs the create-user panel by itself, without the profile screen around it, so its closing codes
// can be read directly from the world.
class CreateUserTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& names, int defaultUser) {
    w.reset();
    w = std::make_unique<UiWorld>(SaveWith(names, defaultUser));
    panel = w->Open<CreateUserScreen>();
    w->Seconds(1.1f);
  }
  void TearDown() override { w.reset(); }
  // OK, then the message box's OK once it is in; returns the box's picture texture.
  HTEXTURE OkAndDismiss() {
    w->Click(kPanelOk);
    // No message box means the name was accepted, and 0 reports that to the caller.
    if (!panel->Child<Screen>(CreateUserScreen::Message)) return 0;
    w->Seconds(1.1f);
    HTEXTURE shown = 0;
    for (const char* box : {"texBox10", "texBox15"})
      if (w->Drew("common.res", box)) shown = w->Tex("common.res", box);
    w->Click(kBoxOk);
    w->Seconds(0.6f);
    return shown;
  }
  std::unique_ptr<UiWorld> w;
  CreateUserScreen* panel = nullptr;
};

TEST_F(CreateUserTest, SlidesDownToItsPlaceOverItsBackground) {
  Start({}, 0);
  hgeRect picture, ok;
  EXPECT_TRUE(w->Drew("res.res", "sprMainBg"));
  ASSERT_TRUE(w->Drew("res.res", "texCreateUser", &picture));
  ASSERT_TRUE(w->Drew("res.res", "texButtonCreateOk", &ok));
  EXPECT_NEAR(picture.x1, 180, 0.5);
  EXPECT_NEAR(picture.y1, 123, 8);
  EXPECT_NEAR(ok.y1, 324, 8);
  // Quads are listed in drawing order, so being first means the background lies under everything
  // else.
  EXPECT_EQ(w->hge->Debug_SceneQuads().front().tex, w->Tex("res.res", "sprMainBg"));
}

TEST_F(CreateUserTest, RefusesAnEmptyNameAndANameTakenWithTheSameLetters) {
  Start({"Ann"}, 1);
  EXPECT_EQ(OkAndDismiss(), w->Tex("common.res", "texBox10"));
  w->Type("Ann");
  EXPECT_EQ(OkAndDismiss(), w->Tex("common.res", "texBox15"));
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(w->Users().CurrentUser(), 1);
  // The panel stays open with the typed text, and still works.
  EXPECT_EQ(panel->TypedName(), "Ann");
  EXPECT_EQ(panel->Outcome(), CreateUserScreen::Open);
  // The caret stands after "Ann"; three steps left put it before the A, delete leaves "nn", and
  // typing a gives "ann". That name is accepted next to "Ann", so the comparison minds upper and
  // lower case.
  for (int i = 0; i < 3; ++i) w->Key("left");
  w->Key("delete");
  w->Type("a");
  EXPECT_EQ(panel->TypedName(), "ann");
  w->Click(kPanelOk);
  EXPECT_EQ(w->Seconds(1), ScreenCode::Created);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Ann", "ann"}));
  EXPECT_EQ(SavedFile(w->SavedFile()).DefaultUser(), 2);
}

TEST_F(CreateUserTest, ClicksOnTheWayUpDoNothingMore) {
  Start({"Ann"}, 1);
  w->Type("Bob");
  w->Click(kPanelOk);
  // The outcome is settled by the click itself, while the closing code comes only after the slide.
  ASSERT_EQ(panel->Outcome(), CreateUserScreen::Done);
  // Double click on OK, then Cancel, where the buttons are now.
  for (int id :
       {CreateUserScreen::OkButton, CreateUserScreen::OkButton, CreateUserScreen::CancelButton}) {
    // Read anew for each click, because the buttons move with the panel between clicks.
    const hgeRect& r = panel->Gui()->GetCtrl(id)->rect;
    w->Click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
  }
  EXPECT_EQ(panel->Child<Screen>(CreateUserScreen::Message), nullptr);
  EXPECT_EQ(w->Seconds(1), ScreenCode::Created);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(CreateUserTest, TheButtonsWorkWhileThePanelSlidesIn) {
  // Start isn't used here because it waits until the panel has arrived.
  w = std::make_unique<UiWorld>(SaveWith({}, 0));
  panel = w->Open<CreateUserScreen>();
  w->Seconds(0.5f);
  const hgeRect& r = panel->Gui()->GetCtrl(CreateUserScreen::CancelButton)->rect;
  // Shows that the panel is still on its way down, since its buttons rest well below this height.
  EXPECT_LT(r.y1, 200);
  w->Click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
  EXPECT_EQ(panel->Outcome(), CreateUserScreen::Cancelled);
  // Closing takes two steps a frame: up again in less than the time it came down.
  int frames = 0;
  while (w->Frames(1) == ScreenCode::Stay && frames < 200) ++frames;
  EXPECT_EQ(w->code, ScreenCode::Close);
  // The way down takes more than the half second, 30 frames, already spent above.
  EXPECT_LT(frames, 31);
  EXPECT_EQ(w->Users().UserCount(), 0);
}

TEST_F(CreateUserTest, KeysTypeSubmitAndCancel) {
  // The field has the keyboard from the start; Enter submits, Escape cancels.
  Start({}, 0);
  // Typed without clicking the field first, which is what shows that it starts with the keyboard.
  w->Type("Kim_2");
  w->Key("enter");
  EXPECT_EQ(panel->Outcome(), CreateUserScreen::Done);
  EXPECT_EQ(w->Seconds(1), ScreenCode::Created);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Kim_2"}));

  Start({"Kim"}, 1);
  w->Type("Lee");
  w->Key("escape");
  EXPECT_EQ(w->Seconds(1), ScreenCode::Close);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Kim"}));

  // With the pointer on Cancel, Enter presses Cancel, not OK.
  Start({"Kim"}, 1);
  w->Type("Lee");
  w->Input("move " + std::to_string(kPanelCancel.x) + " " + std::to_string(kPanelCancel.y));
  w->Key("enter");
  EXPECT_EQ(w->Seconds(1), ScreenCode::Close);
  EXPECT_EQ(Names(w->Users()), (std::vector<std::string>{"Kim"}));
}

TEST_F(CreateUserTest, TheNameStaysWithinTheField) {
  Start({}, 0);
  w->Input("move " + std::to_string(kNameEntry.x) + " " + std::to_string(kNameEntry.y));
  // Seventy wide letters are far more than the field can hold, and the space, dot and hyphen after
  // them must not get in either.
  w->Type(std::string(70, 'M') + " .-");
  const std::string& name = panel->TypedName();
  // An empty name would pass both checks below, so it is ruled out first.
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find_first_not_of('M'), std::string::npos);
  hgeFont* font = static_cast<TextEntry*>(panel->Gui()->GetCtrl(CreateUserScreen::Name))->font;
  ASSERT_NE(font, nullptr);
  // The limit is a width in pixels, not a number of letters, so it is measured with the field's
  // own font.
  EXPECT_LE(font->GetStringWidth(name.c_str()), 186);
}

}  // namespace
