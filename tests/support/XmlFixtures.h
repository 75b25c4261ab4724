// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile XML for the readers' tests; plain text, so the rules' own tests can use it too.
#pragma once

#include <string>

namespace testing_support {

// depth elements named name, each inside the one before.
inline std::string NestedElements(const std::string& name, int depth) {
  std::string open = "<" + name + ">", close = "</" + name + ">", text;
  text.reserve((open.size() + close.size()) * static_cast<size_t>(depth));
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

}  // namespace testing_support
