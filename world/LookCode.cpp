// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LookCode.h"

#include <climits>
#include <cstdio>

namespace {

// Translates look codes to texture names and back to text, using nothing but strings and two small
// tables. ParseLookCode splits a code into one number per part, and LookTextureNames turns each
// into a prefix plus number if LookVariantExists accepts it. Both arrays are indexed by part, so
// their order must follow LookPart.
const char* const kPrefixes[kLookPartCount] = {"texBody", "texEyes", "texTop", "texSide",
                                               "texNose"};
// The highest variant of each part. Raising a count makes LookVariantExists accept more names, so
// the pictures must be there too.
const int kVariants[kLookPartCount] = {5, 4, 16, 10, 3};

// Optional blanks and sign, then digits; stops at the first other character.
int LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value here keeps a long row of digits from overflowing. The extra 1 leaves room
    // for INT_MIN, whose magnitude is one above INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

const LookChoices& LookPartTable() {
  static const LookChoices table = [] {
    LookChoices rows;
    // The row for part 2 is {2, 3, 0, 16, 0}: number counts from 1 here, unlike in a parsed code.
    for (int i = 0; i < kLookPartCount; ++i) rows[i] = {i, i + 1, 0, kVariants[i], 0};
    return rows;
  }();
  return table;
}

const char* LookPartPrefix(int part) {
  return part >= 0 && part < kLookPartCount ? kPrefixes[part] : "";
}

LookChoices ParseLookCode(const std::string& code) {
  LookChoices choices;
  size_t from = 0;
  bool ended = false;
  for (int i = 0; i < kLookPartCount; ++i) {
    choices[i].part = choices[i].number = i;
    // Parts after the end of the text still get their part and number; chosen stays 0.
    if (ended) continue;
    size_t bar = code.find('_', from);
    // The text's end closes its last part as an underscore would: "1_2_3_4_5" is the fifth
    // part 5, not a code cut short.
    ended = bar == std::string::npos;
    choices[i].chosen = LeadingNumber(code.substr(from, ended ? std::string::npos : bar - from));
    // After the last part this wraps to 0, but ended keeps it from being used.
    from = bar + 1;
  }
  return choices;
}

std::string FormatLookCode(const LookChoices& choices) {
  std::string code;
  // Enough for the longest entry, "-2147483648_", which takes 12 characters and the terminator.
  char number[16];
  for (const PartChoice& c : choices) {
    std::snprintf(number, sizeof number, "%i_", c.chosen);
    code += number;
  }
  return code;
}

int FirstUnchosenPart(const std::string& code) {
  LookChoices choices = ParseLookCode(code);
  for (int i = 0; i < kLookPartCount; ++i)
    if (choices[i].chosen == 0) return i;
  return -1;
}

bool LookVariantExists(int part, int variant) {
  if (part < 0 || part >= kLookPartCount) return false;
  const PartChoice& row = LookPartTable()[part];
  // The body's 0 needs its own case, as the range test below excludes first.
  if (part == LookBody && variant == 0) return true;
  return variant > row.first && variant <= row.last;
}

std::string LookTextureName(int part, int variant) {
  if (!LookVariantExists(part, variant)) return {};
  return LookPartPrefix(part) + std::to_string(variant);
}

std::array<std::string, kLookPartCount> LookTextureNames(const std::string& code) {
  std::array<std::string, kLookPartCount> names;
  LookChoices choices = ParseLookCode(code);
  for (int i = 0; i < kLookPartCount; ++i)
    if (choices[i].chosen != 0 || i == LookBody) names[i] = LookTextureName(i, choices[i].chosen);
  return names;
}
