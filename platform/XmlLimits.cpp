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

int ElementDepth(const std::string& text, int limit) {
  const size_t n = text.size();
  // Where the parser resumes after a construct that ends with `end` (the end of the text when
  // it never ends: the parser stops there too).
  auto after = [&](size_t from, const char* end) {
    size_t at = text.find(end, from);
    return at == std::string::npos ? n : at + std::strlen(end);
  };
  int depth = 0, deepest = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string::npos) {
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

bool Parse(const std::string& text, TiXmlDocument& doc, std::string* why) {
  doc.Clear();
  doc.ClearError();
  if (ElementDepth(text, kMaxDepth) > kMaxDepth) {
    if (why) *why = "its elements nest more than " + std::to_string(kMaxDepth) + " deep";
    return false;
  }
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) {
    if (why)
      *why = std::string("XML error: ") + doc.ErrorDesc() + " at line " +
             std::to_string(doc.ErrorRow()) + ", column " + std::to_string(doc.ErrorCol());
    return false;
  }
  return true;
}

}  // namespace xmllimits
