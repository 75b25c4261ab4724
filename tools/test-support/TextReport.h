// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools' reports of the texts they drew (tools/art/Words.h writes them): where each
// text's ink lies in which picture, language and frame. The content check and the contact sheets
// read them to find pictures missing in a language and texts that touch the edge of their frame.
#pragma once

#include <string>
#include <vector>

namespace textreport {

struct DrawnText {
  std::string picture;   // the picture's path in the game folder (res/lang/CODE/... for a language)
  std::string language;  // its code
  int frameX = 0, frameY = 0, frameW = 0, frameH = 0;  // the frame drawn in: a strip's one frame
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;               // the ink, in the picture's pixels
  std::string text;
};

// Every line of every "*.txt" report in folder; false with the reason when the folder holds no
// report or a line cannot be read.
bool Read(const std::string& folder, std::vector<DrawnText>* texts, std::string* error);

// What is wrong with where the text lies: empty when its ink keeps at least a pixel from every
// edge of its frame.
std::string EdgeFault(const DrawnText& t);

// Where the picture of a default path lies in a language (res/X -> res/lang/CODE/X, the default
// language's own at the path itself), as the drawing tools write it.
std::string LanguagePath(const std::string& picture, const std::string& language);

// The default language's path of a picture drawn in a language (res/lang/CODE/X -> res/X; a path
// outside res/ is kept whole under res/lang/CODE/).
std::string DefaultPath(const std::string& picture, const std::string& language);

}  // namespace textreport
