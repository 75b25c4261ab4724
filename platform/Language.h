// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the game speaks: the languages a game folder holds (a table "lang/CODE.txt"
// each), the one the desktop's locale asks for, and the words filled into a table's texts. No
// engine: the choice is a rule of strings, tested as such.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace language {

// The game's own language: every picture exists in it, and a word missing in another language's
// table is taken from it.
constexpr const char* kDefault = "en";
// The setting that leaves the choice to the desktop's locale.
constexpr const char* kAutomatic = "auto";

// Two or three lower-case ASCII letters, as the tables are named.
bool IsCode(std::string_view code);

// The language of a locale name: "ru_RU.UTF-8", "ru_UA", "ru@euro" and "ru" are "ru"; "C" and
// "POSIX" (with or without a codeset) are English; "" when the name says nothing usable.
std::string CodeOfLocale(std::string_view locale);

// What the desktop asks for, among the languages the game has (English is always had): each
// entry of LANGUAGE's colon list in turn, then the messages locale (LC_ALL, else LC_MESSAGES,
// else LANG, the first that is set and not empty), else English. getenv answers null for an
// unset variable.
using Getenv = std::function<const char*(const char*)>;
std::string FromEnvironment(const Getenv& getenv, const std::vector<std::string>& available);

// The languages of a game folder: English first, then the codes of its "lang/CODE.txt" tables in
// alphabetical order.
std::vector<std::string> InGameFolder(const std::string& folder);

// The language for this run: the command line's code when one is given, else the stored setting
// when the game has it, else the desktop's choice. commandLine and setting may be "" or "auto".
std::string Choose(const std::string& commandLine, const std::string& setting, const Getenv& getenv,
                   const std::vector<std::string>& available);

// The text with "{1}", "{2}", ... replaced by values (a translator may put them in any order);
// a number without a value and any other brace stay as written.
std::string FillIn(std::string_view text, const std::vector<std::string>& values);

}  // namespace language
