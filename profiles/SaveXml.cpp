// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/SaveXml.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace savexml {

// Reads and writes XML child elements and attributes for the save views, taking a null element
// throughout: lookups give null, reads give 0 or an empty string, and writes do nothing. The
// getters are lenient, whereas IsWholeInt and IsFiniteNumber judge the raw text strictly, so a
// caller can refuse damage that a getter would hide. Positions count elements alone, passing over
// comments and text: Child with n = 2 takes one step from the first element.
TiXmlElement* Child(TiXmlElement* parent, int n) {
  if (!parent || n < 1) return nullptr;
  TiXmlElement* e = parent->FirstChildElement();
  for (int i = 1; e && i < n; ++i) e = e->NextSiblingElement();
  return e;
}

int ChildCount(const TiXmlElement* parent) {
  if (!parent) return 0;
  int count = 0;
  for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
  return count;
}

TiXmlElement* Append(TiXmlElement* parent, const char* name) {
  if (!parent) return nullptr;
  // The document keeps a copy of the new, empty element.
  TiXmlNode* added = parent->InsertEndChild(TiXmlElement(name));
  return added ? added->ToElement() : nullptr;
}

void RemoveChildren(TiXmlElement* parent) {
  if (parent) parent->Clear();
}

// The query leaves value at 0 when it finds no number. Text such as "12abc" still reads as 12,
// which is why IsWholeInt exists.
int GetInt(const TiXmlElement* e, const char* name) {
  int value = 0;
  if (e) e->QueryIntAttribute(name, &value);
  return value;
}

float GetFloat(const TiXmlElement* e, const char* name) {
  double value = 0;
  if (e) e->QueryDoubleAttribute(name, &value);
  // A hand-edited "1e300" must not overflow the narrowing.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  // A NaN fails both comparisons above and comes out as NaN; GetFiniteFloat is for callers that
  // cannot take one.
  return static_cast<float>(value);
}

float GetFiniteFloat(const TiXmlElement* e, const char* name, float fallback) {
  double value = 0;
  if (e) e->QueryDoubleAttribute(name, &value);
  // The test is on the double, so "1e300" counts as finite and is clamped by GetFloat. A missing
  // attribute gives 0, not fallback.
  return std::isfinite(value) ? GetFloat(e, name) : fallback;
}

std::string GetString(const TiXmlElement* e, const char* name) {
  const char* value = e ? e->Attribute(name) : nullptr;
  return value ? value : "";
}

bool IsWholeInt(const TiXmlElement* e, const char* name) {
  const char* text = e ? e->Attribute(name) : nullptr;
  if (!text) return false;
  const char* digits = *text == '-' ? text + 1 : text;
  // strtoll would accept leading blanks, a plus sign and trailing text, so the characters are
  // checked first.
  if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
  // strtoll sets errno on overflow but does not clear it on success, so a stale value would refuse
  // good text.
  errno = 0;
  long long value = std::strtoll(text, nullptr, 10);
  return errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

bool IsFiniteNumber(const TiXmlElement* e, const char* name) {
  const char* text = e ? e->Attribute(name) : nullptr;
  // strtod would pass over leading blanks.
  if (!text || *text == '\0' || std::isspace(static_cast<unsigned char>(*text))) return false;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // "0.5x" stops at the x and is refused; "1e999" overflows to infinity and is refused too.
  return *end == '\0' && std::isfinite(value);
}

void SetInt(TiXmlElement* e, const char* name, int value) {
  if (e) e->SetAttribute(name, value);
}

void SetFloat(TiXmlElement* e, const char* name, float value) {
  if (!e) return;
  // The longest float, FLT_MAX, takes 39 digits, a point and 6 decimals, so it fits with room to
  // spare.
  char text[512];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  e->SetAttribute(name, text);
}

void SetString(TiXmlElement* e, const char* name, const std::string& value) {
  if (e) e->SetAttribute(name, value.c_str());
}

}  // namespace savexml
