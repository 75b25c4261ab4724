// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "profiles/Settings.h"

namespace {

// Drives SettingsFile over real files: a test writes raw bytes, reads them into a SettingsFile,
// sets a key, and compares either Text() or the bytes on disk. The fixture gives every test its
// own path in a folder that does not exist until the test or SettingsFile makes it. Together the
// tests hold that a change touches the line of its own key and that a failed write comes with a
// reason.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs apart; a leftover folder of the same
    // name is removed below.
    folder = std::filesystem::temp_directory_path() /
             ("morpa-settings-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    // The path is named but not made, since the first test needs its parent folder to be missing.
    path = (folder / "morpa/settings.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void Write(const std::string& text) {
    std::filesystem::create_directories(folder / "morpa");
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder;
  std::string path;
};

TEST_F(SettingsTest, AMissingFileIsEmptyAndTheFirstWriteMakesItsFolder) {
  SettingsFile file = SettingsFile::Read(path);
  EXPECT_EQ(file.Problem(), "");
  EXPECT_FALSE(file.Get("language"));
  file.Set("language", "ru");
  std::string error;
  ASSERT_TRUE(file.Write(&error)) << error;
  EXPECT_EQ(Read(), "language=ru\n");
  EXPECT_EQ(SettingsFile::Read(path).Get("language"), "ru");
  // Written in place of the file in one step: no temporary or backup stays beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "morpa"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SettingsTest, AChangeOfOneKeyKeepsEveryOtherLineAsItWas) {
  const std::string before =
      "# written by hand\n"
      "volume = 3\n"
      "  language =  en  \r\n"
      "this line is damaged\n"
      "=no key\n"
      "\xFF\xFE bytes\n"
      "[later]\n"
      "language=de\n"
      "colour=blue";
  Write(before);
  SettingsFile file = SettingsFile::Read(path);
  EXPECT_EQ(file.Get("language"), "en");
  EXPECT_EQ(file.Get("volume"), "3");
  EXPECT_FALSE(file.Get("colour"));  // in a section: not the game's
  // The numbers count from 1 over every line, comments included: the damaged line comes after the
  // comment, volume and language, so it is 4.
  EXPECT_EQ(file.Faults(),
            (std::vector<std::string>{
                "settings.ini:4: not \"key=value\"; the line is kept as it is",
                "settings.ini:5: a value without a key; the line is kept as it is",
                "settings.ini:6: bytes that are not UTF-8; the line is kept as it is",
            }));
  // Untouched, the text writes back byte for byte.
  EXPECT_EQ(file.Text(), before);
  file.Set("language", "ru");
  ASSERT_TRUE(file.Write(nullptr));
  std::string after = before;
  // The 19 characters are the whole line with its spaces and carriage return, but not the "\n".
  // The later language=de belongs to a section and stays.
  after.replace(after.find("  language =  en  \r"), 19, "language=ru");
  EXPECT_EQ(Read(), after);
}

TEST_F(SettingsTest, ANewKeyGoesBeforeTheFirstSection) {
  Write("; comment\n[other]\nlanguage=en\n");
  SettingsFile file = SettingsFile::Read(path);
  EXPECT_FALSE(file.Get("language"));
  // The language inside [other] is not the game's, so this adds a line above the section header
  // instead of changing that one.
  file.Set("language", "auto");
  EXPECT_EQ(file.Text(), "; comment\nlanguage=auto\n[other]\nlanguage=en\n");
  // A file without a final line end gets one when a line is added after its last.
  Write("volume=3");
  file = SettingsFile::Read(path);
  file.Set("language", "ru");
  EXPECT_EQ(file.Text(), "volume=3\nlanguage=ru\n");
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsEmptyWithItsReasonAndIsNotReplaced) {
  std::filesystem::create_directories(path);  // a folder where the file should be
  SettingsFile file = SettingsFile::Read(path);
  EXPECT_NE(file.Problem(), "");
  EXPECT_FALSE(file.Get("language"));
  // Set works in memory even after a failed read; it is Write that has to fail and leave the
  // folder standing.
  file.Set("language", "ru");
  std::string error;
  EXPECT_FALSE(file.Write(&error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // A folder that cannot be made: the write fails with its reason, nothing is left behind.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "morpa") << "a file where the folder should be";
  SettingsFile blocked = SettingsFile::Read(path);
  blocked.Set("language", "en");
  // The text of the first failure is still in error; left there, the last check would pass even if
  // the second Write gave no reason.
  error.clear();
  EXPECT_FALSE(blocked.Write(&error));
  EXPECT_NE(error, "");
}

}  // namespace
