// SPDX-License-Identifier: GPL-3.0-or-later
// The words of one language: a plain UTF-8 table that the art tools draw pictures from and the
// game reads for the few words it draws itself. One line per string, "id = text"; "#" starts a
// comment line; "\n" in a text breaks the line and "\\" is a backslash. A translator writes one
// such file and nothing else.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StringTable {
 public:
  // Reads a table's text. Faulty lines (no "=", an empty id, an id given twice, bytes that are
  // not UTF-8) are skipped and described in *errors as "NAME:LINE: what is wrong".
  static StringTable Parse(std::string_view text, std::string_view name,
                           std::vector<std::string>* errors = nullptr);
  // Reads the file; nothing when it cannot be read (the reason in *errors).
  static std::optional<StringTable> Load(const std::string& path,
                                         std::vector<std::string>* errors = nullptr);

  // The text of id, or null when the table lacks it.
  const std::string* Find(std::string_view id) const;
  // The text of id, else the fallback table's, else the id itself (so a missing word shows up
  // instead of vanishing).
  std::string Get(std::string_view id, const StringTable* fallback = nullptr) const;
  const std::map<std::string, std::string, std::less<>>& Entries() const { return entries; }

 private:
  std::map<std::string, std::string, std::less<>> entries;
};
