#include "puzzle/PuzzleScreen.h"

#include <climits>
#include <cmath>
#include <optional>

#include "app/GameData.h"
#include "platform/Log.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "puzzle/InGameSubmenu.h"
#include "puzzle/PuzzleGame.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"
#include "world/PlanetCatalogue.h"

namespace {

struct BoxSpec {
  const char* picture;
  int mode;
};
// By BoxKind: the start question, the level won, the level lost, a level that cannot be read, a
// suspended level that could not be restored.
constexpr BoxSpec kBoxes[] = {
    {"texBox7", MessageBoxScreen::YesNoMode}, {"texBox8", MessageBoxScreen::YesNoMode},
    {"texBox9", MessageBoxScreen::OkMode},    {"texBox17", MessageBoxScreen::OkMode},
    {"texBox18", MessageBoxScreen::OkMode},
};

// Whole seconds of a clock that may have run below zero; the board keeps clocks far inside the
// range of int.
int WholeSeconds(float t) {
  if (!(t > -1e9f && t < 1e9f)) return 0;
  return static_cast<int>(t);
}

std::optional<SavedPuzzleState> ReadSuspended(const SavedPuzzleRecord& record) {
  if (!record.Readable()) {
    Log("The suspended level holds a value that is not a number as the game writes it");
    return std::nullopt;
  }
  SavedPuzzleState state;
  state.level = record.Level();
  state.score = record.Score();
  state.timeLeft = record.TimePassed();
  state.elapsed = record.TimeGame();
  state.fireCharge = record.BonusFire();
  state.lightCharge = record.BonusLight();
  state.lightKind = record.BonusIndex();
  state.lines = record.ReadLines();
  return state;
}

}  // namespace

int AddPoints(int total, int points) {
  long long sum = static_cast<long long>(total) + points;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

bool KeepLevel(const PuzzleGame& game, UserProfile& profile) {
  bool keep = game.ready && game.Board().timeLeft > 0;
  if (keep) {
    SavedPuzzleState state = game.Suspended();
    profile.SetSaveFlag(1);
    SavedPuzzleRecord& record = profile.SavedPuzzle();
    record.SetScore(state.score);
    record.SetTimePassed(state.timeLeft);
    record.SetTimeGame(state.elapsed);
    record.SetLevel(state.level);
    record.SetBonusFire(state.fireCharge);
    record.SetBonusLight(state.lightCharge);
    record.SetBonusIndex(state.lightKind);
    record.WriteLines(state.lines);
  }
  return keep;
}

bool SuspendLevel(const PuzzleGame& game, UserStore& users) {
  bool keep = KeepLevel(game, users.Profile());
  users.Save();
  return keep;
}

PuzzleScreen::PuzzleScreen(GameData* d, HGE* h, const PlanetInfo& p)
    : Screen(d, h), planet(p), res(d->Resources(p.resPuzzle)) {
  Log("Инициализация объекта меню матч3");
  timerAnim = std::make_unique<hgeAnimation>(res ? res->GetTexture("texTimer") : 0, 60, 1.0f, 0, 0,
                                             105, 80);
  timerAnim->Play();
  background = ui::Sprite(data, planet.resPuzzle.c_str(), "sprBackground");
  scorePanel = ui::Sprite(data, planet.resPuzzle.c_str(), "sprScore");
  timerFont = ui::Font(data, planet.resPuzzle.c_str(), "fntTimer");
  scoreFont = ui::Font(data, "common.res", "fntScore");
  gui = std::make_unique<hgeGUI>();
  const char* script = planet.resPuzzle.c_str();
  gui->AddCtrl(new PushButton(SubmenuButton, ui::Texture(data, script, "texButtonSubMenu"),
                              PlacedRect(60, 550, 140, 45)));
  gui->AddCtrl(new PushButton(ToPlanetButton, ui::Texture(data, script, "texButtonToPlanet"),
                              PlacedRect(600, 550, 140, 45)));
  MakeSlots(3);
  Log("Объект меню матч3 создан");
  if (HintsDue()) hint.Load();
  // The question is only worth asking when there is something to resume.
  if (data->Users()->Profile().SaveFlag() != 0)
    ShowBox(StartQuestion);
  else
    StartPlay(false);
}

PuzzleScreen::~PuzzleScreen() = default;

bool PuzzleScreen::HintsDue() const {
  return data->Users()->Profile().LevelMaxPass() < 1;
}

void PuzzleScreen::ShowBox(int kind) {
  boxKind = kind;
  OpenChild<MessageBoxScreen>(Box, SlotShown, kBoxes[kind].picture, kBoxes[kind].mode);
}

void PuzzleScreen::StartPlay(bool fromSave) {
  if (IsOpen(Box)) CloseChild(Box);
  UserStore* users = data->Users();
  UserProfile& profile = users->Profile();
  PuzzleGame* game = data->Puzzle();
  playing = inSave = boardShown = false;
  if (!game) return;

  bool damaged = false;
  if (fromSave) {
    std::optional<SavedPuzzleState> state = ReadSuspended(profile.SavedPuzzle());
    if (state && game->StartFromSave(res, *state)) {
      playing = inSave = boardShown = true;
      return;
    }
    // Better a fresh level than one that can neither be won nor lost; the player, who asked for
    // the old one, is told.
    Log("The suspended level is damaged: it is dropped and a new level starts");
    profile.SetSaveFlag(0);
    users->Save();
    damaged = true;
  }

  int passed = profile.LevelMaxPass(), count = users->MaxLevel();
  int level;
  if (count > 0 && passed >= count)
    level = hge->Random_Int(0, count - 1);  // every level passed: replay any of them
  else
    level = passed > 0 ? passed : 0;  // the first one not passed yet
  game->StartLevel(res, level);
  if (!game->levelRead) {
    // An unreadable level has an all-plain board, which would count as won at once.
    Log("Level %d cannot be read: back to the planet", level);
    game->ready = false;
    ShowBox(LevelMissing);
    return;
  }
  playing = boardShown = true;
  if (damaged) ShowBox(SaveDamaged);
}

void PuzzleScreen::LevelEnded(int outcome) {
  playing = false;
  UserStore* users = data->Users();
  UserProfile& profile = users->Profile();
  const PuzzleBoard& board = data->Puzzle()->Board();
  // The suspended copy of a level that is over must not be offered again: its points would
  // count twice.
  if (inSave) profile.SetSaveFlag(0);
  inSave = false;
  if (outcome == 1) {
    data->Sound().Play("gameWin.ogg", true);
    profile.SetScore(AddPoints(profile.Score(), board.score));
    // Only the first level not yet passed moves the mark on: an older level resumed from a
    // save, or one replayed at random, does not.
    int passed = profile.LevelMaxPass();
    if (board.level == passed && passed < users->MaxLevel()) profile.SetLevelMaxPass(passed + 1);
    users->Save();
    ShowBox(LevelWon);
  } else {
    data->Sound().Play("gameOver.ogg", true);
    users->Save();
    ShowBox(LevelLost);
  }
}

void PuzzleScreen::Suspend() {
  UserStore* users = data->Users();
  PuzzleGame* game = data->Puzzle();
  if (playing && game) {
    if (SuspendLevel(*game, *users)) inSave = true;
  } else {
    users->Save();
  }
  kept = true;
}

int PuzzleScreen::UpdateBoard(float dt) {
  int id = gui->Update(dt);
  if (hge->Input_KeyDown(HGEK_ESCAPE)) id = SubmenuButton;
  if (id == SubmenuButton) {
    OpenChild<InGameSubmenu>(Submenu, SlotShown, planet);
    return Stay;
  }
  if (id == ToPlanetButton) {
    Suspend();
    return Close;
  }
  PuzzleGame* game = data->Puzzle();
  if (!playing || !game || !game->ready) return Stay;
  FrameInput in = game->ReadInput();
  bool hints = HintsDue() && hint.enabled;
  if (hints) hint.Shield(in);
  int outcome = game->Update(dt, in);
  kept = false;
  if (outcome == 1 || outcome == 2) {
    LevelEnded(outcome);
    return Stay;
  }
  if (hints) hint.Update(dt);
  return Stay;
}

int PuzzleScreen::UpdateBox(float dt) {
  int answer = UpdateChild(Box, dt);
  if (answer == Stay) return Stay;
  switch (boxKind) {
    case StartQuestion:
      if (answer == Yes || answer == No) StartPlay(answer == Yes);
      return Stay;
    case LevelWon:
      if (answer == Yes) {
        StartPlay(false);
        return Stay;
      }
      CloseChild(Box);
      return Close;
    case SaveDamaged:
      CloseChild(Box);  // play goes on with the new level
      return Stay;
    case LevelLost: {
      UserStore* users = data->Users();
      users->Profile().SetSaveFlag(0);
      users->Save();
      CloseChild(Box);
      return Close;
    }
    default:
      CloseChild(Box);
      return Close;
  }
}

int PuzzleScreen::Update(float dt) {
  int result = Stay;
  if (TakeTurn(Board)) result = UpdateBoard(dt);

  int answer = UpdateChild(Submenu, dt);
  if (answer != Stay) {
    if (answer == Quit || answer == ToPlanet) result = answer;
    // Whatever the answer, the level is kept as it stands now.
    Suspend();
    CloseChild(Submenu);
  }

  int boxResult = UpdateBox(dt);
  if (boxResult != Stay) result = boxResult;
  timerAnim->Update(dt);
  return result;
}

void PuzzleScreen::Render(float dt) {
  if (CanRender(Board)) {
    if (background) background->Render(0, 0);
    gui->Render();
    PuzzleGame* game = data->Puzzle();
    if (boardShown && game && game->ready) {
      const PuzzleBoard& board = game->Board();
      int seconds = WholeSeconds(board.timeLeft);
      // A seconds hand going round once a minute; SetFrame wraps a negative frame.
      timerAnim->SetFrame((60 - seconds) % 60);
      timerAnim->Render(10, 0);
      if (timerFont) timerFont->printf(95, 50, HGETEXT_CENTER, "%i", seconds / 60);
      if (scorePanel) scorePanel->Render(262, 0);
      if (scoreFont) scoreFont->printf(400, 8, HGETEXT_CENTER, "%i", board.score);
      game->Render(dt);
      if (HintsDue() && hint.enabled) hint.Draw();
    }
  }
  RenderChild(Submenu, dt);
  RenderChild(Box, dt);
}

void PuzzleScreen::OnClose() {
  if (playing && !kept) Suspend();
}
