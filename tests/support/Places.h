// SPDX-License-Identifier: GPL-3.0-or-later
// Where a player clicks: the centres of the screens' controls once they have slid in and come to
// rest, in the game's 800x600 picture. Every test that clicks a control takes its place from here.
#pragma once

namespace testing_support {

struct Point {
  float x, y;
};

namespace places {

// The main menu.
constexpr Point kPlay{400, 297};
constexpr Point kProfiles{400, 352};
constexpr Point kOptions{400, 407};
constexpr Point kCredits{400, 462};
constexpr Point kExit{400, 517};
constexpr Point kLogo{400, 200};  // opens the website

// A message box.
constexpr Point kBoxOk{400, 400};
constexpr Point kBoxYes{275, 400};
constexpr Point kBoxNo{525, 400};

// The profiles: the buttons under the list and beside it.
constexpr Point kCreatePlayer{171, 276};
constexpr Point kDeletePlayer{641, 276};
constexpr Point kChoosePlayer{394, 454};
constexpr Point kProfilesBack{394, 510};
// A new player's panel.
constexpr Point kNameEntry{400, 282};
constexpr Point kPanelOk{349, 345};
constexpr Point kPanelCancel{466, 345};

// The credits.
constexpr Point kCreditsBack{394, 510};

// The help pages.
constexpr Point kHelpClose{400, 567};
constexpr Point kHelpNext{739, 300};
constexpr Point kHelpPrevious{61, 300};

// The options.
constexpr Point kCursorBox{316, 154};
constexpr Point kFullScreenBox{316, 208};
constexpr Point kOptionsBack{400, 476};

// The planet change screen: enter (or buy) the planet shown, step to the next or the one before,
// or go back to the main menu.
constexpr Point kEnterPlanet{401, 459};
constexpr Point kNextPlanet{513, 450};
constexpr Point kPreviousPlanet{289, 450};
constexpr Point kPlanetsBack{52, 52};

// The planet: its world editor's button, its puzzle's and the one that drops the in-game submenu.
constexpr Point kWorldButton{52, 52};
constexpr Point kPlanetSubmenu{52, 547};
constexpr Point kPuzzleButton{747, 547};

// The world editor at rest: its hide button (where the world button was), the shop's button, the
// item panel's scroll arrows and its basket.
constexpr Point kEditorHide{52, 52};
constexpr Point kShopButton{747, 52};
constexpr Point kScrollBack{101, 534};
constexpr Point kScrollOn{699, 534};
constexpr Point kBasket{739, 547};
// The icon in the item panel's place k (0 to 5).
constexpr Point ItemIcon(int k) {
  return {180.0f + 88 * k, 536};
}

// The shop at rest.
constexpr Point kShopHide{747, 52};
constexpr Point kMoreVariants{169, 125};
constexpr Point kFewerVariants{59, 519};
constexpr Point kLaterCreature{218, 325};    // the left arrow
constexpr Point kEarlierCreature{736, 325};  // the right arrow
// The variant icon shown in place k (0 at the bottom, 2 at the top).
constexpr Point VariantIcon(int k) {
  return {87.0f + 26 * k, 440.0f - 110 * k};
}

// The puzzle screen's meters beside the board, a click arms their bonus, and its buttons under it.
constexpr Point kFireMeter{30, 320};
constexpr Point kLightMeter{770, 320};
constexpr Point kPuzzleMenu{130, 572};
constexpr Point kPuzzleToPlanet{670, 572};

// The in-game submenu once it is down.
constexpr Point kSubmenuOptions{400, 177};
constexpr Point kSubmenuHide{400, 261};
constexpr Point kSubmenuToPlanet{400, 345};
constexpr Point kSubmenuExit{400, 429};

}  // namespace places
}  // namespace testing_support
