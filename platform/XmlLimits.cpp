// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/XmlLimits.h"

#include <tinyxml.h>

#include <cstring>

namespace xmllimits {

namespace {

// TinyXML takes '<' for the start of an element before a letter, '_' or any byte of a multi-byte
// UTF-8 character.
bool StartsName(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x7F;
}

}  // namespace

int ElementDepth(std::string_view text, int limit) {
  const size_t n = text.size();
  // Where the parser resumes after a construct that ends with `end` (the end of the text when
  // it never ends: the parser stops there too).
  auto after = [&](size_t from, const char* end) {
    size_t at = text.find(end, from);
    return at == std::string_view::npos ? n : at + std::strlen(end);
  };
  int depth = 0, deepest = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    size_t open = i++;
    if (text.compare(open, 4, "<!--") == 0) {
      i = after(open + 4, "-->");
    } else if (text.compare(open, 9, "<![CDATA[") == 0) {
      i = after(open + 9, "]]>");
    } else if (i < n && text[i] == '/') {
      // An end tag. At the top level the parser takes it for an unknown node, so it never
      // lowers the count below zero; inside an element a wrong one stops the parser.
      if (depth > 0) --depth;
      i = after(i, ">");
    } else if (i >= n || !StartsName(static_cast<unsigned char>(text[i]))) {
      // Declarations, processing instructions, doctypes and stray '<' all end at the first '>'
      // for the parser (or later, inside a declaration's quotes, which only makes this count
      // see more tags than there are).
      i = after(i, ">");
    } else {
      // A start tag. The parser makes the element as soon as it sees the name, so it counts
      // even when its tag is never closed.
      int level = depth + 1;
      if (level > deepest) {
        deepest = level;
        if (deepest > limit) break;
      }
      // Quoted attribute values may hold '>' and "/>", so quotes are followed.
      char quote = 0, last = 0;
      for (; i < n; ++i) {
        char c = text[i];
        if (quote) {
          if (c == quote) {
            quote = 0;
            last = c;
          }
          continue;
        }
        if (c == '>') break;
        if (c == '"' || c == '\'') quote = c;
        last = c;
      }
      if (i >= n) break;  // never closed: the parser stops there
      ++i;
      if (last != '/') depth = level;  // "/>" ends an empty element at once
    }
  }
  return deepest;
}

bool IsValidUtf8(std::string_view bytes) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    unsigned char c = *p;
    if (c == 0) return false;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned int code;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;  // a continuation byte first, an overlong lead (C0, C1) or beyond U+10FFFF
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    p += extra + 1;
  }
  return true;
}

bool Parse(const std::string& text, TiXmlDocument& doc, std::string* why) {
  return Parse(text.c_str(), text.size(), doc, why);
}

bool Parse(const char* text, size_t size, TiXmlDocument& doc, std::string* why) {
  doc.Clear();
  doc.ClearError();
  std::string_view bytes(text, size);
  if (!IsValidUtf8(bytes)) {
    if (why) *why = "the text is not UTF-8";
    return false;
  }
  if (ElementDepth(bytes, kMaxDepth) > kMaxDepth) {
    if (why) *why = "its elements nest more than " + std::to_string(kMaxDepth) + " deep";
    return false;
  }
  doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) {
    if (why)
      *why = std::string("XML error: ") + doc.ErrorDesc() + " at line " +
             std::to_string(doc.ErrorRow()) + ", column " + std::to_string(doc.ErrorCol());
    return false;
  }
  return true;
}

}  // namespace xmllimits
