// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/Settings.h"

#include <filesystem>

#include "platform/Files.h"
#include "profiles/SaveFile.h"

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr uint64_t kMaxSettingsFile = 64 * 1024;

// The result is a view into the caller's text, so it must not outlive it. A carriage return is
// dropped at the end only, which lets a line ending in CR LF yield a clean value.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Expects a trimmed line. A blank one counts as a comment, so it is neither reported as a fault
// nor searched for a key.
bool IsComment(std::string_view line) {
  return line.empty() || line.front() == '#' || line.front() == ';';
}

bool IsSection(std::string_view line) {
  return !line.empty() && line.front() == '[';
}

}  // namespace

std::string SettingsFile::DefaultPath() {
  return files::Join(files::Join(files::ConfigHome(), "morpa"), "settings.ini");
}

SettingsFile SettingsFile::Read(const std::string& path) {
  SettingsFile file;
  file.path = path;
  std::error_code error;
  // symlink_status looks at the link itself, so a link to nothing goes on to ReadAll and does not
  // pass for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return file;
  std::string why;
  std::optional<std::string> text = files::ReadAll(path, kMaxSettingsFile, &why);
  if (!text) {
    file.problem = why;
    return file;
  }
  std::string_view rest = *text;
  // Left in place, the byte-order mark would become part of the first key and Find would miss it.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  // Taken before the loop, which uses up rest.
  file.finalNewline = rest.empty() || rest.back() == '\n';
  const std::string name = std::filesystem::path(path).filename().string();
  int number = 0;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // After a final newline rest is empty and the loop ends, so "a=1" and "b=2", each with its
    // newline, make two lines and not three.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Stored untrimmed and before it is judged, so a faulty line survives the next Write.
    file.lines.emplace_back(line);
    ++number;
    std::string_view trimmed = Trim(line);
    std::string fault;
    if (!savefile::IsValidUtf8(std::string(line)))
      fault = "bytes that are not UTF-8";
    else if (!IsComment(trimmed) && !IsSection(trimmed) && trimmed.find('=') == 0)
      fault = "a value without a key";
    else if (!IsComment(trimmed) && !IsSection(trimmed) &&
             trimmed.find('=') == std::string_view::npos)
      fault = "not \"key=value\"";
    if (!fault.empty())
      file.faults.push_back(name + ":" + std::to_string(number) + ": " + fault +
                            "; the line is kept as it is");
  }
  return file;
}

int SettingsFile::Find(std::string_view key) const {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = Trim(lines[i]);
    // A key below a section header belongs to that section, so the search ends here.
    if (IsSection(line)) return -1;
    if (IsComment(line)) continue;
    size_t eq = line.find('=');
    if (eq != std::string_view::npos && Trim(line.substr(0, eq)) == key) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const {
  int i = Find(key);
  if (i < 0) return std::nullopt;
  std::string_view line = Trim(lines[static_cast<size_t>(i)]);
  // Cuts at the first equals sign, so "a=b=c" gives "b=c" for the key a.
  return std::string(Trim(line.substr(line.find('=') + 1)));
}

void SettingsFile::Set(std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  int i = Find(key);
  if (i >= 0) {
    // The whole line is replaced, including any spacing: "  volume = 3" set to 5 becomes
    // "volume=5".
    lines[static_cast<size_t>(i)] = line;
    return;
  }
  finalNewline = true;
  auto section = lines.begin();
  while (section != lines.end() && !IsSection(Trim(*section))) ++section;
  // Placed before the first section, or at the end when there is none, because Find would not see
  // it any further down.
  lines.insert(section, line);
}

std::string SettingsFile::Text() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // Newlines go between lines, and after the last one only if finalNewline is set, so a file
    // that ended without one is not given one by Write alone.
    if (i + 1 < lines.size() || finalNewline) text += '\n';
  }
  return text;
}

bool SettingsFile::Write(std::string* error) const {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent folder, so there is nothing to make.
  if (!folder.empty() && !files::MakeDirectories(folder)) {
    if (error) *error = "cannot make the folder " + folder;
    return false;
  }
  // The options are keepBackup false and sync true: no .bak file is kept for the settings, but the
  // write is still synced.
  return savefile::WriteAtomically(path, Text(), {false, true}, error);
}
