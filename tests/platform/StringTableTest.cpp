// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/StringTable.h"

// Feeds short tables to StringTable::Parse and checks what lookups give back. A line with a fault
// is left out and reported under the given name and its line number, while the lines after it are
// still read. Get tries its own table, then the optional second one, then returns the id itself,
// whereas Find gives null for an absent id.
TEST(StringTable, ReadsTextsAndSkipsFaultyLinesNamingThem) {
  std::vector<std::string> errors;
  StringTable t = StringTable::Parse(
      "\xEF\xBB\xBF# a comment\n"
      "menu.play = Играть\n"
      "  box.text=Two\\nlines, a \\\\ and a \\t kept\r\n"
      "\n"
      "no equals sign\n"
      " = no id\n"
      "menu.play = again\n"
      "bad = \xC3\x28\n"
      "empty =\n"
      "sum = a = b\n",
      "ru.txt", &errors);
  EXPECT_EQ(t.Get("menu.play"), "Играть");
  EXPECT_EQ(t.Get("box.text"), "Two\nlines, a \\ and a \\t kept");
  EXPECT_EQ(t.Get("empty"), "");
  EXPECT_EQ(t.Get("sum"), "a = b");
  EXPECT_EQ(t.Find("bad"), nullptr);
  // The four are menu.play, box.text, empty and sum; the second menu.play is reported and the
  // first text stays.
  EXPECT_EQ(t.Entries().size(), 4u);
  EXPECT_EQ(errors,
            (std::vector<std::string>{"ru.txt:5: missing '='", "ru.txt:6: empty id",
                                      "ru.txt:7: 'menu.play' given twice", "ru.txt:8: not UTF-8"}));
}

TEST(StringTable, AMissingWordFallsBackToTheDefaultLanguageThenToItsId) {
  StringTable ru = StringTable::Parse("a = А\n", "ru");
  StringTable en = StringTable::Parse("a = A\nb = B\n", "en");
  EXPECT_EQ(ru.Get("a", &en), "А");
  EXPECT_EQ(ru.Get("b", &en), "B");
  EXPECT_EQ(ru.Get("c", &en), "c");
}

TEST(StringTable, AFileThatCannotBeReadGivesNothingAndSaysWhy) {
  std::vector<std::string> errors;
  EXPECT_FALSE(StringTable::Load("/nonexistent/ru.txt", &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/ru.txt"), std::string::npos);
}
