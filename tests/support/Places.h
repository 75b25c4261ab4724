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

// The planet: its world editor's button and its puzzle's.
constexpr Point kWorldButton{52, 52};
constexpr Point kPuzzleButton{747, 547};

// The puzzle screen's buttons under the board.
constexpr Point kPuzzleMenu{130, 572};
constexpr Point kPuzzleToPlanet{670, 572};

// The in-game submenu once it is down.
constexpr Point kSubmenuOptions{400, 177};
constexpr Point kSubmenuHide{400, 261};
constexpr Point kSubmenuToPlanet{400, 345};
constexpr Point kSubmenuExit{400, 429};

}  // namespace places
}  // namespace testing_support
