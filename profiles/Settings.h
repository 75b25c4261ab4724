// SPDX-License-Identifier: GPL-3.0-or-later
// The installation's settings, kept apart from the players' Save.xml: "settings.ini" in
// $XDG_CONFIG_HOME/morpa, lines "key=value" ("#" and ";" start comments, "[section]" lines are
// allowed). The game reads the keys it knows and keeps every other line as it found it, damaged
// or not, so that a change of one key loses nothing a person or a later version wrote there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SettingsFile {
 public:
  // $XDG_CONFIG_HOME/morpa/settings.ini.
  static std::string DefaultPath();

  // Reads the file. One that does not exist is empty without a problem; one that cannot be read
  // (a folder, no permission, far too large) is empty with problem() saying why. Lines that are
  // not "key=value" or not UTF-8 are kept, and each is named in Faults().
  static SettingsFile Read(const std::string& path);

  // The value of the first line of the key (before any section), spaces around it trimmed.
  std::optional<std::string> Get(std::string_view key) const;
  // Changes that line's value, or adds the line before the first section.
  void Set(std::string_view key, std::string_view value);
  // The file's text as Write puts it.
  std::string Text() const;
  // Writes the text atomically (a temporary in the same folder, synced and renamed over the file)
  // after making the folder; false with the reason in *error, the old file then untouched.
  bool Write(std::string* error) const;

  const std::string& Path() const { return path; }
  const std::string& Problem() const { return problem; }
  // "settings.ini:LINE: what is wrong" for each line the reader could not take.
  const std::vector<std::string>& Faults() const { return faults; }

 private:
  // The line index of the key's first line before any section, or -1.
  int Find(std::string_view key) const;

  std::string path;
  std::vector<std::string> lines;
  bool finalNewline = true;
  std::string problem;
  std::vector<std::string> faults;
};
