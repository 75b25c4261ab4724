// SPDX-License-Identifier: GPL-3.0-or-later
// What every XML file of the game must pass before the parser sees it. TinyXML parses, prints and
// frees elements recursively, so a file nested tens of thousands of elements deep exhausts the
// stack and would crash the game at every start. No file of the game nests deeper than six
// elements, so anything deeper than kMaxDepth is refused as malformed, measured on the raw bytes.
// TinyXML also steps over a UTF-8 character by the length its first byte announces, past the end
// of the text when the text stops inside one: only well-formed UTF-8 reaches it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TiXmlDocument;

namespace xmllimits {

constexpr int kMaxDepth = 64;

// The depth of the deepest element in text, counted on the bytes where the parser would meet
// element tags: comments, CDATA sections, declarations, processing instructions, doctypes and
// quoted attribute values are stepped over. Where the count and the parser could disagree the
// count errs deep. Counting stops as soon as the depth passes limit.
int ElementDepth(std::string_view text, int limit = kMaxDepth);

// True for well-formed UTF-8 without NUL bytes, overlong forms or surrogates.
bool IsValidUtf8(std::string_view bytes);

// Parses text as UTF-8 into doc (cleared first) unless it is not UTF-8 or its elements nest
// deeper than kMaxDepth. False when the text was refused or is not well formed, with the reason
// in *why (the parser's with its line and column).
bool Parse(const std::string& text, TiXmlDocument& doc, std::string* why = nullptr);
// The same for the `size` bytes at text, which must be followed by a NUL (text[size] == 0): the
// parser reads nothing beyond that NUL.
bool Parse(const char* text, size_t size, TiXmlDocument& doc, std::string* why = nullptr);

}  // namespace xmllimits
