// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GameLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "core/Shell.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/hge.h"
#include "profiles/Settings.h"

namespace {

// Settles the language in three ranks, as the log line in Start names them: command line,
// settings.ini, desktop locale. The static Start must run first, because it hands the code to the
// engine, and the constructor and LoadWords then ask the engine for it instead of keeping a copy.
// Choose repeats the choice later from the player's wish, stores it, switches the engine and
// reloads the words. StoredChoice serves both start-up paths, so a bad stored value is judged the
// same way in each.
constexpr const char* kKey = "language";

// The separator goes in front of each code but the first: "en" and "de" give "en, de".
std::string Listed(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : ", ") + code;
  return text;
}

bool Has(const std::vector<std::string>& codes, const std::string& code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The stored choice, "auto" when there is none or it is not one the game can play; *fault then
// says what was wrong with it.
std::string StoredChoice(const SettingsFile& settings, const std::vector<std::string>& available,
                         std::string* fault) {
  const std::string name = "settings.ini";
  // An unreadable file is told apart from a missing key: the first sets *fault, the second is
  // simply "auto". *fault stays untouched on success, so callers must pass it in empty.
  if (!settings.Problem().empty()) {
    *fault =
        name + " cannot be read (" + settings.Problem() + "); the language is chosen automatically";
    return language::kAutomatic;
  }
  std::optional<std::string> value = settings.Get(kKey);
  if (!value || *value == language::kAutomatic) return language::kAutomatic;
  if (Has(available, *value)) return *value;
  *fault = name + ": the language \"" + *value + "\" is not one the game has (" +
           Listed(available) + "); the language is chosen automatically";
  return language::kAutomatic;
}

// Gives std::getenv's result as const char*, the signature passed to language::Choose.
const char* Getenv(const char* name) {
  return std::getenv(name);
}

std::string TablePath(const std::string& code) {
  return ExeFolder() + "lang/" + code + ".txt";
}

}  // namespace

bool GameLanguage::Start(HGE* hge, std::string* problem) {
  const std::vector<std::string> available = language::InGameFolder(ExeFolder());
  const std::string asked = hge->System_GetLaunchOptions().language;
  // An explicit "auto" is accepted like no option at all. A refusal leaves before settings are
  // read or the engine is told anything.
  if (!asked.empty() && asked != language::kAutomatic && !Has(available, asked)) {
    *problem = "--language " + asked + ": the game has no such language (it has " +
               Listed(available) + ")";
    return false;
  }
  SettingsFile settings = SettingsFile::Read(SettingsFile::DefaultPath());
  for (const std::string& line : settings.Faults()) hge->System_Log("%s", line.c_str());
  std::string fault;
  const std::string stored = StoredChoice(settings, available, &fault);
  if (!fault.empty()) hge->System_Log("%s", fault.c_str());
  const std::string code = language::Choose(asked, stored, Getenv, available);
  // Repeats the test above: with "--language auto" and a stored "de", the log names settings.ini.
  const char* by = !asked.empty() && asked != language::kAutomatic ? "the command line"
                   : stored != language::kAutomatic                ? "settings.ini"
                                                                   : "the desktop's locale";
  hge->System_Log("Language: %s, chosen by %s", code.c_str(), by);
  hge->Resource_SetLanguage(code.c_str());
  return true;
}

// The fault text is dropped, as Start logs the same one. LoadWords comes last because it needs the
// engine's language.
GameLanguage::GameLanguage(HGE* h) : hge(h), available(language::InGameFolder(ExeFolder())) {
  std::string ignored;
  choice = StoredChoice(SettingsFile::Read(SettingsFile::DefaultPath()), available, &ignored);
  LoadWords();
}

std::string GameLanguage::Code() const {
  return hge->Resource_GetLanguage();
}

void GameLanguage::Choose(const std::string& wanted) {
  // An unknown code changes nothing, neither the file nor the language in effect.
  if (wanted != language::kAutomatic && !Has(available, wanted)) return;
  choice = wanted;
  // Read afresh, so that the write starts from the file's present contents.
  SettingsFile settings = SettingsFile::Read(SettingsFile::DefaultPath());
  std::string error;
  if (!settings.Problem().empty())
    error = settings.Problem();
  else
    settings.Set(kKey, choice);
  // With an unreadable file, error is already filled and the || skips Write, so that file is not
  // overwritten.
  if (!error.empty() || !settings.Write(&error))
    hge->System_Log("The language cannot be stored in %s: %s", settings.Path().c_str(),
                    error.c_str());
  // The launch options are not passed again, so a language given at start does not outweigh this
  // choice.
  const std::string code = language::Choose("", choice, Getenv, available);
  int changed = hge->Resource_SetLanguage(code.c_str());
  hge->System_Log("Language: %s, chosen in the options (%d pictures drawn again)", code.c_str(),
                  changed);
  // Must follow Resource_SetLanguage, since LoadWords picks its table by the engine's code.
  LoadWords();
}

void GameLanguage::LoadWords() {
  // A game folder without tables (a test's) draws the words' ids.
  auto load = [this](const std::string& code) {
    std::vector<std::string> errors;
    StringTable table;
    // A missing table is passed over silently; one that exists but fails to load logs its errors
    // and also ends up empty.
    if (files::Exists(TablePath(code)))
      table = StringTable::Load(TablePath(code), &errors).value_or(StringTable());
    for (const std::string& e : errors) hge->System_Log("%s", e.c_str());
    return table;
  };
  english = load(language::kDefault);
  const std::string code = Code();
  // When the language is the default, the table just read is copied instead of being read twice.
  words = code == language::kDefault ? english : load(code);
}

std::string GameLanguage::Word(std::string_view id, const std::vector<std::string>& values) const {
  return language::FillIn(words.Get(id, &english), values);
}

// Reads the language's table from disk on each call, without touching the words in use, and drops
// load errors.
std::string GameLanguage::NameOf(const std::string& code) const {
  std::vector<std::string> ignored;
  std::optional<StringTable> table = StringTable::Load(TablePath(code), &ignored);
  const std::string* name = table ? table->Find("language.name") : nullptr;
  return name ? *name : code;
}
