// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/PuzzleScreen.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/GameData.h"
#include "platform/Log.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeGUIObject.h"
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
    {"texBox20", MessageBoxScreen::OkMode},
};

// A won board that keeps cascading for longer than this opens the box all the same (a cell no
// generator can reach would keep it waiting for ever).
constexpr float kSettleLimit = 6.0f;

// The minutes badge of the clock: where its text is centred and how wide it may run.
constexpr float kBadgeX = 93, kBadgeY = 62, kBadgeWidth = 34;
// How wide the texts may run: the level beside the clock (up to the score panel), the total in
// the corner (from the score panel on) and the won box's line under its words.
constexpr float kLabelWidth = 136, kTotalWidth = 180, kWonLineWidth = 290;

// Prints text with the font at `scale`, smaller when it would run wider than maxWidth; y is the
// top, or the middle when `middle`. The font gets its own scale back: the script's other users
// share it.
void PrintFitted(hgeFont& font, float x, float y, int align, const char* text, float maxWidth,
                 float scale = 1.0f, bool middle = false) {
  float kept = font.GetScale();
  font.SetScale(scale);
  float width = font.GetStringWidth(text);
  if (width > maxWidth) font.SetScale(scale * maxWidth / width);
  if (middle) y -= font.GetHeight() * font.GetScale() / 2;
  font.Render(x, y, align, text);
  font.SetScale(kept);
}

// Whole seconds of a clock that may have run below zero; the board keeps clocks far inside the
// range of int.
int WholeSeconds(float t) {
  // Written as a negated range so that NaN also gives 0; casting such a value to int would be
  // undefined. The cast cuts toward zero: -0.5 becomes 0.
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
  // Added in the wider type first, because an int sum could overflow before it was checked:
  // INT_MAX - 5 plus 10 ends at INT_MAX.
  long long sum = static_cast<long long>(total) + points;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

bool KeepLevel(const PuzzleGame& game, UserProfile& profile) {
  bool keep = game.Ready() && game.Board().TimeLeft() > 0;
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
  gui->Add<PushButton>(SubmenuButton, ui::Texture(data, script, "texButtonSubMenu"),
                       PlacedRect(60, 550, 140, 45));
  gui->Add<PushButton>(ToPlanetButton, ui::Texture(data, script, "texButtonToPlanet"),
                       PlacedRect(600, 550, 140, 45));
  // The arrows, Enter and Space belong to the board: Tab brings the focus to the buttons, and
  // past them or with an arrow gives the keys back to the board.
  gui->SetNavMode(HGEGUI_TAB | HGEGUI_LETGO);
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

// Asked afresh each time, so the hints end as soon as the first win raises the mark to 1, even
// while this screen stays open.
bool PuzzleScreen::HintsDue() const {
  return data->Users()->Profile().LevelMaxPass() < 1;
}

void PuzzleScreen::ShowBox(int kind) {
  // Remembered because the same answer means different things in different boxes; UpdateBox
  // switches on it.
  boxKind = kind;
  OpenChild<MessageBoxScreen>(Box, SlotShown, kBoxes[kind].picture, kBoxes[kind].mode);
}

void PuzzleScreen::StartPlay(bool fromSave) {
  if (IsOpen(Box)) CloseChild(Box);
  UserStore* users = data->Users();
  UserProfile& profile = users->Profile();
  PuzzleGame* game = data->Puzzle();
  playing = inSave = boardShown = settling = false;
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
  if (!game->StartLevel(res, level)) {
    // An unreadable level has an all-plain board, which would count as won at once: it is
    // neither played, drawn nor kept (playing and boardShown stay false).
    Log("Level %d cannot be read: back to the planet", level);
    ShowBox(LevelMissing);
    return;
  }
  playing = boardShown = true;
  if (damaged) ShowBox(SaveDamaged);
}

void PuzzleScreen::CreditWin() {
  playing = settling = false;
  UserStore* users = data->Users();
  UserProfile& profile = users->Profile();
  const PuzzleBoard& board = data->Puzzle()->Board();
  // The suspended copy of a level that is over must not be offered again: its points would
  // count twice.
  if (inSave) profile.SetSaveFlag(0);
  inSave = false;
  wonPoints = board.Score();
  profile.SetScore(AddPoints(profile.Score(), board.Score()));
  wonTotal = profile.Score();
  // Only the first level not yet passed moves the mark on: an older level resumed from a save,
  // or one replayed at random, does not.
  int passed = profile.LevelMaxPass();
  if (board.Level() == passed && passed < users->MaxLevel()) profile.SetLevelMaxPass(passed + 1);
  users->Save();
}

void PuzzleScreen::LevelEnded(LevelResult outcome) {
  if (outcome == LevelResult::Won) {
    CreditWin();
    data->Sound().Play("gameWin.ogg", true);
    ShowBox(LevelWon);
    return;
  }
  playing = settling = false;
  UserStore* users = data->Users();
  if (inSave) users->Profile().SetSaveFlag(0);
  inSave = false;
  data->Sound().Play("gameOver.ogg", true);
  users->Save();
  ShowBox(LevelLost);
}

void PuzzleScreen::Suspend() {
  UserStore* users = data->Users();
  PuzzleGame* game = data->Puzzle();
  if (playing && game) {
    // The save now holds this very level, so LevelEnded has to drop it when the level is over.
    if (SuspendLevel(*game, *users)) inSave = true;
  } else {
    users->Save();
  }
  kept = true;
}

ScreenCode PuzzleScreen::UpdateBoard(float dt) {
  // The meters join the buttons in the Tab order; a new level builds them anew.
  const hgeGUIObject* meter = data->Puzzle() ? data->Puzzle()->Meter(100) : nullptr;
  gui->SetFocusPartner(meter ? meter->gui : nullptr);
  // While the ring is on a button or a meter, Enter, Space and the arrow that lets go of it are
  // the controls', not the board's.
  bool controlsHaveKeys = gui->ControlHasKeys();
  int id = gui->Update(dt);
  PuzzleGame* game = data->Puzzle();
  // Escape first puts down what the board holds, a picked chip or an armed bonus; with nothing
  // there it opens the submenu.
  bool escape = hge->Input_KeyDown(HGEK_ESCAPE);
  bool boardEscape =
      escape && playing && !settling && game && game->Ready() && game->Board().TakesEscape();
  if (escape && !boardEscape) id = SubmenuButton;
  // A controller that goes away mid-level pauses it: its player may be gone with it.
  if (hge->Input_PadDisconnected() && playing) id = SubmenuButton;
  // A won level only waits for its board to come to rest; leaving then would lose the win.
  if (settling) id = 0;
  if (id == SubmenuButton) {
    OpenChild<InGameSubmenu>(Submenu, SlotShown, planet);
    return ScreenCode::Stay;
  }
  if (id == ToPlanetButton) {
    Suspend();
    return ScreenCode::Close;
  }
  if (!playing || !game || !game->Ready()) return ScreenCode::Stay;
  PuzzleBoard& board = game->Board();
  // The board of a won level takes no more moves: the pointer is kept off it.
  FrameInput in;
  if (settling)
    in.x = in.y = -1;
  else
    in = game->ReadInput();
  in.cancel = boardEscape;
  if (controlsHaveKeys) {
    in.arrow = 0;
    in.pick = false;
  }
  bool hints = HintsDue() && hint.enabled;
  if (hints) hint.Shield(in);
  // Reading a hint costs no time; nor does the cascade after the win.
  board.HoldClock(settling || (hints && hint.Showing()));
  LevelResult outcome = game->Update(dt, in);
  kept = false;
  if (hints) hint.Update(dt);
  if (settling) {
    settleTime += dt;
    if (board.Settled() || settleTime >= kSettleLimit) LevelEnded(LevelResult::Won);
    return ScreenCode::Stay;
  }
  if (outcome == LevelResult::Won) {
    // The points of chips still vanishing and of the lines their falls make count too: the box
    // opens when the board has come to rest.
    settling = true;
    settleTime = 0;
    if (board.Settled()) LevelEnded(LevelResult::Won);
  } else if (outcome == LevelResult::Lost) {
    LevelEnded(LevelResult::Lost);
  }
  return ScreenCode::Stay;
}

ScreenCode PuzzleScreen::FollowChild(int slot, ScreenCode answer) {
  if (slot == Submenu) {
    // Whatever the submenu's answer, the level is kept as it stands now.
    Suspend();
    CloseChild(Submenu);
    return answer == ScreenCode::Quit || answer == ScreenCode::ToPlanet ? answer : ScreenCode::Stay;
  }
  switch (boxKind) {  // the box's answer
    case StartQuestion:
      if (answer == ScreenCode::Yes || answer == ScreenCode::No)
        StartPlay(answer == ScreenCode::Yes);
      return ScreenCode::Stay;
    case LevelWon:
      if (answer == ScreenCode::Yes) {
        StartPlay(false);
        return ScreenCode::Stay;
      }
      CloseChild(Box);
      return ScreenCode::Close;
    case SaveDamaged:
      CloseChild(Box);  // play goes on with the new level
      return ScreenCode::Stay;
    case LevelLost: {
      UserStore* users = data->Users();
      users->Profile().SetSaveFlag(0);
      users->Save();
      CloseChild(Box);
      return ScreenCode::Close;
    }
    default:
      CloseChild(Box);
      return ScreenCode::Close;
  }
}

ScreenCode PuzzleScreen::Update(float dt) {
  ScreenCode result = ScreenCode::Stay;
  if (TakeTurn(Board)) result = UpdateBoard(dt);
  result = UpdateChildren(dt, {Submenu, Box}, result);
  timerAnim->Update(dt);
  return result;
}

void PuzzleScreen::RenderStatus(const PuzzleBoard& board) {
  int seconds = WholeSeconds(board.TimeLeft());
  // A seconds hand going round once a minute; SetFrame wraps a negative frame.
  timerAnim->SetFrame((60 - seconds) % 60);
  timerAnim->Render(10, 0);
  if (timerFont) {
    // The badge reads as the time left, minutes and seconds, shrunk to fit when it is long.
    int left = seconds > 0 ? seconds : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
    PrintFitted(*timerFont, kBadgeX, kBadgeY, HGETEXT_CENTER, text, kBadgeWidth, 0.8f, true);
    // Players count their levels from one.
    std::string level = data->Language().Word("puzzle.level", {std::to_string(board.Level() + 1)});
    PrintFitted(*timerFont, 122, 14, HGETEXT_LEFT, level.c_str(), kLabelWidth);
  }
  if (scorePanel) scorePanel->Render(262, 0);
  if (scoreFont) scoreFont->printf(400, 8, HGETEXT_CENTER, "%i", board.Score());
  // The player's total so far, in the top right corner, clear of the score panel.
  if (timerFont) {
    std::string total =
        data->Language().Word("puzzle.total", {std::to_string(data->Users()->Profile().Score())});
    PrintFitted(*timerFont, 730, 14, HGETEXT_RIGHT, total.c_str(), kTotalWidth);
  }
}

void PuzzleScreen::RenderWonLine() {
  auto* box = Child<MessageBoxScreen>(Box);
  hgeGUIObject* picture = box ? box->Gui()->GetCtrl(1) : nullptr;
  if (!picture || !timerFont || boxKind != LevelWon) return;
  // Under the words of the box, left free by its picture for it.
  float x = picture->rect.x1 + kWonLineX, y = picture->rect.y1 + kWonLineTop;
  std::string text =
      data->Language().Word("puzzle.won", {std::to_string(wonPoints), std::to_string(wonTotal)});
  PrintFitted(*timerFont, x, y, HGETEXT_CENTER, text.c_str(), kWonLineWidth);
}

void PuzzleScreen::Render(float dt) {
  if (CanRender(Board)) {
    if (background) background->Render(0, 0);
    gui->Render();
    PuzzleGame* game = data->Puzzle();
    if (boardShown && game && game->Ready()) {
      RenderStatus(game->Board());
      game->Render(dt);
      if (HintsDue() && hint.enabled) hint.Draw();
    }
  }
  RenderChild(Submenu, dt);
  RenderChild(Box, dt);
  RenderWonLine();
}

void PuzzleScreen::OnClose() {
  // A window closed while a won board settles still keeps the win.
  if (settling)
    CreditWin();
  else if (playing && !kept)
    Suspend();
}
