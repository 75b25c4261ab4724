// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the save views share: children found by position, never by name, and attribute
// reads that give 0 or "" for what is missing or not a number, so a hand-edited file cannot make
// a view read garbage.
#pragma once

#include <string>

class TiXmlElement;

namespace savexml {

// The n-th element child (1-based), or null.
TiXmlElement* Child(TiXmlElement* parent, int n);
int ChildCount(const TiXmlElement* parent);
// Appends a new, empty element and returns it (null when parent is null).
TiXmlElement* Append(TiXmlElement* parent, const char* name);
// Removes every child node, of any kind.
void RemoveChildren(TiXmlElement* parent);

int GetInt(const TiXmlElement* e, const char* name);
float GetFloat(const TiXmlElement* e, const char* name);
// As GetFloat, but a value that reads as no number at all ("nan", "inf") gives fallback.
float GetFiniteFloat(const TiXmlElement* e, const char* name, float fallback);
std::string GetString(const TiXmlElement* e, const char* name);
// Whether the attribute is there and all of its text is a number as SetInt writes it: decimal
// digits after an optional minus sign, in the range of int.
bool IsWholeInt(const TiXmlElement* e, const char* name);
// Whether the attribute is there and all of its text is one finite number.
bool IsFiniteNumber(const TiXmlElement* e, const char* name);
void SetInt(TiXmlElement* e, const char* name, int value);
// Written with "%f", so 0.7f becomes "0.700000".
void SetFloat(TiXmlElement* e, const char* name, float value);
void SetString(TiXmlElement* e, const char* name, const std::string& value);

}  // namespace savexml
