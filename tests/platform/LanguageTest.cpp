// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/Language.h"

namespace {

using Env = std::map<std::string, std::string>;

// Stands in for getenv with a map, so the tests don't depend on the real environment. The function
// returned refers to the map and does not copy it: env must outlive it. A temporary map passed
// within a single call, as below, lives just long enough.
language::Getenv From(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    // Null means not set, as with getenv, while a variable set to nothing gives "". The cases need
    // both, since an empty LC_ALL is passed over like a missing one.
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

const std::vector<std::string> kHave = {"en", "ru"};

TEST(Language, TheDesktopsLocaleChoosesTheFirstLanguageTheGameHas) {
  struct Case {
    Env env;
    const char* expected;
  };
  // A locale is cut down to its language and compared without case: "ru_UA.KOI8-U@euro" gives
  // "ru". What matches no language the game has ends at English.
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "ru"}}, "ru"},
      {{{"LANG", "ru_UA"}}, "ru"},
      {{{"LANG", "ru_UA.KOI8-U@euro"}}, "ru"},
      {{{"LANG", "RU_ru"}}, "ru"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", ""}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LANG", "garbage!"}}, "en"},
      {{{"LANG", "en_GB.UTF-8"}}, "en"},
      // LANGUAGE is a list: the first entry the game has wins, an entry it lacks is passed over.
      {{{"LANGUAGE", "ru"}}, "ru"},
      {{{"LANGUAGE", "de:ru"}, {"LANG", "en_US.UTF-8"}}, "ru"},
      {{{"LANGUAGE", "de_DE:fr::ru_RU:en"}}, "ru"},
      {{{"LANGUAGE", "en:ru"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANGUAGE", ":"}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
      // Of LC_ALL, LC_MESSAGES and LANG the first that is set is the messages locale, alone.
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru"},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
      {{{"LC_ALL", "de_DE"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "C"}}, "ru"},
      {{{"LC_MESSAGES", "POSIX"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "ru"}}, "ru"},
      {{{"LANGUAGE", "ru"}, {"LC_ALL", "C"}}, "ru"},
  };
  for (const Case& c : cases) {
    std::string text;
    // The map sorts by name, so the trace may show the variables in another order than the case
    // lists them.
    for (const auto& [name, value] : c.env) text += name + "=" + value + " ";
    SCOPED_TRACE(text);
    EXPECT_EQ(language::FromEnvironment(From(c.env), kHave), c.expected);
  }
  // A game with English alone speaks it whatever the desktop asks for.
  EXPECT_EQ(language::FromEnvironment(From({{"LANG", "ru_RU.UTF-8"}}), {"en"}), "en");
}

// The arguments go from strongest to weakest: command line, setting, environment. Empty and "auto"
// both mean no choice, and the next one decides.
TEST(Language, TheCommandLineThenTheSettingThenTheLocaleDecide) {
  Env russian = {{"LANG", "ru_RU.UTF-8"}};
  EXPECT_EQ(language::Choose("", "", From(russian), kHave), "ru");
  EXPECT_EQ(language::Choose("", "auto", From(russian), kHave), "ru");
  EXPECT_EQ(language::Choose("", "en", From(russian), kHave), "en");
  EXPECT_EQ(language::Choose("en", "ru", From(russian), kHave), "en");
  EXPECT_EQ(language::Choose("ru", "en", From({}), kHave), "ru");
  // "auto" on the command line gives way to the setting, not straight to the locale, so this is
  // "en" although the locale is Russian.
  EXPECT_EQ(language::Choose("auto", "en", From(russian), kHave), "en");
  // A setting the game does not have (a table removed since) leaves it to the locale.
  EXPECT_EQ(language::Choose("", "de", From(russian), kHave), "ru");
}

TEST(Language, AGameFolderHasEnglishAndItsTables) {
  // The process id keeps test runs at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morpa-language-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "lang/xx.txt");  // a folder, not a table
  for (const char* name : {"ru.txt", "en.txt", "de.txt", "README", "toolong.txt", "Fr.txt"})
    std::ofstream(folder / "lang" / name) << "a = b\n";
  // English comes first and once, with or without en.txt; the others follow in alphabetical order.
  // README, toolong.txt and Fr.txt are not taken as language codes.
  EXPECT_EQ(language::InGameFolder(folder.string()), (std::vector<std::string>{"en", "de", "ru"}));
  std::filesystem::remove_all(folder);
  // A missing folder is no error: English needs no table.
  EXPECT_EQ(language::InGameFolder(folder.string()), (std::vector<std::string>{"en"}));
}

TEST(Language, WordsAreFilledInWhereverTheTableWantsThem) {
  EXPECT_EQ(language::FillIn("Level {1}", {"3"}), "Level 3");
  // The number picks the word, not the order of the places, so a translation can turn the sentence
  // around.
  EXPECT_EQ(language::FillIn("{2} из {1}", {"10", "4"}), "4 из 10");
  EXPECT_EQ(language::FillIn("+{1} points   Total {2}", {"50", "1200"}), "+50 points   Total 1200");
  // With one word given, {3} has nothing to stand for it; it stays as written, as do braces that
  // hold no number or never close.
  EXPECT_EQ(language::FillIn("{3} {} {x} {1", {"a"}), "{3} {} {x} {1");
  EXPECT_EQ(language::FillIn("{1}{1}", {"ab"}), "abab");
}

}  // namespace
