// SPDX-License-Identifier: GPL-3.0-or-later
// The contact sheets: every resource of the game folder's scripts, and the pictures the game
// loads by path, drawn by the game's own engine onto overview pages for review.
#pragma once

#include <string>
#include <vector>

namespace contact {

struct Options {
  std::string gameDir;    // the game folder to review
  std::string outDir;     // where the pages go
  std::string inventory;  // the list of names the code asks for; empty: none
  // The folder of the drawing tools' reports of the texts they drew; empty: the languages are
  // not reviewed.
  std::string textReport;
};

// The 21 scripts in loading order, as the game loads them.
const std::vector<std::string>& ScriptNames();

// Writes the pages and the text summary "contact-sheets.txt" into the output folder. Returns the
// process exit status: 0 when the pages were written (whatever the content's problems), 1 when
// the engine could not start or a page could not be written.
int Run(const Options& options);

}  // namespace contact
