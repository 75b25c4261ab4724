// SPDX-License-Identifier: GPL-3.0-or-later
// The hints a new player sees over the first level's board: what to do with the chips, what wins
// a level, and what the two bonus meters are for. Each step is a picture that fades in over the
// board, stays a while and fades out (res/xml_data/help_puzzle.xml lists them).
#pragma once

#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace levels {

struct HintStep {
  std::string file;                            // relative to the game folder
  int x = 0, y = 0, w = 0, h = 0;              // where it lies in the window; the picture is w x h
  double appear = 0, show = 0, disappear = 0;  // seconds
};

// The steps in showing order.
const std::vector<HintStep>& HintSteps();

// Every file the hints step writes, relative to the game folder.
std::vector<std::string> HintFiles();

// The text of res/xml_data/help_puzzle.xml.
std::string HelpPuzzleXml();

// Draws step `index` on a canvas of that step's size.
void DrawHint(const art::Canvas& canvas, int index, art::Fonts& fonts);

// Writes the XML and every picture under gameDir; false when a file could not be written.
bool WriteHints(const std::string& gameDir, art::Fonts& fonts);

}  // namespace levels
