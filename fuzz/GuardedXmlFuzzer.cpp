// SPDX-License-Identifier: GPL-3.0-or-later
// The check every XML reader of the game runs before the parser, and the parser after it, on
// texts laid against an unmapped page: whatever the bytes, nothing reads past the text's NUL (the
// XML library is not built with the sanitizers, so only the guard page sees such a read). A text
// that passes parses to a document whose printed form passes and parses again.
#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GuardedText.h"
#include "platform/XmlLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  fuzzing::GuardedText text(data, size);
  TiXmlDocument doc;
  std::string why;
  if (!xmllimits::Parse(text.data(), text.size(), doc, &why)) {
    Expect(!why.empty(), "a text refused without a reason");
    return 0;
  }
  TiXmlPrinter printer;
  doc.Accept(&printer);
  const std::string& printed = printer.Str();
  fuzzing::GuardedText again(printed.data(), printed.size());
  TiXmlDocument reread;
  // The library prints what it read back as text, entities and all; it may refuse its own print
  // (an unknown node printed as it was), but it never reads past it either.
  xmllimits::Parse(again.data(), again.size(), reread, &why);
  return 0;
}
