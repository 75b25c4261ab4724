// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StringTable.h"

#include "platform/Files.h"
#include "platform/XmlLimits.h"

namespace {

// The result is a view into s, so it lives no longer than the text behind it. A '\r' is cut at the
// end only, for files with CRLF lines.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Unescapes "\n" and "\\"; any other backslash stays as written.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing after it and is kept. Both characters of a pair are
    // consumed, so two backslashes and an n give a backslash and an n, not a line break.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

// A faulty line costs only itself, and the first text given for an id wins. The entries are
// copies, so text may go away afterwards.
StringTable StringTable::Parse(std::string_view text, std::string_view name,
                               std::vector<std::string>* errors) {
  StringTable table;
  auto fault = [&](int line, const std::string& what) {
    if (errors) errors->push_back(std::string(name) + ":" + std::to_string(line) + ": " + what);
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before any line is skipped, so reported numbers match the file.
    ++lineNo;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    if (!xmllimits::IsValidUtf8(line)) {
      fault(lineNo, "not UTF-8");
      continue;
    }
    // The first '=' divides the line: "a = b=c" gives id "a" and text "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      fault(lineNo, "missing '='");
      continue;
    }
    std::string id(Trim(line.substr(0, eq)));
    if (id.empty()) {
      fault(lineNo, "empty id");
      continue;
    }
    if (table.entries.count(id)) {
      fault(lineNo, "'" + id + "' given twice");
      continue;
    }
    table.entries.emplace(std::move(id), Unescape(Trim(line.substr(eq + 1))));
  }
  return table;
}

// Only an unreadable file gives nothing; faulty lines still leave a table.
std::optional<StringTable> StringTable::Load(const std::string& path,
                                             std::vector<std::string>* errors) {
  std::string why;
  auto text = files::ReadAll(path, files::kMaxTextFile, &why);
  if (!text) {
    if (errors) errors->push_back(why);
    return std::nullopt;
  }
  return Parse(*text, path, errors);
}

// The pointer refers into the table and must not outlive it.
const std::string* StringTable::Find(std::string_view id) const {
  auto it = entries.find(id);
  return it == entries.end() ? nullptr : &it->second;
}

// An empty text counts as found, so the fallback is not asked.
std::string StringTable::Get(std::string_view id, const StringTable* fallback) const {
  if (const std::string* s = Find(id)) return *s;
  if (fallback)
    if (const std::string* s = fallback->Find(id)) return *s;
  return std::string(id);
}
