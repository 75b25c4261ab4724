// SPDX-License-Identifier: GPL-3.0-or-later
// Save.xml on disk: what is refused when read, and what survives a failing system call while a
// new file is written.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "profiles/SaveFile.h"
#include "tests/profiles/SaveTestSupport.h"

using savefile::ReadStatus;
using savetest::ReadFile;
using savetest::TempFolder;
using savetest::WriteFile;

namespace {

// Puts files, links and folders at a save path and checks how savefile reads, prints, moves aside
// and replaces them. The write tests swap the entries of savefile::Calls() for functions that
// consult the global fault, so that one chosen system call fails during a save. The order matters:
// a good file is written first, then the faults go in, and ResetCalls puts the real calls back
// before the retry. This document, 111 bytes with one user, is the good content that both the read
// and the write cases start from.
const std::string kDoc =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Users DefaultUser=\"0\" MaxLevel=\"85\">\n"
    "    <User Name=\"Ann\" />\n</Users>\n";

// One thing to find at the save path and the answer expected for it. The mark is reported apart
// from the status: a file holding nothing but the mark is Empty and still has bom true.
struct ReadCase {
  const char* label;
  std::function<void(const std::string& path)> make;
  ReadStatus expected;
  bool bom;
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, RefusesWhatCannotBeASave) {
  TempFolder folder;
  std::string path = folder.File("Save.xml");
  GetParam().make(path);
  TiXmlDocument doc;
  savefile::ReadResult r = savefile::Read(path, doc);
  EXPECT_EQ(r.status, GetParam().expected) << r.detail;
  EXPECT_EQ(r.bom, GetParam().bom);
  // A good read must hand over the parsed tree, and any other status must leave doc without a
  // root, so a caller cannot pick up half a document after a refusal.
  if (r.ok()) {
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->FirstChildElement()->Attribute("Name"), "Ann");
  } else {
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(doc.RootElement(), nullptr);
  }
}

// The statuses tell apart nothing there, something that is no file, no content, bad bytes, bad XML
// and XML without a root element. A link to nothing counts as NotAFile, not Missing, because the
// name is taken. NulByte passes its length, 7 + 1 + 8 = 16, since a string built from the bare
// literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadTest,
    ::testing::Values(
        ReadCase{"Ok", [](const std::string& p) { WriteFile(p, kDoc); }, ReadStatus::Ok, false},
        ReadCase{"WithBom", [](const std::string& p) { WriteFile(p, "\xEF\xBB\xBF" + kDoc); },
                 ReadStatus::Ok, true},
        ReadCase{"LinkToFile",
                 [](const std::string& p) {
                   WriteFile(p + ".real", kDoc);
                   ASSERT_EQ(symlink((p + ".real").c_str(), p.c_str()), 0);
                 },
                 ReadStatus::Ok, false},
        ReadCase{"Missing", [](const std::string&) {}, ReadStatus::Missing, false},
        ReadCase{"Folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
                 ReadStatus::NotAFile, false},
        ReadCase{
            "LinkToNothing",
            [](const std::string& p) { ASSERT_EQ(symlink((p + ".gone").c_str(), p.c_str()), 0); },
            ReadStatus::NotAFile, false},
        ReadCase{"LinkToFolder",
                 [](const std::string& p) {
                   // The folder is made beside the link, so the link itself resolves; it is what
                   // it leads to that makes the answer NotAFile.
                   ASSERT_EQ(mkdir((p + ".d").c_str(), 0755), 0);
                   ASSERT_EQ(symlink((p + ".d").c_str(), p.c_str()), 0);
                 },
                 ReadStatus::NotAFile, false},
        ReadCase{"Empty", [](const std::string& p) { WriteFile(p, ""); }, ReadStatus::Empty, false},
        ReadCase{"Blanks", [](const std::string& p) { WriteFile(p, " \n\t\r\n"); },
                 ReadStatus::Empty, false},
        ReadCase{"BomOnly", [](const std::string& p) { WriteFile(p, "\xEF\xBB\xBF"); },
                 ReadStatus::Empty, true},
        // "Анна" in the Windows code page older saves wrote their text in.
        ReadCase{"Cp1251Name",
                 [](const std::string& p) {
                   // Apart from its bytes this is well-formed XML, so NotUtf8 rather than
                   // Malformed shows that the encoding is judged in its own right.
                   WriteFile(p, "<Users><User Name=\"\xC0\xED\xED\xE0\" /></Users>");
                 },
                 ReadStatus::NotUtf8, false},
        ReadCase{"NulByte",
                 [](const std::string& p) { WriteFile(p, std::string("<Users>\0</Users>", 16)); },
                 ReadStatus::NotUtf8, false},
        ReadCase{"Unclosed", [](const std::string& p) { WriteFile(p, "<Users><User Name=\"A\">"); },
                 ReadStatus::Malformed, false},
        ReadCase{"BadAttribute",
                 [](const std::string& p) { WriteFile(p, "<Users a=\"1></Users>"); },
                 ReadStatus::Malformed, false},
        ReadCase{"DeclarationOnly",
                 [](const std::string& p) { WriteFile(p, "<?xml version=\"1.0\" ?>\n"); },
                 ReadStatus::NoRoot, false},
        ReadCase{"CommentOnly", [](const std::string& p) { WriteFile(p, "<!-- nothing -->"); },
                 ReadStatus::NoRoot, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Each refused sequence breaks one rule of UTF-8. Both overlong forms would decode to 0x2F, which
// has to be written as one byte; \xED\xA0\x80 would be U+D800, and \xF4\x90\x80\x80 would be
// 0x110000, one past the last code point.
TEST(Utf8, AcceptsOnlyWellFormedText) {
  struct {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"plain ascii", true},
      {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", true},  // Анна
      {"\xE2\x82\xAC", true},                      // euro sign
      {"\xF0\x9F\x98\x80", true},                  // beyond the first plane
      {"\xC0\xAF", false},                         // overlong '/'
      {"\xE0\x80\xAF", false},                     // overlong, three bytes
      {"\xED\xA0\x80", false},                     // a surrogate
      {"\xF4\x90\x80\x80", false},                 // above U+10FFFF
      {"\xE2\x82", false},                         // cut short
      {"\x80", false},                             // continuation first
      {"a\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(savefile::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Print, WritesTheMarkOnlyWhenAsked) {
  TiXmlDocument doc;
  ASSERT_TRUE(savefile::Parse(savefile::kDefaultDocument, doc).ok());
  std::string plain = savefile::Print(doc, false);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: without the mark, the declaration must be the first thing in the text.
  EXPECT_EQ(plain.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n", 0), 0u);
  EXPECT_EQ(savefile::Print(doc, true), "\xEF\xBB\xBF" + plain);
}

TEST(Folder, SaveDirWinsOverTheDataHome) {
  // The variable belongs to the whole process, so it is put back for the tests that follow. Unset
  // and empty are both kept as "" here, and both end as unset.
  std::string old = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(savefile::Folder(""), "/x/data/Morpa");
  EXPECT_EQ(savefile::Folder("/elsewhere"), "/elsewhere");
  if (old.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", old.c_str(), 1);
}

// With .corrupt-1 taken, the folder standing at the path goes to .corrupt-2 with its contents, and
// the older one is not overwritten. The second call finds nothing left to move, so it must fail
// and name the file.
TEST(MoveAside, TakesTheFirstFreeNumberAndMovesFolders) {
  TempFolder folder;
  std::string path = folder.File("Save.xml");
  WriteFile(path + ".corrupt-1", "older");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  WriteFile(path + "/inside", "kept");
  std::string aside;
  ASSERT_TRUE(savefile::MoveAside(path, &aside, nullptr));
  EXPECT_EQ(aside, path + ".corrupt-2");
  EXPECT_EQ(ReadFile(aside + "/inside"), "kept");
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "older");
  EXPECT_FALSE(savetest::Exists(path));
  std::string error;
  EXPECT_FALSE(savefile::MoveAside(path, &aside, &error));
  EXPECT_NE(error.find("Save.xml"), std::string::npos);
}

// --- writing under failing system calls ------------------------------------------------------

struct Fault {
  std::string call;  // which entry of savefile::Calls() fails
  int nth = 0;       // on its nth use
  int error = 0;
  std::string always;  // an entry that fails every time (EPERM), or ""
  // Uses of `call` so far; uses of the other entries are not counted.
  int count = 0;
};
// Shared by the replacement calls and the fixture. SetUp assigns a new value for each case, which
// also sets count back to 0.
Fault fault;

// Tells whether this use of an entry is to fail, and sets errno if so. An entry named in `always`
// fails without being counted; the one named in `call` fails once only, when count reaches nth, so
// with nth = 2 the first and third uses go through. An empty `always` matches no entry.
bool Due(const char* call) {
  if (fault.always == call) {
    errno = EPERM;
    return true;
  }
  if (fault.call != call || ++fault.count != fault.nth) return false;
  errno = fault.error;
  return true;
}

// Writes in small pieces, so the writer's loop over short writes is always exercised.
ssize_t PiecewiseWrite(int fd, const void* data, size_t size) {
  // An error of 0 stands for a write that takes no bytes and reports nothing wrong. The save must
  // give up on it, not try again: the next write would succeed, and the case expects the old file.
  if (Due("write")) return fault.error ? -1 : 0;
  return ::write(fd, data, size < 64 ? size : 64);
}
// Like the wrappers for fsync, rename, link and unlink, this one fails before reaching the system,
// so a refused call changes nothing on disk.
int FaultyOpen(const char* path, int flags, mode_t mode) {
  if (Due("open")) return -1;
  return ::open(path, flags, mode);
}
int FaultyFsync(int fd) {
  if (Due("fsync")) return -1;
  return ::fsync(fd);
}
int FaultyClose(int fd) {
  if (Due("close")) {
    // The descriptor is really closed even though failure is reported; otherwise each such case
    // would leak one. The error is set aside meanwhile because the real close may change errno.
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}
int FaultyRename(const char* a, const char* b) {
  if (Due("rename")) return -1;
  return ::rename(a, b);
}
int FaultyLink(const char* a, const char* b) {
  if (Due("link")) return -1;
  return ::link(a, b);
}
int FaultyUnlink(const char* p) {
  if (Due("unlink")) return -1;
  return ::unlink(p);
}

// What must stand at the path after the faulty save: the old bytes with failure reported, the new
// bytes with success, or the new bytes with failure reported all the same.
enum class After { Old, New, NewReported };

struct WriteCase {
  const char* label;
  const char* call;
  int nth;
  int error;
  After after;
  const char* always = "";
};

class WriteFaultTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    fault = Fault{GetParam().call, GetParam().nth, GetParam().error, GetParam().always, 0};
  }
  // Runs even when an ASSERT ends the test early, so the faults cannot reach into the next test.
  void TearDown() override { savefile::ResetCalls(); }
  void InstallFaults() {
    savefile::SystemCalls& c = savefile::Calls();
    c.open = FaultyOpen;
    c.write = PiecewiseWrite;
    c.fsync = FaultyFsync;
    c.close = FaultyClose;
    c.rename = FaultyRename;
    c.link = FaultyLink;
    c.unlink = FaultyUnlink;
  }
};

TEST_P(WriteFaultTest, OldFileSurvivesAndTheNextSaveSucceeds) {
  TempFolder folder;
  std::string path = folder.File("Save.xml");
  std::string oldBytes = kDoc;
  // That makes 3111 bytes, which PiecewiseWrite takes in 49 calls: 48 of 64 bytes and a last one
  // of 39.
  std::string newBytes = kDoc + std::string(3000, ' ');  // several pieces to write
  // Written with the real calls, before InstallFaults, so that nth counts only the calls of the
  // save under test.
  ASSERT_TRUE(savefile::WriteAtomically(path, oldBytes, {}, nullptr));

  InstallFaults();
  std::string error;
  bool ok = savefile::WriteAtomically(path, newBytes, {}, &error);
  savefile::ResetCalls();

  switch (GetParam().after) {
    case After::Old:
      EXPECT_FALSE(ok);
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(ReadFile(path), oldBytes);
      // The backup may or may not have been made before the fault struck, so both listings are
      // right, but a backup that exists must hold the old bytes. A leftover temporary fails the
      // case.
      for (const std::string& name : savetest::List(folder.path)) {
        EXPECT_TRUE(name == "Save.xml" || name == "Save.xml.bak") << name << " was left behind";
        if (name == "Save.xml.bak") {
          EXPECT_EQ(ReadFile(path + ".bak"), oldBytes);
        }
      }
      break;
    case After::New:
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(ReadFile(path), newBytes);
      EXPECT_EQ(ReadFile(path + ".bak"), oldBytes);
      break;
    case After::NewReported:
      EXPECT_FALSE(ok);
      // The new file is already in place when syncing the folder fails, so the bytes are new, yet
      // the caller still has to hear of it.
      EXPECT_NE(error.find("folder"), std::string::npos) << error;
      EXPECT_EQ(ReadFile(path), newBytes);
      break;
  }
  // Guards the table of cases: if the save came to make fewer of these calls, the fault would
  // never strike and the case would prove nothing.
  EXPECT_EQ(fault.count >= fault.nth, true) << "the fault was never reached";

  // The retry at the next save point goes through.
  ASSERT_TRUE(savefile::WriteAtomically(path, newBytes + "\n", {}, &error)) << error;
  EXPECT_EQ(ReadFile(path), newBytes + "\n");
  EXPECT_EQ(savetest::List(folder.path), (std::vector<std::string>{"Save.xml", "Save.xml.bak"}));
}

// The numbers depend on the order of calls within one save. The first unlink and rename concern
// the temporary and the backup, the second ones the backup's temporary and the final name; the
// first fsync is the file's, the second the folder's. Write 50 is the first after the 49 that hold
// the new bytes, so with link always refused it falls in the copying of the backup.
INSTANTIATE_TEST_SUITE_P(
    Calls, WriteFaultTest,
    ::testing::Values(WriteCase{"TemporaryNotCreated", "open", 1, EACCES, After::Old},
                      WriteCase{"DiskFullMidWrite", "write", 4, ENOSPC, After::Old},
                      WriteCase{"WriteMakesNoProgress", "write", 2, 0, After::Old},
                      WriteCase{"FileSyncFails", "fsync", 1, EIO, After::Old},
                      WriteCase{"CloseReportsLateError", "close", 1, EIO, After::Old},
                      WriteCase{"StaleTemporaryStays", "unlink", 1, EACCES, After::Old},
                      WriteCase{"StaleBackupTemporaryStays", "unlink", 2, EACCES, After::Old},
                      WriteCase{"BackupRenameFails", "rename", 1, EIO, After::Old},
                      WriteCase{"FinalRenameFails", "rename", 2, EXDEV, After::Old},
                      WriteCase{"NoHardLinksSoBackupIsCopied", "link", 1, EPERM, After::New},
                      WriteCase{"NoHardLinksAndCopyFails", "write", 50, ENOSPC, After::Old, "link"},
                      WriteCase{"FolderSyncFails", "fsync", 2, EIO, After::NewReported}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WriteAtomically, BackupHoldsThePreviousFile) {
  TempFolder folder;
  std::string path = folder.File("Save.xml");
  ASSERT_TRUE(savefile::WriteAtomically(path, "one", {}, nullptr));
  // The first save had no earlier file to keep, so there is no backup yet.
  EXPECT_FALSE(savetest::Exists(path + ".bak"));
  ASSERT_TRUE(savefile::WriteAtomically(path, "two", {}, nullptr));
  ASSERT_TRUE(savefile::WriteAtomically(path, "three", {true, false}, nullptr));
  EXPECT_EQ(ReadFile(path), "three");
  EXPECT_EQ(ReadFile(path + ".bak"), "two");
  // A file written without a backup leaves the old backup alone.
  ASSERT_TRUE(savefile::WriteAtomically(path, "four", {false, true}, nullptr));
  EXPECT_EQ(ReadFile(path + ".bak"), "two");
}

}  // namespace

namespace {

// Whatever stands at a temporary file's name (a link out of the folder, a link to nothing, a
// stale file) is replaced, never followed: the file a link names keeps its bytes, and a link to
// nothing makes no file.
TEST(WriteAtomically, NeverFollowsWhatStandsAtTheTemporaryName) {
  struct Case {
    const char* label;
    const char* name;  // the temporary that is planted
    bool noHardLinks;  // the backup is copied, through the backup's own temporary
  };
  const Case cases[] = {
      {"link to a file", "Save.xml.tmp", false},
      {"link to nothing", "Save.xml.tmp", false},
      {"backup's link to a file, copied", "Save.xml.bak.tmp", true},
      {"backup's link to nothing, copied", "Save.xml.bak.tmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder, outside;
    std::string path = folder.File("Save.xml");
    ASSERT_TRUE(savefile::WriteAtomically(path, "old", {}, nullptr));
    std::string target = outside.File("precious");
    // The label decides whether the target exists, so a case for a dangling link must have
    // "nothing" in its label.
    bool toNothing = std::string(c.label).find("nothing") != std::string::npos;
    if (!toNothing) WriteFile(target, "precious bytes");
    // Planted after the first save, so that it is the second save that meets the link.
    ASSERT_EQ(symlink(target.c_str(), folder.File(c.name).c_str()), 0);
    // Refusing the hard link with EPERM drives the save to copy the backup, which is when bytes
    // are written through Save.xml.bak.tmp. The comma expression sets errno and then returns -1.
    if (c.noHardLinks)
      savefile::Calls().link = [](const char*, const char*) { return errno = EPERM, -1; };
    std::string error;
    EXPECT_TRUE(savefile::WriteAtomically(path, "new", {}, &error)) << error;
    savefile::ResetCalls();
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ReadFile(path + ".bak"), "old");
    if (toNothing)
      EXPECT_FALSE(savetest::Exists(target)) << "a file was made where the link pointed";
    else
      EXPECT_EQ(ReadFile(target), "precious bytes");
    // The planted link is gone too: its name was cleared and used for a real temporary, which was
    // then renamed away.
    EXPECT_EQ(savetest::List(folder.path), (std::vector<std::string>{"Save.xml", "Save.xml.bak"}));
  }
}

// A name that cannot be cleared (a folder stands there) fails the save instead of writing into
// or through it.
TEST(WriteAtomically, AFolderAtTheTemporaryNameFailsTheSave) {
  TempFolder folder;
  std::string path = folder.File("Save.xml");
  ASSERT_TRUE(savefile::WriteAtomically(path, "old", {}, nullptr));
  // Unlike a file or a link, a folder cannot be removed by unlink, so the name stays taken. The
  // save must stop there with the old file whole, name the obstacle in its error and leave the
  // folder standing.
  ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(savefile::WriteAtomically(path, "new", {}, &error));
  EXPECT_NE(error.find("Save.xml.tmp"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_TRUE(savetest::IsDir(path + ".tmp"));
}

}  // namespace
