// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the game's data: which place wins, what a player is told when none holds it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Files.h"

// The open-failure library is preloaded ahead of the sanitizer's runtime, which would otherwise
// refuse to start behind it.
extern "C" const char* __asan_default_options() {
  // AddressSanitizer's runtime finds this hook by its name, hence the C linkage, and reads the
  // options from it as it starts, before main.
  return "verify_asan_link_order=0";
}

namespace {

namespace fs = std::filesystem;

// A scratch folder under /tmp that lives as long as the object. Data and Empty create sub-folders
// and answer their paths without a slash at the end. The / operator only joins a name and creates
// nothing, so it also spells expected results and places that do not exist.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/morpa-data-XXXXXX";
    char* made = mkdtemp(pattern);
    // mkdtemp answers null on failure, and a std::string must not be built from null.
    path_ = made ? made : "/tmp/morpa-data-failed";
  }
  ~Folder() {
    std::error_code ec;
    // Owner rights are added first because a folder without them could not be emptied. Both calls
    // report through ec, as an exception leaving a destructor would end the program.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // A sub-folder that holds the game data.
  std::string Data(const std::string& name) const {
    std::string folder = path_ + "/" + name;
    fs::create_directories(folder + "/res/xml_data");
    // The temporary stream closes at the end of the statement, so the catalogue is written out
    // before the path is returned.
    std::ofstream(folder + "/" + files::DataMarker()) << "<Planets/>\n";
    return folder;
  }
  std::string Empty(const std::string& name) const {
    fs::create_directories(path_ + "/" + name);
    return path_ + "/" + name;
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(DataFolder, TheCommandLineComesFirstAndIsTheOnlyPlaceTriedWhenGiven) {
  Folder f;
  // All four places hold data, so the result shows which one takes precedence and not merely which
  // one is usable.
  files::DataPlaces places{f.Data("cli"), f.Data("env"), f.Data("exe"), {f.Data("installed")}};
  files::DataSearch found = files::FindData(places);
  EXPECT_EQ(found.folder, f / "cli/");
  EXPECT_EQ(found.source, files::DataSource::CommandLine);

  // A wrong folder on the command line is not quietly replaced by another data folder.
  places.commandLine = f.Empty("wrong");
  files::DataSearch wrong = files::FindData(places);
  EXPECT_FALSE(wrong.Found());
  ASSERT_EQ(wrong.tried.size(), 1u);
  EXPECT_NE(wrong.tried[0].find(f / "wrong/"), std::string::npos);
  EXPECT_NE(wrong.tried[0].find("res/xml_data/planets.xml is missing"), std::string::npos);
}

TEST(DataFolder, ThenTheEnvironmentThenTheExecutablesFolderThenTheInstalledOnes) {
  Folder f;
  // The empty first field means no folder was given on the command line, and the search goes on to
  // the next place.
  files::DataPlaces places{"", f.Data("env"), f.Data("exe"), {f.Data("beside"), f.Data("prefix")}};
  EXPECT_EQ(files::FindData(places).source, files::DataSource::Environment);
  EXPECT_EQ(files::FindData(places).folder, f / "env/");

  places.environment.clear();
  EXPECT_EQ(files::FindData(places).source, files::DataSource::ExecutableFolder);
  EXPECT_EQ(files::FindData(places).folder, f / "exe/");

  // An executable installed into a games folder has no data beside it.
  places.executable = f.Empty("games");
  files::DataSearch installed = files::FindData(places);
  EXPECT_EQ(installed.source, files::DataSource::Installed);
  EXPECT_EQ(installed.folder, f / "beside/");

  // Nothing creates "moved-away", so this shows that a missing installed folder does not end the
  // search: the second one is still reached.
  places.installed[0] = f / "moved-away";
  EXPECT_EQ(files::FindData(places).folder, f / "prefix/");
}

TEST(DataFolder, NothingFoundNamesEveryFolderTriedOnceWithItsReason) {
  Folder f;
  std::ofstream(f / "a-file") << "not a folder";
  // The installed folder spelled two ways, as "games/../share/..." and plainly.
  f.Empty("share/games/morpa");
  // Five folders are given but four lines are expected, in the order of the search: the two
  // spellings of share/games/morpa count as one. The others each fail in their own way: no
  // catalogue, no folder, and a file where a folder should be.
  files::DataPlaces places{
      "",
      "",
      f.Empty("games"),
      {f / "games/../share/games/morpa", f / "share/games/morpa", f / "nowhere", f / "a-file"}};
  files::DataSearch search = files::FindData(places);
  ASSERT_FALSE(search.Found());
  EXPECT_EQ(search.source, files::DataSource::None);
  ASSERT_EQ(search.tried.size(), 4u);
  EXPECT_EQ(search.tried[0], f / "games/ (res/xml_data/planets.xml is missing)");
  EXPECT_EQ(search.tried[1], f / "share/games/morpa/ (res/xml_data/planets.xml is missing)");
  EXPECT_EQ(search.tried[2], f / "nowhere/ (no such folder)");
  EXPECT_EQ(search.tried[3], f / "a-file/ (not a folder)");

  std::string problem = search.Problem();
  for (const std::string& tried : search.tried)
    EXPECT_NE(problem.find(tried), std::string::npos) << problem;
  EXPECT_NE(problem.find("--data"), std::string::npos);
  EXPECT_NE(problem.find("MORPA_DATA"), std::string::npos);
}

// Root passes every permission check, so the preloaded open-failure library refuses the
// catalogue too, as the system does to anyone else once its permissions are gone.
TEST(DataFolder, AnUnreadableCatalogueIsNotData) {
  Folder f;
  std::string data = f.Data("locked");
  std::string catalogue = data + "/" + files::DataMarker();
  chmod(catalogue.c_str(), 0);
  setenv("MORPA_FAIL_OPEN", catalogue.c_str(), 1);
  setenv("MORPA_FAIL_OPEN_ERRNO", std::to_string(EACCES).c_str(), 1);
  EXPECT_EQ(files::WhyNotData(data), "res/xml_data/planets.xml cannot be read")
      << "run by ctest, which preloads the open-failure library (LD_PRELOAD)";
  // The environment belongs to the whole process, so a path left here would go on being refused
  // after this test. With the variable gone and the mode restored the same folder counts as data
  // again, which shows that access alone was the reason.
  unsetenv("MORPA_FAIL_OPEN");
  chmod(catalogue.c_str(), 0644);
  EXPECT_EQ(files::WhyNotData(data), "");
}

TEST(DataFolder, ARelativeFolderIsTakenFromTheWorkingFolder) {
  Folder f;
  f.Data("here");
  std::error_code ec;
  fs::path before = fs::current_path();
  fs::current_path(f / "");
  files::DataSearch search = files::FindData({"", "here", "", {}});
  // The working folder is shared by the whole process and f's destructor removes this one, so the
  // old one is put back before anything is checked.
  fs::current_path(before, ec);
  EXPECT_EQ(search.folder, f / "here/");
}

TEST(DataFolder, TheProcesssPlacesReadTheEnvironmentAndTheInstallation) {
  setenv("MORPA_DATA", "/somewhere/data", 1);
  files::DataPlaces places = files::DefaultDataPlaces("/given");
  // places already holds its own text, so the variable can go now; the last check needs it unset
  // to see an empty environment.
  unsetenv("MORPA_DATA");
  EXPECT_EQ(places.commandLine, "/given");
  EXPECT_EQ(places.environment, "/somewhere/data");
  EXPECT_FALSE(places.executable.empty());
  ASSERT_EQ(places.installed.size(), 2u);
  // Seen from the executable's folder first, then the full path of the configured prefix.
  EXPECT_EQ(places.installed[0].rfind(places.executable, 0), 0u) << places.installed[0];
  EXPECT_EQ(places.installed[1].front(), '/');
  EXPECT_TRUE(files::DefaultDataPlaces("").environment.empty());
}

}  // namespace

namespace {

TEST(DataFolder, WhatStandsInPlaceOfTheCatalogueOrARequiredFileIsNamed) {
  Folder f;
  std::string data = f.Data("game");
  std::string marker = data + "/" + files::DataMarker();
  // Five names are enough to reach the shortened message: three are spelled out and the other two
  // only counted.
  const std::vector<std::string> required = {"a.res", "b.res", "c.res", "d.res", "e.res"};
  EXPECT_EQ(files::WhyNotData(data, required), "a.res, b.res, c.res and 2 other files are missing");
  // Empty files will do, as presence and kind are what is judged here; d.res is made too, which
  // leaves b.res and e.res for the message that names two.
  for (const char* name : {"a.res", "c.res", "d.res"}) std::ofstream(data + "/" + name);
  EXPECT_EQ(files::WhyNotData(data, required), "b.res and e.res are missing");
  std::ofstream(data + "/b.res");
  fs::create_directory(data + "/e.res");
  EXPECT_EQ(files::WhyNotData(data, required), "e.res is a folder");
  fs::remove(data + "/e.res");
  // Opening a FIFO for reading normally waits for a writer, so a check that simply opened the file
  // would hang here.
  ASSERT_EQ(mkfifo((data + "/e.res").c_str(), 0644), 0);
  EXPECT_EQ(files::WhyNotData(data, required), "e.res is not a regular file");
  fs::remove(data + "/e.res");
  std::ofstream(data + "/e.res");
  EXPECT_EQ(files::WhyNotData(data, required), "");

  fs::remove(marker);
  ASSERT_EQ(mkfifo(marker.c_str(), 0644), 0);
  EXPECT_EQ(files::WhyNotData(data, required), "res/xml_data/planets.xml is not a regular file");
  fs::remove(marker);
  // The link is judged by its target: /dev/null opens and reads without error, yet it is a device.
  fs::create_symlink("/dev/null", marker);
  EXPECT_EQ(files::WhyNotData(data), "res/xml_data/planets.xml is not a regular file");
  // This removes the link itself and leaves /dev/null alone.
  fs::remove(marker);
  EXPECT_EQ(files::WhyNotData(data), "res/xml_data/planets.xml is missing");
}

// Whole-file reads: what is not a regular file is refused without being waited on, and a file
// larger than its bound is refused from its size alone (the file here is sparse).
TEST(Files, ReadAllRefusesWhatIsNoRegularFileAndWhatIsTooLargeSayingWhy) {
  Folder f;
  std::string why;
  ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0644), 0);
  EXPECT_FALSE(files::ReadAll(f / "fifo", files::kMaxTextFile, &why));
  EXPECT_EQ(why, f / "fifo is not a regular file");
  // /dev/zero has no end, so reading until the end of the file would never finish.
  EXPECT_FALSE(files::ReadAll("/dev/zero", files::kMaxTextFile, &why));
  EXPECT_EQ(why, "/dev/zero is not a regular file");
  EXPECT_FALSE(files::ReadAll(f.Empty("folder"), files::kMaxTextFile, &why));
  EXPECT_EQ(why, f / "folder is a folder");
  EXPECT_FALSE(files::ReadAll(f / "nothing", files::kMaxTextFile, &why));
  EXPECT_EQ(why, f / "nothing is missing");

  std::ofstream(f / "huge");
  // The 64-bit type matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
  fs::resize_file(f / "huge", uint64_t{2} << 30);
  EXPECT_FALSE(files::ReadAll(f / "huge", files::kMaxTextFile, &why));
  EXPECT_EQ(why, f / "huge is 2.0 GiB, far larger than the game's own files of its kind (16.0 MiB "
                     "at most)");
  // The bound is inclusive: a file of exactly kMaxTextFile bytes is still read, and read whole.
  fs::resize_file(f / "huge", files::kMaxTextFile);
  std::optional<std::string> whole = files::ReadAll(f / "huge", files::kMaxTextFile, &why);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), files::kMaxTextFile);
}

}  // namespace
