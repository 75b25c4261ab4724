// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game speaks: chosen at start from the command line, the installation's
// settings.ini and the desktop's locale; changed from the options screen, which stores the
// choice and switches every picture and word at once. The words the game draws itself come from
// the game folder's "lang/CODE.txt", English filling any gap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/StringTable.h"

class HGE;

class GameLanguage {
 public:
  // Before any picture is loaded: picks this run's language and tells the engine, logging what
  // chose it and anything wrong with settings.ini. False (the reason in *problem) when the
  // command line asks for a language the game folder has no table of.
  static bool Start(HGE* hge, std::string* problem);

  // The state as Start left it: the languages, the stored choice and the words of the engine's
  // language.
  explicit GameLanguage(HGE* hge);

  // English first, then every language the game folder holds.
  const std::vector<std::string>& Available() const { return available; }
  // What the player chose: "auto" or a language's code.
  const std::string& Choice() const { return choice; }
  // The language in effect.
  std::string Code() const;
  // Stores the choice in settings.ini and plays in the language it gives from now on: the
  // pictures loaded already are drawn again in it and the words read from its table. A choice
  // that cannot be stored (a settings folder not writable) is logged and applies all the same.
  void Choose(const std::string& choice);

  // The word of id in the current language, else in English, "{1}".. filled with values.
  std::string Word(std::string_view id, const std::vector<std::string>& values = {}) const;
  // A language's name in its own words ("Русский"), as its table gives it; the code without one.
  std::string NameOf(const std::string& code) const;

 private:
  void LoadWords();

  HGE* hge;
  std::vector<std::string> available;
  std::string choice;
  StringTable words, english;
};
