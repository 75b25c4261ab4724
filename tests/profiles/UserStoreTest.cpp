// SPDX-License-Identifier: GPL-3.0-or-later
// The user store over a real save folder: first run, unreadable saves, the views on the current
// player, and saving.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <regex>

#include "profiles/SaveFile.h"
#include "profiles/SaveXml.h"
#include "profiles/UserStore.h"
#include "support/TestSupport.h"
#include "tests/profiles/SaveTestSupport.h"

using savetest::ReadFile;
using savetest::TempFolder;
using savetest::WriteFile;

namespace {

// Runs UserStore over real files in a temporary folder, from Open through edits to Save, and
// checks the bytes on disk, the message boxes and the log. Opening has three outcomes that the
// tests keep apart: a document that parses, a damaged one that is moved to a .corrupt name and
// replaced from the backup or by the default, and one the system will not hand over, which stays
// in place and leaves the store without a document. Faults are injected by replacing entries of
// savefile::Calls(), which is shared, so ResetCalls must follow.
const char* const kBox = "Авторизация: Не загружается файл с пользователями!";

// Two players; Ann owns grass with an object and a creature, Bob owns grass and snow.
const std::string kTwoUsers = R"(<?xml version="1.0" encoding="utf-8" ?>
<Users DefaultUser="2" MaxCreatures="10" MaxObjects="50" MaxLevel="85">
    <User Save="0" Name="Ann" Score="120" LevelMaxPass="3">
        <Option Sound="0.500000" Effect="0.250000" WinCursor="1" FullScreen="0" />
        <Planets>
            <Planet Id="0" Name="Grass">
                <Objects>
                    <Object Id="4" X="100.500000" Y="400.000000" />
                </Objects>
                <Creatures>
                    <Creature HierarchyLevel="0" Count="0" TexName="1_2_0_0_3_" X="10.000000" Y="500.000000" />
                </Creatures>
            </Planet>
        </Planets>
        <SavedPuzzle Level="0" Score="0" BonusFire="0" BonusIndex="0" BonusLight="0" />
    </User>
    <User Save="1" Name="Bob" Score="7" LevelMaxPass="1">
        <Option Sound="0.700000" Effect="0.700000" WinCursor="0" FullScreen="1" />
        <Planets>
            <Planet Id="0" Name="Grass">
                <Objects />
                <Creatures />
            </Planet>
            <Planet Id="2" Name="snow">
                <Objects />
                <Creatures />
            </Planet>
        </Planets>
        <SavedPuzzle Level="5" Score="300" BonusFire="64" BonusIndex="2" BonusLight="9" TimePassed="37.500000" TimeGame="12.000000" />
    </User>
</Users>
)";

class UserStoreTest : public ::testing::Test {
 protected:
  UserStoreTest() : engine(folder.path) {}
  std::string SavePath() const { return folder.File("Save.xml"); }
  // This is the engine's own list, which grows through the whole test; a test that counts new
  // boxes takes the size beforehand.
  const std::vector<std::string>& Boxes() const { return engine.hge->Debug_MessageBoxes(); }
  // The printed subtree of one element of the written file, for exact comparisons.
  static std::string Printed(const TiXmlElement* e) {
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line ends, so a subtree can be compared with a
    // single string.
    printer.SetStreamPrinting();
    e->Accept(&printer);
    return printer.Str();
  }
  // Reads the file from disk into the caller's document, which owns the returned element and must
  // outlive it. Users count from 1, and a number past the last gives null.
  TiXmlElement* SavedUser(TiXmlDocument& doc, int n) {
    EXPECT_TRUE(savefile::Read(SavePath(), doc).ok());
    TiXmlElement* e = doc.RootElement()->FirstChildElement();
    for (int i = 1; e && i < n; ++i) e = e->NextSiblingElement();
    return e;
  }

  // The order of these members matters: the engine is built with the folder's path, and
  // destruction runs backwards through store, engine and folder.
  TempFolder folder;
  savetest::TestEngine engine;
  UserStore store;
};

TEST_F(UserStoreTest, FirstRunWritesTheThreeDefaultLines) {
  // A missing save without a backup is an ordinary first run: Open succeeds, writes the default
  // document at once and shows no box.
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(ReadFile(SavePath()), savefile::kDefaultDocument);
  EXPECT_EQ(store.UserCount(), 0);
  EXPECT_EQ(store.DefaultUser(), 0);
  EXPECT_EQ(store.MaxLevel(), 85);
  EXPECT_FALSE(store.Profile().Bound());
  EXPECT_TRUE(Boxes().empty());
}

TEST(UserStoreFolder, DefaultsToMorpaUnderTheDataHome) {
  TempFolder home;
  std::string old = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", home.path.c_str(), 1);
  {
    // The empty folder name leaves the choice to XDG_DATA_HOME. The inner block ends the store and
    // the engine before the variable is put back.
    savetest::TestEngine engine("");
    UserStore store;
    EXPECT_TRUE(store.Open());
    EXPECT_EQ(ReadFile(home.File("Morpa/Save.xml")), savefile::kDefaultDocument);
  }
  // The environment belongs to the whole process, so later tests would inherit the temporary path.
  // A variable that was unset or empty before ends up unset.
  if (old.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", old.c_str(), 1);
}

TEST_F(UserStoreTest, OpenSelectsTheDefaultUser) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.UserCount(), 2);
  EXPECT_EQ(store.CurrentUser(), 2);
  // The reference stays good across SelectUser: the store has one profile that moves from player
  // to player, so after SelectUser(1) the same p shows Ann.
  UserProfile& p = store.Profile();
  EXPECT_EQ(p.Name(), "Bob");
  EXPECT_EQ(p.SaveFlag(), 1);
  SavedPuzzleRecord& sp = p.SavedPuzzle();
  EXPECT_EQ(sp.Level(), 5);
  EXPECT_FLOAT_EQ(sp.TimePassed(), 37.5f);
  EXPECT_EQ(sp.BonusFire(), 64);
  EXPECT_EQ(sp.BonusIndex(), 2);
  EXPECT_EQ(sp.BonusLight(), 9);
  ASSERT_TRUE(store.SelectUser(1));
  EXPECT_FLOAT_EQ(p.Options().Sound(), 0.5f);
  EXPECT_FLOAT_EQ(p.Options().Effect(), 0.25f);
  EXPECT_EQ(p.Options().WinCursor(), 1);
  EXPECT_EQ(p.Options().FullScreen(), 0);
  // FirstObject puts the cursor on the first object, and ObjectId and ObjectX read whatever the
  // cursor is on.
  ASSERT_TRUE(p.Planet().FirstObject());
  EXPECT_EQ(p.Planet().ObjectId(), 4);
  EXPECT_FLOAT_EQ(p.Planet().ObjectX(), 100.5f);
  ASSERT_TRUE(p.Planet().FirstCreature());
  EXPECT_EQ(p.Planet().CreatureTexName(), "1_2_0_0_3_");
  EXPECT_FLOAT_EQ(p.Planet().CreatureY(), 500.0f);
}

// Looks through the engine's whole log, so a line from an earlier step of the same test counts as
// well.
bool Logged(HGE* hge, const std::string& fragment) {
  for (const std::string& line : hge->Debug_LogLines())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

TEST_F(UserStoreTest, DefaultUserNamingNobodyChoosesTheFirstPlayer) {
  // With two players the valid numbers are 1 and 2; these lie just below, just above and under
  // zero.
  for (const char* named : {"0", "3", "-1"}) {
    SCOPED_TRACE(std::string("DefaultUser ") + named);
    std::string doc = kTwoUsers;
    // 15 is the length of DefaultUser="2", the text being replaced.
    doc.replace(doc.find("DefaultUser=\"2\""), 15, std::string("DefaultUser=\"") + named + "\"");
    WriteFile(SavePath(), doc);
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.CurrentUser(), 1);
    EXPECT_EQ(store.Profile().Name(), "Ann");
    EXPECT_EQ(store.DefaultUser(), 1);
    EXPECT_TRUE(Logged(engine.hge, std::string("DefaultUser ") + named + " names no player"));
    // Nothing is written on the way in; the choice is kept at the next save point.
    EXPECT_EQ(ReadFile(SavePath()), doc);
    ASSERT_TRUE(store.Save());
    TiXmlDocument saved;
    ASSERT_TRUE(savefile::Read(SavePath(), saved).ok());
    // Starts at -1, which the store would not have written, so a missing attribute cannot pass for
    // player 1.
    int defaultUser = -1;
    saved.RootElement()->QueryIntAttribute("DefaultUser", &defaultUser);
    EXPECT_EQ(defaultUser, 1);
  }
}

// --- unreadable saves ------------------------------------------------------------------------

struct BadSave {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* label;
  // Builds the damage at the given path; each test calls it before Open, in a folder that already
  // exists.
  std::function<void(const std::string& path)> make;
  bool folder;  // the bad save is a folder (compared by its content)
};

// Joins the store fixture with a parameter, so each test body below runs once for every BadSave in
// the list.
class UnreadableSaveTest : public UserStoreTest, public ::testing::WithParamInterface<BadSave> {
 protected:
  // What the bad file held, to prove it survived.
  std::string BadContent(const std::string& path) {
    // A folder is known by the file inside it and a link by the mere fact of being one, since a
    // link to nothing has no bytes to compare.
    return GetParam().folder        ? ReadFile(path + "/keep")
           : savetest::IsLink(path) ? "link"
                                    : ReadFile(path);
  }
};

TEST_P(UnreadableSaveTest, IsKeptAsideAndANewDocumentStarts) {
  GetParam().make(SavePath());
  // Taken before Open, which moves the bad save to another name.
  std::string before = BadContent(SavePath());
  // False does not mean the store is unusable: it says that the save on disk could not be taken,
  // while the checks below show a new, empty document ready for play.
  EXPECT_FALSE(store.Open());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], kBox);
  EXPECT_EQ(BadContent(SavePath() + ".corrupt-1"), before);
  EXPECT_EQ(ReadFile(SavePath()), savefile::kDefaultDocument);
  EXPECT_TRUE(store.HasDocument());
  EXPECT_EQ(store.UserCount(), 0);
  // The run can be played and saved.
  ASSERT_TRUE(store.AddUser("Cy", 0));
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(BadContent(SavePath() + ".corrupt-1"), before);
}

TEST_P(UnreadableSaveTest, FallsBackToTheBackup) {
  // The backup is written before the save is damaged, so both stand in the folder when Open runs.
  WriteFile(SavePath() + ".bak", kTwoUsers);
  GetParam().make(SavePath());
  std::string before = BadContent(SavePath());
  // Still false although the players come back; RestoredFromBackup is what tells this case from a
  // fresh start.
  EXPECT_FALSE(store.Open());
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(BadContent(SavePath() + ".corrupt-1"), before);
  EXPECT_EQ(store.UserCount(), 2);
  EXPECT_EQ(store.Profile().Name(), "Bob");
  // The box tells what happened: the players are back, not lost.
  EXPECT_TRUE(store.RestoredFromBackup());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0], kBox);
  EXPECT_NE(Boxes()[0].find("резервной копии"), std::string::npos) << Boxes()[0];
  // Restored at once, so a run that never saves still finds the players next time.
  EXPECT_EQ(ReadFile(SavePath()), kTwoUsers);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(
        BadSave{"Malformed", [](const std::string& p) { WriteFile(p, "<Users><User"); }, false},
        BadSave{"Empty", [](const std::string& p) { WriteFile(p, ""); }, false},
        BadSave{"Folder",
                [](const std::string& p) {
                  ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
                  // The file inside shows that the folder was moved aside whole, with its content.
                  WriteFile(p + "/keep", "inside");
                },
                true},
        BadSave{"LinkToNothing",
                [](const std::string& p) { ASSERT_EQ(symlink("/nonexistent/x", p.c_str()), 0); },
                false},
        // Deep enough to exhaust the stack inside the parser.
        BadSave{"NestedTooDeep",
                [](const std::string& p) {
                  WriteFile(
                      p, "<Users>" + testing_support::NestedElements("User", 60000) + "</Users>");
                },
                false},
        // The declarations below swallow "<Users ...>", leaving the first <User> as the root.
        BadSave{"DeclarationWithoutItsEnd",
                [](const std::string& p) {
                  WriteFile(p, std::regex_replace(kTwoUsers, std::regex(" \\?>"), ""));
                },
                false},
        BadSave{"DeclarationMissingAQuote",
                [](const std::string& p) {
                  // Without the quote after utf-8 the encoding's value runs on to the next quote,
                  // the one after DefaultUser=.
                  WriteFile(p, std::regex_replace(kTwoUsers, std::regex("utf-8\""), "utf-8"));
                },
                false},
        BadSave{"RootIsNotUsers",
                [](const std::string& p) { WriteFile(p, "<User Name=\"Ann\" />"); }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UserStoreTest, BytesThatAreNotUtf8AreReadAsReplacementCharacters) {
  struct Case {
    const char* what;
    std::string bad, shown;
  };
  // Each byte that cannot be decoded becomes one U+FFFD (EF BF BD): four for the first name, two
  // for the cut-short E2 82. The valid pair D0 90 is kept although a bad byte follows it.
  const Case cases[] = {
      {"a Windows-1251 name", "\xC0\xED\xED\xE0",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"one stray byte", "A\xFFnn", "A\xEF\xBF\xBDnn"},
      {"a sequence cut short", "An\xE2\x82n", "An\xEF\xBF\xBD\xEF\xBF\xBDn"},
      {"a good letter beside a bad one", "\xD0\x90\x80", "\xD0\x90\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder f;
    std::string path = f.File("Save.xml");
    std::string doc = kTwoUsers;
    // 10 is the length of Name="Ann", so the first player's name alone is changed.
    doc.replace(doc.find("Name=\"Ann\""), 10, "Name=\"" + c.bad + "\"");
    WriteFile(path, doc);
    // The engine and its list of boxes are shared by all the cases, so the count is compared and
    // not expected to be zero.
    size_t boxes = Boxes().size();
    UserStore s;
    ASSERT_TRUE(s.Open(f.path));
    EXPECT_EQ(Boxes().size(), boxes);  // nothing went wrong that the player must be told
    EXPECT_EQ(s.UserCount(), 2);
    EXPECT_EQ(s.UserName(1), c.shown);
    EXPECT_EQ(s.UserName(2), "Bob");
    EXPECT_EQ(s.Profile().Name(), "Bob");
    EXPECT_TRUE(Logged(engine.hge, "not UTF-8"));
    // The file as it was is kept beside, and stays so after the next save rewrites Save.xml.
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), doc);
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(savefile::IsValidUtf8(ReadFile(path)));
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), doc);
    UserStore again;
    ASSERT_TRUE(again.Open(f.path));
    EXPECT_EQ(again.UserName(1), c.shown);
    // The save now on disk is valid UTF-8, so opening it again has no reason to set a second copy
    // aside.
    EXPECT_FALSE(savetest::Exists(path + ".corrupt-2"));
  }
}

// Any damage to the declaration either leaves every player readable or sends the file down the
// recovery path; a file is never read as holding fewer players, and what is saved reads back.
TEST_F(UserStoreTest, DamagedDeclarationsNeverHidePlayers) {
  // Must match the start of kTwoUsers character for character, because its length decides where
  // the rest begins.
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  const std::string rest = kTwoUsers.substr(declaration.size());
  std::vector<std::string> variants;
  // One deletion and six insertions at each of the 39 positions give 273 variants.
  for (size_t i = 0; i < declaration.size(); ++i) {
    variants.push_back(std::string(declaration).erase(i, 1));
    for (char c : {'"', '\'', '<', '>', '?', '&'})
      variants.push_back(std::string(declaration).insert(i, 1, c));
  }
  const std::string path = SavePath();
  for (const std::string& variant : variants) {
    SCOPED_TRACE(variant);
    // Each round starts in an empty folder; otherwise a copy set aside earlier would still hold
    // the name .corrupt-1.
    for (const std::string& name : savetest::List(folder.path)) unlink(folder.File(name).c_str());
    WriteFile(path, variant + rest);
    UserStore s;
    s.SetSyncToDisk(false);
    if (s.Open(folder.path)) {
      EXPECT_EQ(s.UserCount(), 2);
      EXPECT_EQ(s.Profile().Name(), "Bob");
    } else {
      EXPECT_EQ(ReadFile(path + ".corrupt-1"), variant + rest);
      // There is no backup here, so recovery ends with an empty document. One player out of two
      // would be the loss this test looks for.
      EXPECT_EQ(s.UserCount(), 0);
    }
    int users = s.UserCount();
    ASSERT_TRUE(s.Save());
    TiXmlDocument doc;
    ASSERT_TRUE(savefile::Read(path, doc).ok()) << ReadFile(path);
    // The count taken before saving must match what is read back, whichever branch was taken.
    EXPECT_EQ(savexml::ChildCount(doc.RootElement()), users);
  }
}

TEST_F(UserStoreTest, TheGamesOwnDeclarationIsWrittenWhateverTheFileHad) {
  // Cuts off the declaration and keeps the rest, so each round can put its own text in front.
  const std::string users = kTwoUsers.substr(kTwoUsers.find("<Users"));
  for (const std::string& declaration :
       {std::string(), std::string("<?xml version=\"1.0\"?>\n"),
        std::string("<?xml version=\"1.0\" encoding=utf-8&# ?>\n"),
        std::string("<?xml version='1.1' encoding='UTF-8' standalone='yes'?>\n"),
        std::string("<!-- kept -->\n<?xml version=\"1.0\" encoding=utf-8&# ?>\n")}) {
    SCOPED_TRACE(declaration);
    WriteFile(SavePath(), declaration + users);
    ASSERT_TRUE(store.Open());
    ASSERT_TRUE(store.Save());
    std::string written = ReadFile(SavePath());
    // A search with rfind from position 0 can match only at the start, so this asks whether the
    // text begins with the game's declaration and a tag or comment on the next line.
    EXPECT_EQ(written.rfind(std::string(savefile::kDeclaration) + "\n<", 0), 0u) << written;
    // Starting at 1 passes over the declaration just checked, so a hit would be a second one.
    EXPECT_EQ(written.find("<?xml", 1), std::string::npos) << written;
    UserStore again;
    ASSERT_TRUE(again.Open(folder.path)) << written;
    EXPECT_EQ(again.UserCount(), 2);
  }
}

// --- saves that cannot be read now ------------------------------------------------------------

// Fails the opening or the reading of one file with a chosen error, a number of times (-1: every
// time), through the calls the save reader goes through.
struct ReadFailure {
  // Compared as plain text with what open is given, so it must be spelled as the store spells it.
  std::string path;
  bool atOpen = true;  // else the reads of the opened file fail
  int error = 0;
  int times = -1;
  // The descriptor of the watched file, noted when it is opened so that its reads can be told from
  // others; -1 matches no open file.
  int fd = -1;
};
// OpenFailing and ReadFailing share the planned failure through this global, because they take the
// parameters of open and read and have no room for more.
ReadFailure readFailure;

// Uses up one planned failure and sets errno for it. With times = 3 the first three calls fail and
// the fourth goes through; -1 is not counted down, so it does not run out.
bool ReadFailureDue() {
  if (readFailure.times == 0) return false;
  if (readFailure.times > 0) --readFailure.times;
  errno = readFailure.error;
  return true;
}
int OpenFailing(const char* path, int flags, mode_t mode) {
  if (readFailure.path != path) return ::open(path, flags, mode);
  // Asked only when the failure belongs to the opening, so that a planned read failure is not used
  // up here.
  if (readFailure.atOpen && ReadFailureDue()) return -1;
  int fd = ::open(path, flags, mode);
  if (!readFailure.atOpen) readFailure.fd = fd;
  return fd;
}
ssize_t ReadFailing(int fd, void* data, size_t size) {
  if (fd == readFailure.fd && ReadFailureDue()) return -1;
  return ::read(fd, data, size);
}

class SaveReadFailure : public UserStoreTest {
 protected:
  // Replaces any earlier plan, descriptor included, and puts both hooks in place. It has to run
  // before the Open it is meant to disturb.
  void Fail(const std::string& path, bool atOpen, int error, int times = -1) {
    readFailure = ReadFailure{path, atOpen, error, times, -1};
    savefile::Calls().open = OpenFailing;
    savefile::Calls().read = ReadFailing;
  }
  // Runs even when an ASSERT ends the test early, so the hooks do not leak into the next test.
  void TearDown() override { savefile::ResetCalls(); }
  // Everything in the save folder, by name and content.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : savetest::List(folder.path))
      files[name] = ReadFile(folder.File(name));
    return files;
  }
  // The store refused to go on: one box naming the file and the reason, no document, and
  // nothing it can write.
  void ExpectRefused(const std::string& file, int error) {
    EXPECT_TRUE(store.CannotRead());
    EXPECT_NE(store.ReadProblem().find(file), std::string::npos) << store.ReadProblem();
    // Counts the boxes of the whole test, so this helper suits a test that has opened one store;
    // the loop below makes its own checks against an earlier count.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(file), std::string::npos) << Boxes()[0];
    EXPECT_NE(Boxes()[0].find(std::strerror(error)), std::string::npos) << Boxes()[0];
    EXPECT_FALSE(store.HasDocument());
    EXPECT_EQ(store.UserCount(), 0);
    // With no document there is nothing to add a player to and nothing to save, which keeps an
    // empty document from replacing the file on disk.
    EXPECT_FALSE(store.AddUser("Cy", 0));
    EXPECT_FALSE(store.Save());
  }
};

// A healthy file the system fails to hand over is left exactly where it is, with its backup;
// read again once the failure has passed, every player is there.
TEST_F(SaveReadFailure, AFileThatCannotBeReadIsNeverSetAside) {
  const struct {
    const char* what;
    bool atOpen;
    int error;
  } cases[] = {{"I/O error at open", true, EIO},
               {"no permission", true, EACCES},
               {"no descriptors", true, EMFILE},
               {"no descriptors system-wide", true, ENFILE},
               {"no memory", true, ENOMEM},
               {"I/O error while reading", false, EIO},
               {"no memory while reading", false, ENOMEM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : savetest::List(folder.path)) unlink(folder.File(name).c_str());
    WriteFile(SavePath(), kTwoUsers);
    // The extra line end makes the backup differ from the save, so a restore from it would show
    // when the folder is compared.
    WriteFile(SavePath() + ".bak", kTwoUsers + "\n");
    const auto before = Folder();
    const size_t boxes = Boxes().size();
    UserStore s;
    Fail(SavePath(), c.atOpen, c.error);
    // Open without an argument takes the engine's save folder, which is the fixture's own.
    EXPECT_FALSE(s.Open());
    EXPECT_TRUE(s.CannotRead());
    EXPECT_NE(s.ReadProblem().find(SavePath()), std::string::npos) << s.ReadProblem();
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_NE(Boxes().back().find(SavePath()), std::string::npos) << Boxes().back();
    EXPECT_NE(Boxes().back().find(std::strerror(c.error)), std::string::npos) << Boxes().back();
    EXPECT_FALSE(s.HasDocument());
    EXPECT_FALSE(s.AddUser("Cy", 0));
    EXPECT_FALSE(s.Save());
    // Names and contents both match: no .corrupt copy, no new document and no temporary was made.
    EXPECT_EQ(Folder(), before);
    // The second store must meet the real calls, as a later start of the game would.
    savefile::ResetCalls();

    UserStore later;
    ASSERT_TRUE(later.Open(folder.path));
    EXPECT_FALSE(later.CannotRead());
    EXPECT_EQ(later.UserCount(), 2);
    EXPECT_EQ(later.Profile().Name(), "Bob");
  }
}

TEST_F(SaveReadFailure, ASignalDuringTheReadIsRetried) {
  WriteFile(SavePath(), kTwoUsers);
  for (bool atOpen : {true, false}) {
    SCOPED_TRACE(atOpen ? "open interrupted" : "read interrupted");
    UserStore s;
    // Three interruptions, then the call goes through: a reader that gave up at the first would
    // report a save it cannot read.
    Fail(SavePath(), atOpen, EINTR, 3);
    ASSERT_TRUE(s.Open(folder.path));
    // Zero left shows that the hook was reached three times; otherwise the test could pass without
    // an interruption.
    EXPECT_EQ(readFailure.times, 0) << "the interruptions were never met";
    EXPECT_EQ(s.UserCount(), 2);
    EXPECT_FALSE(s.CannotRead());
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(savetest::List(folder.path), std::vector<std::string>{"Save.xml"});
}

// The backup the store turns to may hold every player: one it cannot read is left alone too,
// rather than replaced by the first save of a new document.
TEST_F(SaveReadFailure, ABackupThatCannotBeReadIsNeverSetAsideOrReplaced) {
  // There is no Save.xml at all, so the store goes straight to the backup.
  WriteFile(SavePath() + ".bak", kTwoUsers);
  Fail(SavePath() + ".bak", true, EIO);
  EXPECT_FALSE(store.Open());
  ExpectRefused(SavePath() + ".bak", EIO);
  // No Save.xml was started either, since its next save would have turned it into the new backup.
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"Save.xml.bak", kTwoUsers}}));
}

TEST_F(SaveReadFailure, AMalformedSaveIsSetAsideButAnUnreadableBackupIsNot) {
  WriteFile(SavePath(), "<Users");
  WriteFile(SavePath() + ".bak", kTwoUsers);
  // Here the backup opens but reading it fails, the other of the two ways a file can be refused.
  Fail(SavePath() + ".bak", false, EIO);
  EXPECT_FALSE(store.Open());
  ExpectRefused(SavePath() + ".bak", EIO);
  // The malformed save had already been moved when the backup failed, and it stays under its new
  // name.
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"Save.xml.bak", kTwoUsers},
                                                          {"Save.xml.corrupt-1", "<Users"}}));
  savefile::ResetCalls();
  UserStore later;
  // Save.xml is gone by now, so this is the plain case of a missing save with a good backup, and
  // Open returns true.
  EXPECT_TRUE(later.Open(folder.path));
  EXPECT_EQ(later.UserCount(), 2);
}

// Root reads files whatever their permissions, so the open is refused as the system refuses
// anyone else.
TEST_F(SaveReadFailure, AFileWithoutReadPermissionIsLeftWhereItIs) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_EQ(chmod(SavePath().c_str(), 0), 0);
  Fail(SavePath(), true, EACCES);
  EXPECT_FALSE(store.Open());
  ExpectRefused(SavePath(), EACCES);
  savefile::ResetCalls();
  // The permission comes back before ReadFile, which an ordinary user could not do on a file of
  // mode 0.
  ASSERT_EQ(chmod(SavePath().c_str(), 0644), 0);
  EXPECT_EQ(savetest::List(folder.path), std::vector<std::string>{"Save.xml"});
  EXPECT_EQ(ReadFile(SavePath()), kTwoUsers);
}

TEST_F(UserStoreTest, UnreadableBackupIsKeptAsideToo) {
  WriteFile(SavePath(), "<Users");
  WriteFile(SavePath() + ".bak", "<Use");
  // Both files can be read but neither parses, so each is kept under its own .corrupt-1 name and a
  // default document begins.
  EXPECT_FALSE(store.Open());
  EXPECT_EQ(ReadFile(SavePath() + ".corrupt-1"), "<Users");
  EXPECT_EQ(ReadFile(SavePath() + ".bak.corrupt-1"), "<Use");
  EXPECT_EQ(ReadFile(SavePath()), savefile::kDefaultDocument);
}

TEST_F(UserStoreTest, MissingSaveComesBackFromTheBackup) {
  WriteFile(SavePath() + ".bak", kTwoUsers);
  // True and without a box, unlike a damaged save with a backup: nothing was found broken, so the
  // player is not told.
  EXPECT_TRUE(store.Open());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(store.UserCount(), 2);
  EXPECT_EQ(ReadFile(SavePath()), kTwoUsers);
}

TEST_F(UserStoreTest, TruncatedAtEveryTenthByte) {
  // The position just past the closing tag: 8 is the length of </Users>.
  size_t end = kTwoUsers.rfind("</Users>") + 8;
  // Starts at 0, so the empty file is among the cuts.
  for (size_t n = 0; n < kTwoUsers.size(); n += 10) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    TempFolder f;
    std::string path = f.File("Save.xml");
    std::string cut = kTwoUsers.substr(0, n);
    WriteFile(path, cut);
    WriteFile(path + ".bak", kTwoUsers);
    UserStore s;
    bool opened = s.Open(f.path);
    // A cut at or after the closing tag loses no more than the final line end, and the document is
    // still whole.
    if (n >= end) {
      EXPECT_TRUE(opened);
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), cut);
    EXPECT_EQ(s.UserCount(), 2);
    EXPECT_EQ(ReadFile(path), kTwoUsers);
  }
}

TEST_F(UserStoreTest, SaveThatCannotBeMovedAsideIsNeverWritten) {
  WriteFile(SavePath(), "<Users");
  // The comma sets errno and then yields -1, the way a failed system call reports.
  savefile::Calls().renameNoReplace = [](const char*, const char*) { return errno = EACCES, -1; };
  EXPECT_FALSE(store.Open());
  // The calls work again from here on, so the refusals below come from the store itself and not
  // from the injected fault.
  savefile::ResetCalls();
  EXPECT_FALSE(store.HasDocument());
  EXPECT_EQ(store.UserCount(), 0);
  EXPECT_FALSE(store.AddUser("Cy", 0));
  EXPECT_FALSE(store.SelectUser(1));
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadFile(SavePath()), "<Users");
  EXPECT_EQ(savetest::List(folder.path), std::vector<std::string>{"Save.xml"});
}

TEST(UserStoreUnopened, EveryCallIsSafeAndWritesNothing) {
  savetest::TestEngine engine("/nonexistent");
  UserStore store;
  EXPECT_EQ(store.UserCount(), 0);
  EXPECT_EQ(store.DefaultUser(), 0);
  // Without a document the number has nowhere to go, so it is dropped and DefaultUser stays 0.
  store.SetDefaultUser(3);
  EXPECT_EQ(store.DefaultUser(), 0);
  EXPECT_FALSE(store.SelectUser(1));
  EXPECT_FALSE(store.AddUser("Ann", 5));
  EXPECT_FALSE(store.RemoveUser(1));
  EXPECT_FALSE(store.Save());
  // The profile can be asked for even when it is bound to nobody: its setters do nothing, and its
  // getters give zero, an empty text or, for a creature, the name made of zeros.
  UserProfile& p = store.Profile();
  p.SetScore(5);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.Name(), "");
  EXPECT_FALSE(p.SelectPlanet(0, true));
  EXPECT_FALSE(p.AddPlanet(1, "sand"));
  EXPECT_FALSE(p.Planet().AddObject(1, 2, 3));
  EXPECT_EQ(p.Planet().CreatureTexName(), "0_0_0_0_0_");
  EXPECT_EQ(p.Options().Sound(), 0.0f);
  EXPECT_TRUE(p.SavedPuzzle().ReadLines().empty());
}

// --- the BOM, names needing escapes, links ----------------------------------------------------

TEST_F(UserStoreTest, ByteOrderMarkIsWrittenOnlyWhenTheFileHadOne) {
  for (bool bom : {false, true}) {
    SCOPED_TRACE(bom ? "with mark" : "without mark");
    // The same store opens both files, so whether there was a mark has to be noted afresh at each
    // Open.
    WriteFile(SavePath(), (bom ? "\xEF\xBB\xBF" : "") + kTwoUsers);
    ASSERT_TRUE(store.Open());
    store.Profile().SetScore(999);
    ASSERT_TRUE(store.Save());
    std::string written = ReadFile(SavePath());
    EXPECT_EQ(written.rfind("\xEF\xBB\xBF", 0) == 0, bom);
    EXPECT_NE(written.find("Score=\"999\""), std::string::npos);
  }
}

TEST_F(UserStoreTest, NamesWithXmlSpecialsSurviveARoundTrip) {
  // Holds the five characters XML reserves and a Cyrillic letter of two bytes.
  const std::string name = "A&B <C> \"D\" 'E' \xD0\x90";
  ASSERT_TRUE(store.Open());
  ASSERT_TRUE(store.AddUser(name, 1));
  ASSERT_TRUE(store.Save());
  // Looks at the raw file, because reading it back through the same library could not show how the
  // name was written.
  EXPECT_NE(ReadFile(SavePath()).find("A&amp;B &lt;C&gt;"), std::string::npos);
  UserStore again;
  ASSERT_TRUE(again.Open());
  // No player is selected here: the added one became the default, so Open lands on it.
  EXPECT_EQ(again.Profile().Name(), name);
}

TEST_F(UserStoreTest, SaveThroughALinkUpdatesItsTarget) {
  TempFolder elsewhere;
  std::string target = elsewhere.File("real.xml");
  WriteFile(target, kTwoUsers);
  ASSERT_EQ(symlink(target.c_str(), SavePath().c_str()), 0);
  ASSERT_TRUE(store.Open());
  store.Profile().SetScore(4242);
  ASSERT_TRUE(store.Save());
  // Renaming a new file over the link itself would have left a plain file here and the old bytes
  // in the target.
  EXPECT_TRUE(savetest::IsLink(SavePath()));
  EXPECT_NE(ReadFile(target).find("4242"), std::string::npos);
  // The backup is made next to the real file and not next to the link.
  EXPECT_EQ(ReadFile(target + ".bak"), kTwoUsers);
}

// A save killed midway leaves its temporaries; a planted link may stand at their names. The
// store removes them when it opens, and what a link named is never touched.
TEST_F(UserStoreTest, TemporariesLeftBesideTheSaveAreRemovedAtStart) {
  TempFolder elsewhere;
  const std::string precious = elsewhere.File("precious");
  WriteFile(precious, "precious bytes");
  WriteFile(SavePath(), kTwoUsers);
  // The first hundred bytes, as a write stopped halfway would leave them.
  WriteFile(SavePath() + ".tmp", kTwoUsers.substr(0, 100));
  // Opening this name for writing would follow the link and overwrite the file in the other
  // folder, so the link itself has to be removed.
  ASSERT_EQ(symlink(precious.c_str(), (SavePath() + ".bak.tmp").c_str()), 0);
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(savetest::List(folder.path), std::vector<std::string>{"Save.xml"});
  EXPECT_TRUE(Logged(engine.hge, "left by an unfinished save was removed: " + SavePath() + ".tmp"));
  EXPECT_EQ(store.UserCount(), 2);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(precious), "precious bytes");
  // Nothing was added beside the linked file either, such as a backup or a temporary.
  EXPECT_EQ(savetest::List(elsewhere.path), std::vector<std::string>{"precious"});
}

// --- saving under faults -----------------------------------------------------------------------

TEST_F(UserStoreTest, FailedSaveKeepsTheFileLogsOnceAndIsRetried) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  store.Profile().SetScore(555);
  // Stays in place until ResetCalls, so both of the next two saves meet a full disk.
  savefile::Calls().write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
  size_t logBefore = engine.LogCount(), boxesBefore = Boxes().size();
  EXPECT_FALSE(store.Save());
  std::vector<std::string> lines = engine.LogSince(logBefore);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_NE(lines[0].find("No space left"), std::string::npos) << lines[0];
  // The player is told once, with the folder and the reason, and plays on.
  ASSERT_EQ(Boxes().size(), boxesBefore + 1);
  EXPECT_NE(Boxes().back().find(folder.path), std::string::npos) << Boxes().back();
  EXPECT_NE(Boxes().back().find("No space left"), std::string::npos) << Boxes().back();
  logBefore = engine.LogCount();
  EXPECT_FALSE(store.Save());
  // The repeated failure is still logged, in one line, but opens no second box.
  EXPECT_EQ(engine.LogSince(logBefore).size(), 1u);
  EXPECT_EQ(Boxes().size(), boxesBefore + 1);
  savefile::ResetCalls();
  EXPECT_EQ(ReadFile(SavePath()), kTwoUsers);
  // The change stayed in memory; the next save point writes it.
  EXPECT_EQ(store.Profile().Score(), 555);
  ASSERT_TRUE(store.Save());
  EXPECT_NE(ReadFile(SavePath()).find("Score=\"555\""), std::string::npos);
  // The backup is the file that the successful save replaced; the two failed attempts left no
  // trace in it.
  EXPECT_EQ(ReadFile(SavePath() + ".bak"), kTwoUsers);
}

// A folder without write permission, as the system keeps it for anyone but root (who ignores
// folder permissions): no entry in it is made, removed or renamed; its files may still be
// opened and written as their own permissions allow.
std::string readOnlyFolder;

// True for a direct entry of the folder and for nothing else. With /tmp/a as the folder,
// /tmp/a/Save.xml matches, /tmp/ab/x fails at the character after the prefix, and /tmp/a/b/c fails
// on its second slash.
bool InReadOnlyFolder(const char* path) {
  std::string p = path;
  return p.size() > readOnlyFolder.size() &&
         p.compare(0, readOnlyFolder.size(), readOnlyFolder) == 0 &&
         p[readOnlyFolder.size()] == '/' &&
         p.find('/', readOnlyFolder.size() + 1) == std::string::npos;
}
int Refused() {
  return errno = EACCES, -1;
}

// Swaps five of the calls for ones that refuse changes in this folder. They stay until ResetCalls,
// so a test that needs the real folder afterwards must call it.
void MakeFolderReadOnly(const std::string& folder) {
  readOnlyFolder = folder;
  savefile::SystemCalls& calls = savefile::Calls();
  calls.open = [](const char* path, int flags, mode_t mode) {
    // Folder permission matters only when an entry would be created; opening one that exists goes
    // through even with O_CREAT.
    if ((flags & O_CREAT) && InReadOnlyFolder(path) && !savefile::EntryExists(path))
      return Refused();
    return ::open(path, flags, mode);
  };
  calls.unlink = [](const char* path) {
    // A missing entry goes on to the real unlink, which reports that it does not exist instead of
    // a refused permission.
    if (InReadOnlyFolder(path) && savefile::EntryExists(path)) return Refused();
    return ::unlink(path);
  };
  calls.link = [](const char* from, const char* to) {
    // A hard link adds an entry where it is made, so only the destination counts.
    return InReadOnlyFolder(to) ? Refused() : ::link(from, to);
  };
  calls.rename = [](const char* from, const char* to) {
    // A rename removes one entry and adds another, so both folders have to allow it.
    return InReadOnlyFolder(from) || InReadOnlyFolder(to) ? Refused() : ::rename(from, to);
  };
  calls.renameNoReplace = [](const char* from, const char* to) {
    return InReadOnlyFolder(from) || InReadOnlyFolder(to) ? Refused() : ::rename(from, to);
  };
}

TEST_F(UserStoreTest, ReadOnlyFolderFailsCleanly) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  MakeFolderReadOnly(folder.path);
  store.Profile().SetScore(1);
  size_t logBefore = engine.LogCount(), boxesBefore = Boxes().size();
  EXPECT_FALSE(store.Save());
  // One line for the log and one box for the player, both with the reason.
  std::vector<std::string> lines = engine.LogSince(logBefore);
  // Two lines because the engine also writes a message box to its log.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Save failed"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(std::strerror(EACCES)), std::string::npos) << lines[0];
  ASSERT_EQ(Boxes().size(), boxesBefore + 1);
  EXPECT_NE(Boxes().back().find(std::strerror(EACCES)), std::string::npos) << Boxes().back();
  savefile::ResetCalls();
  EXPECT_EQ(ReadFile(SavePath()), kTwoUsers);
  EXPECT_EQ(savetest::List(folder.path), std::vector<std::string>{"Save.xml"});
}

// --- users -----------------------------------------------------------------------------------

TEST_F(UserStoreTest, AddUserBuildsTheDefaultSubtreeAndBecomesDefault) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  ASSERT_TRUE(store.AddUser("Cy", 50));
  // The new player is numbered last and becomes both default and current, without a SelectUser.
  EXPECT_EQ(store.DefaultUser(), 3);
  EXPECT_EQ(store.CurrentUser(), 3);
  EXPECT_EQ(store.Profile().Planet().Id(), 0);
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  // The new puzzle has no TimePassed or TimeGame; those attributes are absent until a level is
  // suspended.
  EXPECT_EQ(Printed(SavedUser(doc, 3)),
            "<User Save=\"0\" Name=\"Cy\" Score=\"50\" LevelMaxPass=\"0\">"
            "<Option Sound=\"0.700000\" Effect=\"0.700000\" WinCursor=\"0\" FullScreen=\"1\" />"
            "<Planets><Planet Id=\"0\" Name=\"Grass\"><Objects /><Creatures /></Planet></Planets>"
            "<SavedPuzzle Level=\"0\" Score=\"0\" BonusFire=\"0\" BonusIndex=\"0\" "
            "BonusLight=\"0\" /></User>");
}

TEST_F(UserStoreTest, BareUserGainsTheDefaultSubtreeWhenSelected) {
  WriteFile(SavePath(),
            "<Users DefaultUser=\"1\" MaxLevel=\"85\"><User Name=\"Bo\" Save=\"1\" /></Users>");
  ASSERT_TRUE(store.Open());
  // The file said Save="1", but this player had no puzzle to go back to, so building the missing
  // parts sets the flag to 0.
  EXPECT_EQ(store.Profile().SaveFlag(), 0);
  EXPECT_FLOAT_EQ(store.Profile().Options().Sound(), 0.7f);
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  std::string user = Printed(SavedUser(doc, 1));
  // The attributes keep their order, with the new flag in its old place, and no Score is added to
  // the user.
  EXPECT_EQ(user.rfind("<User Name=\"Bo\" Save=\"0\"><Option Sound=\"0.700000\"", 0), 0u) << user;
  EXPECT_EQ(user.find("TimePassed"), std::string::npos);
}

TEST_F(UserStoreTest, IncompleteUserAndPlanetAreCompleted) {
  WriteFile(SavePath(),
            "<Users DefaultUser=\"1\"><User Name=\"Bo\"><Option Sound=\"1\" />"
            "</User><User Name=\"Di\"><Option /><Planets><Planet Id=\"0\">"
            "<Objects><Object Id=\"2\" /></Objects></Planet></Planets></User></Users>");
  ASSERT_TRUE(store.Open());
  UserProfile& p = store.Profile();
  // Works only if Bo, who had no planets in the file, was given one with a list of creatures when
  // he was selected.
  EXPECT_TRUE(p.Planet().AddCreature("", 1, 2));
  p.SavedPuzzle().SetLevel(4);
  EXPECT_EQ(p.SavedPuzzle().Level(), 4);
  ASSERT_TRUE(store.SelectUser(2));
  EXPECT_EQ(p.Planet().ObjectCount(), 1);
  EXPECT_TRUE(p.Planet().AddCreature("x", 1, 2));
  EXPECT_EQ(p.Planet().CreatureCount(), 1);
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  // Missing elements are added but missing attributes are not: Option stays bare and the planet
  // stays without a name, while Creatures and SavedPuzzle appear.
  EXPECT_EQ(Printed(SavedUser(doc, 2)),
            "<User Name=\"Di\"><Option /><Planets><Planet Id=\"0\"><Objects><Object Id=\"2\" />"
            "</Objects><Creatures><Creature HierarchyLevel=\"0\" Count=\"0\" TexName=\"x\" "
            "X=\"1.000000\" Y=\"2.000000\" /></Creatures></Planet></Planets><SavedPuzzle "
            "Level=\"0\" Score=\"0\" BonusFire=\"0\" BonusIndex=\"0\" BonusLight=\"0\" /></User>");
}

TEST_F(UserStoreTest, UserNamesAreEveryNameInOrderWithoutSelectingAnyone) {
  WriteFile(SavePath(),
            "<Users DefaultUser=\"2\"><User Name=\"Ann\" /><User /><User Name=\"A&amp;B\" />"
            "<User Name=\"Ann\" /></Users>");
  ASSERT_TRUE(store.Open());
  int current = store.CurrentUser();
  // A player without a name keeps an empty place, so entry i belongs to player i + 1; equal names
  // are both listed.
  EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Ann", "", "A&B", "Ann"}));
  EXPECT_EQ(store.CurrentUser(), current);
  UserStore unopened;
  EXPECT_TRUE(unopened.UserNames().empty());
}

TEST_F(UserStoreTest, SelectUserOutsideTheListKeepsTheProfile) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  for (int n : {0, -1, 3, 100}) {
    EXPECT_FALSE(store.SelectUser(n)) << n;
    EXPECT_EQ(store.Profile().Name(), "Bob");
  }
}

TEST_F(UserStoreTest, RemovingRenumbersAndNeverLeavesTheProfileOnTheRemovedUser) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  ASSERT_TRUE(store.AddUser("Cy", 0));  // current and default: 3
  ASSERT_TRUE(store.SelectUser(1));
  // Bob leaves place 2, so Cy moves down from 3 to 2, while Ann at 1 is not disturbed.
  ASSERT_TRUE(store.RemoveUser(2));
  EXPECT_EQ(store.UserName(2), "Cy");
  EXPECT_EQ(store.Profile().Name(), "Ann");
  EXPECT_EQ(store.CurrentUser(), 1);
  EXPECT_FALSE(store.RemoveUser(5));
  EXPECT_EQ(store.UserCount(), 2);

  ASSERT_TRUE(store.RemoveUser(1));  // the current user
  // Removing the current player leaves nobody selected. The writes that follow must be ignored,
  // since the elements they were meant for have been freed.
  UserProfile& p = store.Profile();
  EXPECT_FALSE(p.Bound());
  EXPECT_EQ(store.CurrentUser(), 0);
  p.SetScore(3);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_FALSE(p.Planet().AddObject(1, 1, 1));
  EXPECT_FALSE(p.Planet().FirstCreature());
  p.SavedPuzzle().WriteLines({"x"});
  p.Options().SetSound(1);
  // Cy has moved from 2 to 1, and none of the writes above reached her.
  EXPECT_EQ(store.UserName(1), "Cy");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(SavePath()).find("Ann"), std::string::npos);
}

// --- planets, objects, creatures -----------------------------------------------------------------

TEST_F(UserStoreTest, SelectPlanet) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  // The steps run on one profile and build on each other, so their order matters: the third shows
  // that looking at grass does not leave snow.
  UserProfile& bob = store.Profile();
  struct {
    int id;
    bool makeCurrent;
    bool found;
    bool hasCurrent;
    int viewId;
  } steps[] = {
      {2, true, true, true, 2},    // enter snow
      {1, false, false, true, 2},  // sand not owned: the view returns to snow
      {0, false, true, true, 2},   // owned; the current planet stays snow
      {0, true, true, true, 0},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(bob.SelectPlanet(s.id, s.makeCurrent), s.found) << s.id;
    EXPECT_EQ(bob.HasCurrentPlanet(), s.hasCurrent) << s.id;
    EXPECT_EQ(bob.Planet().Id(), s.viewId) << s.id;
  }

  ASSERT_TRUE(store.SelectUser(1));  // Ann owns grass only
  UserProfile& ann = store.Profile();
  EXPECT_FALSE(ann.SelectPlanet(2, false));
  EXPECT_TRUE(ann.HasCurrentPlanet());
  // With makeCurrent a planet that is not owned clears the current one, whereas the plain look
  // before it left the current one in place.
  EXPECT_FALSE(ann.SelectPlanet(2, true));
  EXPECT_FALSE(ann.HasCurrentPlanet());
}

TEST_F(UserStoreTest, AddPlanetBecomesCurrentWithEmptyLists) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  UserProfile& p = store.Profile();
  ASSERT_TRUE(p.AddPlanet(1, "sand"));
  EXPECT_EQ(p.Planet().Id(), 1);
  EXPECT_EQ(p.Planet().ObjectCount(), 0);
  // The new planet can be found by its id straight away, before any save.
  EXPECT_TRUE(p.SelectPlanet(1, false));
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  std::string bob = Printed(SavedUser(doc, 2));
  EXPECT_NE(bob.find("<Planet Id=\"1\" Name=\"sand\"><Objects /><Creatures /></Planet>"),
            std::string::npos)
      << bob;
}

TEST_F(UserStoreTest, ObjectsAndCreaturesAreWalkedAddedAndCleared) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  ASSERT_TRUE(store.SelectUser(1));
  PlanetRecord& planet = store.Profile().Planet();
  ASSERT_TRUE(planet.AddObject(7, 1.25f, 2.5f));
  EXPECT_EQ(planet.ObjectId(), 7);  // the cursor follows the new object
  EXPECT_EQ(planet.ObjectCount(), 2);
  std::vector<int> ids;
  // The usual walk: FirstObject returns false for an empty list, so the body is then skipped.
  for (bool more = planet.FirstObject(); more; more = planet.NextObject())
    ids.push_back(planet.ObjectId());
  EXPECT_EQ(ids, (std::vector<int>{4, 7}));
  EXPECT_FALSE(planet.NextObject());

  ASSERT_TRUE(planet.AddCreature("", 3, 4));
  // An empty name is stored as five zeros. The cursor has moved to the new creature, as Ann's
  // first one has another name.
  EXPECT_EQ(planet.CreatureTexName(), "0_0_0_0_0_");
  EXPECT_EQ(planet.CreatureCount(), 2);

  planet.ClearObjects();
  planet.ClearCreatures();
  EXPECT_EQ(planet.ObjectCount(), 0);
  EXPECT_EQ(planet.CreatureCount(), 0);
  // The cursors point at nothing rather than at removed elements.
  EXPECT_EQ(planet.ObjectId(), 0);
  // Clearing also reset the creature cursor, so there is no element to step on from.
  EXPECT_FALSE(planet.NextCreature());
  EXPECT_FALSE(planet.FirstObject());
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  EXPECT_NE(Printed(SavedUser(doc, 1)).find("<Objects /><Creatures />"), std::string::npos);
}

TEST_F(UserStoreTest, ValueFormsAndDamagedValues) {
  WriteFile(SavePath(),
            "<Users DefaultUser=\"1\" MaxLevel=\"x\"><User Score=\"12abc\" "
            "LevelMaxPass=\"lots\"><Option Sound=\"1e300\" Effect=\"\" />"
            "<Planets><Planet><Objects><Object X=\"nan?\" /></Objects><Creatures />"
            "</Planet></Planets><SavedPuzzle /></User></Users>");
  ASSERT_TRUE(store.Open());
  UserProfile& p = store.Profile();
  // Text that is no number reads as 0 here, as it does for LevelMaxPass.
  EXPECT_EQ(store.MaxLevel(), 0);
  EXPECT_EQ(p.Score(), 12);  // the library's integer reading stops at the letters
  EXPECT_EQ(p.LevelMaxPass(), 0);
  EXPECT_EQ(p.Name(), "");
  p.SetLevelMaxPass(-7);  // fewer than no levels passed is none
  EXPECT_EQ(p.LevelMaxPass(), 0);
  EXPECT_FLOAT_EQ(p.Options().Effect(), 0.0f);
  // 1e300 fits a double but is far above the largest finite float, about 3.4e38.
  EXPECT_GT(p.Options().Sound(), 1e30f);  // huge but finite: narrowed safely
  EXPECT_EQ(p.SavedPuzzle().TimeGame(), 0.0f);

  p.Options().SetSound(0.25f);
  // Values are written with six decimals, so a third is kept as 0.333333.
  p.Options().SetEffect(1.0f / 3.0f);
  ASSERT_TRUE(store.Save());
  std::string written = ReadFile(SavePath());
  EXPECT_NE(written.find("Sound=\"0.250000\" Effect=\"0.333333\""), std::string::npos);
}

TEST_F(UserStoreTest, ASuspendedLevelIsReadableOnlyInTheFormsTheGameWrites) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  ASSERT_EQ(store.Profile().Name(), "Bob");
  SavedPuzzleRecord& sp = store.Profile().SavedPuzzle();
  EXPECT_TRUE(sp.Readable());
  // The puzzle is the last child of the player. Editing its attributes here changes what sp sees,
  // because Readable looks at the element when it is called.
  TiXmlElement* puzzle = store.Profile().Element()->LastChild()->ToElement();
  ASSERT_EQ(puzzle->ValueStr(), "SavedPuzzle");
  // Whole numbers must fit 32 bits, so 2147483647 passes and 2147483648 does not. An exponent is
  // accepted in a time but not in a whole number, and a leading space or plus sign is refused in
  // both cases shown.
  const struct {
    const char* name;
    const char* value;
    bool readable;
  } cases[] = {
      {"Level", "-2147483648", true}, {"Score", "2147483647", true}, {"TimeGame", "0.000000", true},
      {"TimePassed", "1e2", true},    {"Level", "nan", false},       {"Level", "12abc", false},
      {"Level", "1.5", false},        {"Level", "", false},          {"Level", " 4", false},
      {"Level", "+4", false},         {"Level", "-", false},         {"Score", "2147483648", false},
      {"BonusFire", "1e3", false},    {"BonusLight", "x", false},    {"BonusIndex", "0x2", false},
      {"TimePassed", "nan", false},   {"TimePassed", "inf", false},  {"TimePassed", "37.5s", false},
      {"TimeGame", "", false},        {"TimeGame", " 1", false},
  };
  for (const auto& c : cases) {
    // Copied, because the pointer leads into the attribute that the next line overwrites.
    std::string before = puzzle->Attribute(c.name);
    puzzle->SetAttribute(c.name, c.value);
    EXPECT_EQ(sp.Readable(), c.readable) << c.name << "=\"" << c.value << "\"";
    puzzle->SetAttribute(c.name, before.c_str());
  }
  for (const char* name :
       {"Level", "Score", "BonusFire", "BonusIndex", "BonusLight", "TimePassed", "TimeGame"}) {
    std::string before = puzzle->Attribute(name);
    puzzle->RemoveAttribute(name);
    // Each of the seven attributes is needed; one missing is enough to make the level unreadable.
    EXPECT_FALSE(sp.Readable()) << name << " missing";
    puzzle->SetAttribute(name, before.c_str());
  }
  // Shows that the loops put everything back, so no refusal came from damage left by an earlier
  // case.
  EXPECT_TRUE(sp.Readable());
}

TEST_F(UserStoreTest, SuspendedBoardLines) {
  WriteFile(SavePath(), kTwoUsers);
  ASSERT_TRUE(store.Open());
  SavedPuzzleRecord& sp = store.Profile().SavedPuzzle();
  std::vector<std::string> lines;
  // Lines of A to V, all different, so that a swapped or repeated line would show.
  for (int i = 0; i < 22; ++i) lines.push_back(std::string(17, static_cast<char>('A' + i)));
  sp.WriteLines(lines);
  sp.WriteLines(lines);  // writing again replaces, never appends
  EXPECT_EQ(sp.ReadLines(), lines);
  sp.SetTimeGame(90.5f);
  ASSERT_TRUE(store.Save());
  TiXmlDocument doc;
  // The third element of the player, after Option and Planets.
  TiXmlElement* puzzle =
      SavedUser(doc, 2)->FirstChildElement()->NextSiblingElement()->NextSiblingElement();
  int n = 0;
  for (TiXmlElement* e = puzzle->FirstChildElement(); e; e = e->NextSiblingElement()) {
    ++n;
    // The names count from 1, from Line1 to Line22.
    EXPECT_EQ(e->ValueStr(), "Line" + std::to_string(n));
  }
  EXPECT_EQ(n, 22);
  EXPECT_STREQ(puzzle->Attribute("TimeGame"), "90.500000");

  // Reading goes by position: whatever the lines are called, and a line without text reads "".
  WriteFile(SavePath(),
            "<Users DefaultUser=\"1\"><User><Option /><Planets><Planet Id=\"0\" />"
            "</Planets><SavedPuzzle><Row Puzzle=\"ab\" /><!-- c --><X /></SavedPuzzle>"
            "</User></Users>");
  ASSERT_TRUE(store.Open());
  // Two entries and not three, since an XML comment between the lines is not a line.
  EXPECT_EQ(store.Profile().SavedPuzzle().ReadLines(), (std::vector<std::string>{"ab", ""}));
}

}  // namespace
