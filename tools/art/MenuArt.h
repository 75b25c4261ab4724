// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' data: the main menu, profile, create-user, planet change, options and credits
// screens with all their buttons, the message pictures, the help pages, the fonts' declarations,
// the optional logo, and the scripts "res.res", "common.res" and "res/help.res" that name them.
#pragma once

#include <array>
#include <string>

#include "tools/art/ArtJobs.h"

namespace art {

struct MenuInputs {
  // The price of each planet (grass, sand, snow) in the planet catalogue; -1 where it is not
  // known, and then no price is drawn. The code prints no price, so the pictures are the only
  // place a player learns them: they must come from the catalogue itself.
  std::array<int, 3> planetCost{-1, -1, -1};
  // The address the main menu's logo opens (an http or https one); empty: the game folder gets
  // neither the logo nor website.url, and the menu shows no logo.
  std::string websiteUrl;
};

// Reads the three planets' prices from the planet catalogue (planets.xml); false with the
// reason in *error when the file cannot be read or does not list three planets with prices.
bool ReadPlanetCosts(const std::string& path, MenuInputs* inputs, std::string* error);

// The menus' files and how each is made.
ArtSet MenuSet(const MenuInputs& inputs);
// Everything morpa-art makes: the shell's files and the menus'.
ArtSet GameArtSet(const MenuInputs& inputs);

std::string ResScript();
std::string CommonScript();
std::string HelpScript();
// The Windows internet shortcut the menu reads the logo's address from.
std::string WebsiteShortcut(const std::string& url);
// True for an http or https address without blanks or control characters.
bool IsWebAddress(const std::string& url);

// The parts of MenuSet, one per source file.
void AddMenuScreens(ArtSet& set, const MenuInputs& inputs);   // MenuScreens.cpp
void AddMenuControls(ArtSet& set, const MenuInputs& inputs);  // MenuControls.cpp
void AddMessageBoxes(ArtSet& set);                            // MessageBoxes.cpp
void AddHelpPages(ArtSet& set, const MenuInputs& inputs);     // HelpPages.cpp

// Where the planet change screen prints the score (fntScore, centred, text top) and where the
// planet picture lies; the ball pictures carry the plate the score sits on.
inline constexpr double kScoreX = 400, kScoreTop = 110;
inline constexpr double kBallX = 160, kBallY = 69, kBallW = 480, kBallH = 345;

}  // namespace art
