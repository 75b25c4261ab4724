// What every XML file of the game must pass before the parser sees it. TinyXML parses, prints and
// frees elements recursively, so a file nested tens of thousands of elements deep exhausts the
// stack and would crash the game at every start. No file of the game nests deeper than six
// elements, so anything deeper than kMaxDepth is refused as malformed, measured on the raw bytes.
#pragma once

#include <string>

class TiXmlDocument;

namespace xmllimits {

constexpr int kMaxDepth = 64;

// The depth of the deepest element in text, counted on the bytes where the parser would meet
// element tags: comments, CDATA sections, declarations, processing instructions, doctypes and
// quoted attribute values are stepped over. Where the count and the parser could disagree the
// count errs deep. Counting stops as soon as the depth passes limit.
int ElementDepth(const std::string& text, int limit = kMaxDepth);

// Parses text as UTF-8 into doc (cleared first) unless its elements nest deeper than kMaxDepth.
// False when the text was refused or is not well formed, with the reason in *why (the parser's
// with its line and column).
bool Parse(const std::string& text, TiXmlDocument& doc, std::string* why = nullptr);

}  // namespace xmllimits
