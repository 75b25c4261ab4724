// SPDX-License-Identifier: GPL-3.0-or-later
// A creature's look: five parts drawn back to front (body, eyes, top, side, nose), each with a
// chosen variant, kept as the text "%i_%i_%i_%i_%i_" that Save.xml stores. Variant 0 means
// "not chosen". Pure text rules, usable without the engine.
#pragma once

#include <array>
#include <string>

enum LookPart { LookBody = 0, LookEyes = 1, LookTop = 2, LookSide = 3, LookNose = 4 };

constexpr int kLookPartCount = 5;

// The look of a creature nobody has dressed yet.
inline const char* const kUndressedLook = "0_0_0_0_0_";

// In the part table: the variants first + 1 .. last exist. In a parsed code: chosen is the
// variant picked for the part, and number = part, first = last = 0.
struct PartChoice {
  int part = 0;
  int number = 0;
  int first = 0;
  int last = 0;
  int chosen = 0;
};

using LookChoices = std::array<PartChoice, kLookPartCount>;

// The five parts with the variants the game's pictures provide, in part order.
const LookChoices& LookPartTable();
// "texBody", "texEyes"...; empty for a position that is not a part.
const char* LookPartPrefix(int part);

// Reads the leading number before each underscore, or before the end of the text ("3_2_" and
// "3_2" are body 3, eyes 2, the rest 0). Any text is accepted: what cannot be read counts as 0,
// numbers beyond int are clamped.
LookChoices ParseLookCode(const std::string& code);
std::string FormatLookCode(const LookChoices& choices);
// The first part whose variant is 0, or -1 when every part has one.
int FirstUnchosenPart(const std::string& code);

// True when the variant has a picture: 1 .. the part's count, and 0 for the body (the
// undressed figure).
bool LookVariantExists(int part, int variant);
// The texture name of a variant ("texTop12"); empty when the variant has no picture, so a code
// edited by hand never names something the game does not have.
std::string LookTextureName(int part, int variant);
// One name per part for a code: the body always (variant 0 when not chosen), the other parts
// only when chosen; empty where nothing is to be drawn.
std::array<std::string, kLookPartCount> LookTextureNames(const std::string& code);
