// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Language.h"

#include <algorithm>
#include <filesystem>

namespace language {

namespace {

// Decides which language the game speaks and fills values into its texts. The choice goes from the
// command line to the setting and then to the environment, and takes a language only if it is
// available. Availability comes from the file names in the game's lang folder, with the default
// language counting as present even without a file. Locale names are reduced to bare lower-case
// codes before they are compared.
bool Has(const std::vector<std::string>& available, const std::string& code) {
  return code == kDefault || std::find(available.begin(), available.end(), code) != available.end();
}

}  // namespace

bool IsCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string CodeOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return kDefault;
  std::string code(name.substr(0, name.find('_')));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return IsCode(code) ? code : std::string();
}

std::string FromEnvironment(const Getenv& getenv, const std::vector<std::string>& available) {
  auto value = [&](const char* name) -> std::string_view {
    const char* v = getenv(name);
    return v ? std::string_view(v) : std::string_view();
  };
  std::string_view list = value("LANGUAGE");
  // The first available entry wins: "fr:ru" gives ru when there is no French. Empty or malformed
  // entries are passed over.
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string code = CodeOfLocale(list.substr(0, colon));
    if (!code.empty() && Has(available, code)) return code;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  // The messages locale is one variable, the first one set: LC_ALL=de_DE over LANG=ru_RU asks
  // for German, which the game has not, so it speaks English rather than Russian.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string_view locale = value(name);
    if (locale.empty()) continue;
    std::string code = CodeOfLocale(locale);
    return Has(available, code) ? code : kDefault;
  }
  return kDefault;
}

std::vector<std::string> InGameFolder(const std::string& folder) {
  std::vector<std::string> codes;
  std::error_code error;
  // Without a lang folder the error code is set and the loop does not run, leaving the default
  // alone in the list.
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(folder) / "lang",
           std::filesystem::directory_options::skip_permission_denied, error)) {
    std::filesystem::path name = entry.path().filename();
    std::error_code fileError;
    if (name.extension() != ".txt" || !entry.is_regular_file(fileError)) continue;
    std::string code = name.stem().string();
    // "de.txt" counts and "readme.txt" does not. The default is left out because it is put in
    // front after sorting, and would otherwise appear twice.
    if (IsCode(code) && code != kDefault) codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  codes.insert(codes.begin(), kDefault);
  return codes;
}

std::string Choose(const std::string& commandLine, const std::string& setting, const Getenv& getenv,
                   const std::vector<std::string>& available) {
  for (const std::string& wanted : {commandLine, setting})
    if (!wanted.empty() && wanted != kAutomatic && Has(available, wanted)) return wanted;
  return FromEnvironment(getenv, available);
}

std::string FillIn(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    // Allows one or two digits, so the conversion cannot overflow; "{}" and "{100}" stay as text,
    // as does a number with no value.
    if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      std::string_view digits = text.substr(i + 1, close - i - 1);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        size_t n = std::stoul(std::string(digits));
        if (n >= 1 && n <= values.size()) {
          out += values[n - 1];
          // Continues after the brace, so braces inside an inserted value are not filled in again.
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace language
