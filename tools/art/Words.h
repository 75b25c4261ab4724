// SPDX-License-Identifier: GPL-3.0-or-later
// The words the pictures carry, in every language the game has. The drawing code asks for a word
// by its id (Tr("menu.play")) wherever it draws one; the writer draws each picture that asked for
// any word once per language, English under its own path and every other language under
// res/lang/<code>/, so that a new language needs a table and nothing else. While a picture is
// drawn every text it draws is recorded with the box its ink covers, for the report the content
// check reads, and every text that does not fit its room is a fault that fails the build.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace art {

// The default language: its pictures lie at the paths the code asks for.
inline constexpr const char* kDefaultLanguage = "en";

// Reads lang/<code>.txt from folder for every code (the default language first whatever the
// order given), in place of the tables loaded before. False with the reasons in *error when a
// table cannot be read or has faulty lines. Until it is called the build's own tables are used:
// the source tree's lang/ folder and the build's list of languages.
bool LoadLanguages(const std::string& folder, const std::vector<std::string>& codes,
                   std::string* error);
// The codes of the languages drawn, the default language first.
std::vector<std::string> LanguageCodes();

// The word of id in the language of the picture being drawn, else in English. An id neither
// table holds is a fault of the picture (and comes back as the id, to be seen).
std::string Tr(const std::string& id);
// The code of the language the picture being drawn is in.
std::string CurrentLanguage();

// Where a picture of path lies in language code: path itself for the default language, else
// res/lang/<code>/ and the path under res/ (a path outside res/ keeps its whole path there).
std::string LanguagePath(const std::string& path, const std::string& code);

// A text that does not fit the room it is given, or another fault of the words: fails the build
// with the picture, the language and the text named.
void TextFault(const std::string& text, const std::string& what);
// Called by DrawText: the text and the box its ink covers, in device pixels, with the frame it is
// drawn in (the clip then in force, else the whole picture).
void RecordText(cairo_t* cr, const std::string& text, double x0, double y0, double x1, double y1);

// Draws the picture of path in every language whose words it uses (draw is called once for the
// default language and, when it asked for any word, once more for each other language), calling
// write with the path and canvas of each. False when a text did not fit or write failed; each
// fault is reported on stderr naming the picture, the language and the text.
bool DrawInLanguages(const std::string& path, int width, int height,
                     const std::function<void(const Canvas&)>& draw,
                     const std::function<bool(const std::string& path, const Canvas&)>& write);
// The same, writing PNGs under gameDir.
bool WritePictureInLanguages(const std::string& gameDir, const std::string& path, int width,
                             int height, const std::function<void(const Canvas&)>& draw);

// Every text drawn so far by DrawInLanguages, one line each:
// "PATH | LANGUAGE | frame X,Y,W,H | ink X0,Y0,X1,Y1 | TEXT", sorted, for the content check.
std::string TextReport();
// Writes TextReport() to path (no file when path is empty); false when it cannot be written.
bool WriteTextReport(const std::string& path);

// The option every drawing tool takes, --text-report=FILE: removes it from args and gives FILE
// (empty without it).
std::string TakeTextReportOption(std::vector<std::string>& args);

}  // namespace art
