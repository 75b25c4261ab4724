// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/SavedBoard.h"

namespace savedboard {

// Translates cell and chip values to the characters of a suspended board and back. Unknown
// characters leave the caller's value standing, and Complete checks only the size of the text, not
// its characters.
char CellCode(int type) {
  if (type >= 0 && type <= 8) return static_cast<char>('0' + type);
  if (type == kGenerator) return 'G';
  return 'E';
}

int CellType(char code, int previous) {
  if (code >= '0' && code <= '8') return code - '0';
  // CellCode also writes 'E' for types without a character of their own, so type 12 comes back as
  // 16.
  if (code == 'E') return kNoCell;
  if (code == 'G') return kGenerator;
  return previous;
}

char ChipCode(bool hasChip, int kind) {
  if (!hasChip) return 'E';
  if (kind >= 0 && kind <= 5) return static_cast<char>('0' + kind);
  return ' ';
}

bool ChipRead(char code, int* kind) {
  if (code >= '0' && code <= '5') {
    *kind = code - '0';
    return true;
  }
  if (code == 'E') {
    *kind = 0;
    return false;
  }
  return true;
}

bool Complete(const std::vector<std::string>& lines) {
  if (lines.size() != static_cast<size_t>(kLines)) return false;
  for (const std::string& line : lines)
    if (line.size() != static_cast<size_t>(kColumns)) return false;
  return true;
}

}  // namespace savedboard
