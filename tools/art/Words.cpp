// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/Words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/StringTable.h"
#include "tools/art/ArtJobs.h"

namespace art {

namespace {

// Keeps one word table per language and draws a picture once for each of them. DrawInLanguages
// takes the tables from Current(), points the thread's drawing at a local record and runs the
// caller's draw function. Meanwhile Tr, TextFault and RecordText find that record through the
// pointer and add to it. Afterwards its faults go to stderr and decide the result, and its texts
// join the shared report, which TextReport sorts. Tables and report each have their own lock,
// since pictures may be drawn on several threads.
struct Languages {
  std::vector<std::string> codes;
  // Has no entry for a code whose file gave no table, though the code stays in codes and is still
  // drawn, with English words.
  std::map<std::string, StringTable> tables;
  std::string fault;  // why the tables could not be read; every worded picture fails with it
};

std::mutex languagesLock;
std::unique_ptr<Languages> languages;

// Empty entries are dropped, so "en,,de," gives en and de. Spaces are kept as part of a code.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string code; std::getline(in, code, ',');)
    if (!code.empty()) out.push_back(code);
  return out;
}

std::unique_ptr<Languages> Read(const std::string& folder, std::vector<std::string> codes) {
  auto result = std::make_unique<Languages>();
  // Taking the default out before putting it in front keeps it from appearing twice: de,en,fr
  // becomes en,de,fr. DrawInLanguages relies on it being first.
  codes.erase(std::remove(codes.begin(), codes.end(), kDefaultLanguage), codes.end());
  codes.insert(codes.begin(), kDefaultLanguage);
  result->codes = codes;
  for (const std::string& code : codes) {
    std::vector<std::string> errors;
    std::optional<StringTable> table = StringTable::Load(folder + "/" + code + ".txt", &errors);
    for (const std::string& e : errors) result->fault += e + "\n";
    if (table) result->tables.emplace(code, std::move(*table));
  }
  return result;
}

// The lock covers the first load and the fetching of the pointer, not the use of the returned
// reference, which is valid until LoadLanguages replaces the tables.
const Languages& Current() {
  std::lock_guard<std::mutex> hold(languagesLock);
  if (!languages) languages = Read(MORPA_LANG_DIR, Split(MORPA_LANGUAGES));
  return *languages;
}

struct Drawing {
  std::string path;
  std::string language;
  const StringTable* table = nullptr;
  const StringTable* fallback = nullptr;
  // Set by Tr; decides whether the other languages are drawn at all.
  bool worded = false;
  std::vector<std::string> faults;
  std::vector<std::string> texts;
};

// One per thread, so pictures drawn at the same time don't mix their words or faults. Null outside
// a picture.
thread_local Drawing* drawing = nullptr;

std::mutex reportLock;
std::vector<std::string> report;

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

}  // namespace

// Files are read before the lock is taken. The result is installed even when faulty, and its fault
// then fails each worded picture. The old tables are destroyed here, so call this only while no
// picture is being drawn.
bool LoadLanguages(const std::string& folder, const std::vector<std::string>& codes,
                   std::string* error) {
  auto loaded = Read(folder, codes);
  bool ok = loaded->fault.empty();
  if (!ok && error) *error = loaded->fault;
  std::lock_guard<std::mutex> hold(languagesLock);
  languages = std::move(loaded);
  return ok;
}

std::vector<std::string> LanguageCodes() {
  return Current().codes;
}

std::string Tr(const std::string& id) {
  if (drawing == nullptr) {
    // Outside a picture (a script's comment, a test): English.
    const Languages& all = Current();
    auto en = all.tables.find(kDefaultLanguage);
    return en == all.tables.end() ? id : en->second.Get(id);
  }
  // Set before the lookup, so that an id in no table still counts as a word and its fault gets
  // reported.
  drawing->worded = true;
  const std::string* word = drawing->table ? drawing->table->Find(id) : nullptr;
  if (word == nullptr && drawing->fallback) word = drawing->fallback->Find(id);
  if (word == nullptr) {
    drawing->faults.push_back("the word '" + id + "' is in no table");
    return id;
  }
  return *word;
}

// Asking for the code doesn't mark the picture as worded; only Tr does.
std::string CurrentLanguage() {
  return drawing ? drawing->language : kDefaultLanguage;
}

// For "de", res/icon.png becomes res/lang/de/icon.png and fsdata/a.png becomes
// res/lang/de/fsdata/a.png.
std::string LanguagePath(const std::string& path, const std::string& code) {
  if (code == kDefaultLanguage) return path;
  const std::string under = path.rfind("res/", 0) == 0 ? path.substr(4) : path;
  return "res/lang/" + code + "/" + under;
}

void TextFault(const std::string& text, const std::string& what) {
  if (drawing == nullptr) return;
  // Fitting measures a text many times: each fault is told once.
  std::string fault = "\"" + text + "\" " + what;
  // The whole message is compared, so one text can still have two different faults.
  if (std::find(drawing->faults.begin(), drawing->faults.end(), fault) == drawing->faults.end())
    drawing->faults.push_back(std::move(fault));
}

namespace {

// The device-pixel box around a user-space box, wherever the transform puts its corners.
struct DeviceBox {
  // Starts inside out, so that the first corner sets all four sides. All four corners are needed
  // because a rotation can make any of them the outermost.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  DeviceBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
      cairo_user_to_device(cr, &xs[i], &ys[i]);
      left = std::min(left, xs[i]);
      right = std::max(right, xs[i]);
      top = std::min(top, ys[i]);
      bottom = std::max(bottom, ys[i]);
    }
  }
};

}  // namespace

void RecordText(cairo_t* cr, const std::string& text, double x0, double y0, double x1, double y1) {
  if (drawing == nullptr) return;
  const DeviceBox ink(cr, x0, y0, x1, y1);
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  // Cairo gives the clip in user space, so it passes through the same transform as the ink.
  const DeviceBox frame(cr, cx0, cy0, cx1, cy1);
  std::string flat = text;
  // Keeps each record on one line of the report.
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  drawing->texts.push_back(
      drawing->path + " | " + drawing->language + " | frame " +
      std::to_string(std::lround(frame.left)) + "," + std::to_string(std::lround(frame.top)) + "," +
      std::to_string(std::lround(frame.right - frame.left)) + "," +
      std::to_string(std::lround(frame.bottom - frame.top)) + " | ink " + Number(ink.left) + "," +
      Number(ink.top) + "," + Number(ink.right) + "," + Number(ink.bottom) + " | " + flat);
}

bool DrawInLanguages(const std::string& path, int width, int height,
                     const std::function<void(const Canvas&)>& draw,
                     const std::function<bool(const std::string& path, const Canvas&)>& write) {
  const Languages& all = Current();
  auto tableOf = [&](const std::string& code) -> const StringTable* {
    auto it = all.tables.find(code);
    return it == all.tables.end() ? nullptr : &it->second;
  };
  const StringTable* english = tableOf(kDefaultLanguage);
  bool ok = true;
  for (const std::string& code : all.codes) {
    Drawing here;
    here.path = LanguagePath(path, code);
    here.language = code;
    here.table = tableOf(code);
    here.fallback = english;
    // A new canvas for each language, so no ink carries over from the one before.
    Canvas canvas(width, height);
    drawing = &here;
    draw(canvas);
    // Cleared before the record goes out of scope; Tr then answers in English again.
    drawing = nullptr;
    // A picture without words is the same in every language: the default one serves them all.
    if (!here.worded && code == kDefaultLanguage) {
      ok = write(here.path, canvas) && ok;
      break;
    }
    if (!all.fault.empty()) here.faults.push_back("the words cannot be read:\n" + all.fault);
    for (const std::string& fault : here.faults) {
      std::fprintf(stderr, "morpa-art: %s (%s): %s\n", path.c_str(), code.c_str(), fault.c_str());
    }
    ok = here.faults.empty() && ok;
    // write stands before && so that it runs even after a fault or an earlier failure; the picture
    // is still made, but the result is false.
    ok = write(here.path, canvas) && ok;
    std::lock_guard<std::mutex> hold(reportLock);
    report.insert(report.end(), here.texts.begin(), here.texts.end());
  }
  return ok;
}

bool WritePictureInLanguages(const std::string& gameDir, const std::string& path, int width,
                             int height, const std::function<void(const Canvas&)>& draw) {
  return DrawInLanguages(path, width, height, draw,
                         [&](const std::string& where, const Canvas& canvas) {
                           return canvas.WritePng(gameDir + "/" + where);
                         });
}

std::string TextReport() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> hold(reportLock);
    lines = report;
  }
  // Threads add their texts in varying order; sorting makes the report the same each time.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

bool WriteTextReport(const std::string& path) {
  return path.empty() || WriteTextFile(path, TextReport());
}

// Removes each occurrence, and the last one wins: with FILE given as a and then b, the result is
// b.
std::string TakeTextReportOption(std::vector<std::string>& args) {
  std::string file;
  const std::string option = "--text-report=";
  for (auto it = args.begin(); it != args.end();) {
    if (it->rfind(option, 0) == 0) {
      file = it->substr(option.size());
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return file;
}

}  // namespace art
