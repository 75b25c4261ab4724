// SPDX-License-Identifier: GPL-3.0-or-later
// The screen a puzzle level is played on: the planet's puzzle background, the clock, the score,
// the submenu and back-to-planet buttons and the board. It offers to resume a suspended level,
// chooses the next level, answers the end of a level with a box (adding the points and raising
// the highest level passed when it is won), suspends the level when the player leaves it, and
// shows the first-level hints to a player who has passed no level yet.
#pragma once

#include <memory>

#include "core/Screen.h"
#include "puzzle/PuzzleHint.h"

class hgeAnimation;
class hgeFont;
class hgeResourceManager;
class hgeSprite;
class PuzzleBoard;
class PuzzleGame;
enum class LevelResult;
class UserProfile;
class UserStore;
struct PlanetInfo;

// Where the won box's line of points ("+50 points   Total 1250") is centred and begins, in its
// picture's pixels: the box's words keep above it in every language.
constexpr float kWonLineX = 320, kWonLineTop = 176;

// Points added to a total that never wraps round.
int AddPoints(int total, int points);

// Writes the level on the board into the player's suspended puzzle and sets the save flag, when
// the level has time left; true then. Does not save.
bool KeepLevel(const PuzzleGame& game, UserProfile& profile);
// KeepLevel, then Save.xml is saved in every case.
bool SuspendLevel(const PuzzleGame& game, UserStore& users);

class PuzzleScreen : public Screen {
 public:
  enum Control { SubmenuButton = 2, ToPlanetButton = 5 };
  enum Slot { Board = 0, Box = 1, Submenu = 2 };
  enum BoxKind {
    StartQuestion = 0,
    LevelWon = 1,
    LevelLost = 2,
    LevelMissing = 3,
    SaveDamaged = 4,  // the suspended level could not be restored; a new one has started
  };

  PuzzleScreen(GameData* data, HGE* hge, const PlanetInfo& planet);
  ~PuzzleScreen() override;

  // Stay while playing; Close back to the planet; Quit and ToPlanet passed on from the submenu.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;
  // A level still in play when the screen goes (the window closed over it) is suspended.
  void OnClose() override;

  // Writes the level in play into the player's suspended puzzle, then saves.
  void Suspend();

  bool Playing() const { return playing; }
  // The level is won and the board is finishing what it started before the box opens.
  bool Settling() const { return settling; }
  const PuzzleHint& Hint() const { return hint; }

 private:
  void StartPlay(bool fromSave);
  void ShowBox(int kind);
  void LevelEnded(LevelResult outcome);
  // Adds a won level's points to the player's total, moves the level mark on and saves.
  void CreditWin();
  void RenderStatus(const PuzzleBoard& board);
  void RenderWonLine();
  ScreenCode UpdateBoard(float dt);
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  bool HintsDue() const;

  const PlanetInfo& planet;
  hgeResourceManager* res;
  std::unique_ptr<hgeAnimation> timerAnim;
  // Looked up once; they belong to the resource managers.
  hgeSprite* background = nullptr;
  hgeSprite* scorePanel = nullptr;
  hgeFont* timerFont = nullptr;
  hgeFont* scoreFont = nullptr;
  PuzzleHint hint;
  int boxKind = StartQuestion;
  bool boardShown = false;  // a level was started here and can be drawn
  bool playing = false;     // that level is neither won nor lost
  bool inSave = false;      // it is the level the player's suspended puzzle holds
  bool kept = false;        // suspended since the board last moved
  bool settling = false;    // won; the last cascade is still running
  float settleTime = 0;
  // What the won box tells: the level's points and the total they made.
  int wonPoints = 0, wonTotal = 0;
};
