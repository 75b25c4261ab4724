// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PlanetChangeScreen.h"

#include "core/GameData.h"
#include "platform/Log.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "ui/HelpScreen.h"
#include "ui/HintPicture.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/UiResources.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetScreen.h"

namespace {

// Presents the planets one at a time in a single shared set of controls. The constructor loads
// every planet's textures and asks the profile which planets are owned; ShowPlanet then puts the
// pictures of the planet at index into the controls. UpdateSelf turns a pressed button into a new
// index or an opened child screen, and FollowChild takes the child's answer, where a Yes to the
// purchase question leads to Buy. index selects the pictures, the catalogue entry and the row of
// kPictures alike, so it has to stay from 0 to kPlanetCount - 1.
constexpr const char* kScript = "res.res";

// The pictures of the three planets, in catalogue order, with the message pictures (of
// "common.res") that ask before a purchase and that refuse one for want of points: each shows
// the planet it is about. The first planet is never bought; it shares the second's.
struct PictureNames {
  const char* ball;
  const char* buy;
  const char* enter;
  const char* left;
  const char* right;
  const char* buyQuestion;
  const char* tooFewPoints;
};
// The array takes its size from the catalogue, so a raised kPlanetCount still compiles without a
// new row here; the names of that row would be null pointers.
constexpr PictureNames kPictures[PlanetCatalogue::kPlanetCount] = {
    {"texGrassBall", "texGrassBuy", "texGrassEnter", "texGrassLeft", "texGrassRight", "texBox5",
     "texBox18"},
    {"texSandBall", "texSandBuy", "texSandEnter", "texSandLeft", "texSandRight", "texBox5",
     "texBox18"},
    {"texSnowBall", "texSnowBuy", "texSnowEnter", "texSnowLeft", "texSnowRight", "texBox19",
     "texBox6"},
};

}  // namespace

PlanetChangeScreen::PlanetChangeScreen(GameData* d, HGE* h) : Screen(d, h) {
  Log("Инициализация объекта выбора планеты");
  gui = std::make_unique<hgeGUI>();
  // Sized once and never resized afterwards, so references to its elements stay valid. Each entry
  // starts out locked until the profile is asked below.
  planetPictures.resize(PlanetCatalogue::kPlanetCount);
  for (int i = 0; i < PlanetCatalogue::kPlanetCount; ++i) {
    PlanetPictures& p = planetPictures[i];
    p.ballTexture = ui::Texture(data, kScript, kPictures[i].ball);
    p.buyTexture = ui::Texture(data, kScript, kPictures[i].buy);
    p.enterTexture = ui::Texture(data, kScript, kPictures[i].enter);
    p.leftTexture = ui::Texture(data, kScript, kPictures[i].left);
    p.rightTexture = ui::Texture(data, kScript, kPictures[i].right);
  }
  // Asking for planet 0 first, making it current, leaves the profile on the first planet when the
  // player owns it; the others are only looked at.
  UserProfile& profile = data->Users()->Profile();
  for (int i = 0; i < PlanetCatalogue::kPlanetCount; ++i)
    planetPictures[i].locked = !profile.SelectPlanet(i, i == 0);
  planetPictures[index].locked = false;  // the first planet can always be entered

  const PlanetPictures& shown = planetPictures[index];
  gui->Add<StaticImage>(Ball, 160, 69, shown.ballTexture);
  gui->Add<PushButton>(LeftButton, shown.leftTexture, PlacedRect(235, 423, 108, 54));
  gui->Add<PushButton>(RightButton, shown.rightTexture, PlacedRect(459, 423, 108, 54));
  gui->Add<PushButton>(EnterButton, shown.enterTexture, PlacedRect(356, 419, 91, 81));
  gui->Add<HintPicture>(BuyButton, PlacedRect(356, 419, 91, 81), 91, 81, shown.buyTexture,
                        ui::Texture(data, "common.res", "texPopUp"), 40, 0);
  gui->Add<PushButton>(HideButton, ui::Texture(data, kScript, "texButtonHide"),
                       PlacedRect(12, 12, 80, 80));
  gui->Add<PushButton>(HelpButton, ui::Texture(data, kScript, "texButtonQuation"),
                       PlacedRect(708, 12, 80, 80));
  // HGE keeps visibility (drawing) and enabling (input) apart, so a control is taken away by
  // switching off both. Enter and Buy cover the same rectangle, and only one may react.
  gui->ShowCtrl(BuyButton, false);
  gui->EnableCtrl(BuyButton, false);
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(EnterButton);  // or Buy, see ShowPlanet
  background = ui::Sprite(data, kScript, "sprPlanetChangeBg");
  scoreFont = ui::Font(data, "common.res", "fntScore");
  // One slot for each value of Slot, 0 to 3; a new child screen needs a larger count.
  MakeSlots(4);
  ShowPlanet();
  Log("Объект выбора планеты создан");
}

PlanetChangeScreen::~PlanetChangeScreen() = default;

// An index outside the list counts as locked, so callers may ask about a planet that does not
// exist.
bool PlanetChangeScreen::Locked(int planet) const {
  return planet < 0 || planet >= static_cast<int>(planetPictures.size()) ||
         planetPictures[planet].locked;
}

// Brings the shared controls in line with index and the planet's locked flag. It has to follow
// every change of either, as it does after the arrows and after a purchase.
void PlanetChangeScreen::ShowPlanet() {
  const PlanetPictures& p = planetPictures[index];
  static_cast<StaticImage*>(gui->GetCtrl(Ball))->SetTexture(p.ballTexture);
  static_cast<PushButton*>(gui->GetCtrl(LeftButton))->SetTexture(p.leftTexture);
  static_cast<PushButton*>(gui->GetCtrl(RightButton))->SetTexture(p.rightTexture);
  // These switches come before the focus is moved below: HGE gives the focus only to a control
  // that is visible and enabled.
  gui->ShowCtrl(EnterButton, !p.locked);
  gui->EnableCtrl(EnterButton, !p.locked);
  gui->ShowCtrl(BuyButton, p.locked);
  gui->EnableCtrl(BuyButton, p.locked);
  if (p.locked)
    static_cast<HintPicture*>(gui->GetCtrl(BuyButton))->SetPicture(p.buyTexture, 91, 81);
  else
    static_cast<PushButton*>(gui->GetCtrl(EnterButton))->SetTexture(p.enterTexture);
  // Enter and Buy share one place: the focus on either stays on the one shown.
  int focus = gui->GetFocus();
  if (focus == EnterButton || focus == BuyButton) gui->SetFocus(p.locked ? BuyButton : EnterButton);
}

void PlanetChangeScreen::OpenHelp() {
  OpenChild<HelpScreen>(Help, SlotOff);
}

void PlanetChangeScreen::UpdateSelf(float dt, ScreenCode& result) {
  int id = gui->Update(dt);
  // Escape counts as the hide button, but only in a frame where no control reported itself, so a
  // pressed button wins.
  if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = HideButton;
  UserProfile& profile = data->Users()->Profile();
  const PlanetInfo* planet = data->Planets()->Planet(index);
  switch (id) {
    case HelpButton:
      OpenHelp();
      break;
    case EnterButton:
      // The planet has to be made current before the screen opens, because PlanetScreen builds its
      // scene from the profile's current planet. It also keeps a reference to *planet, so the
      // catalogue entry must outlive it.
      if (planet && profile.SelectPlanet(index, true))
        OpenChild<PlanetScreen>(Planet, SlotHidden, *planet);
      break;
    case BuyButton:
      // Reached only for a planet the profile does not own, since a successful selection ends the
      // case without a box.
      if (!planet || profile.SelectPlanet(index, true)) break;  // owned already
      // A score equal to the cost is enough: at a cost of 100, 100 points bring the question and
      // 99 the refusal.
      if (profile.Score() >= planet->cost) {
        OpenChild<MessageBoxScreen>(Message, SlotShown, kPictures[index].buyQuestion,
                                    MessageBoxScreen::YesNoMode);
        // Must match the box just opened, because FollowChild accepts Yes and No for this kind
        // only and Ok for the other only.
        boxKind = ConfirmPurchase;
      } else {
        OpenChild<MessageBoxScreen>(Message, SlotShown, kPictures[index].tooFewPoints,
                                    MessageBoxScreen::OkMode);
        boxKind = NotEnoughPoints;
      }
      break;
    case LeftButton:
      // The arrows wrap round: with three planets, left from 0 goes to 2 and right from 2 goes to
      // 0.
      index = index == 0 ? PlanetCatalogue::kPlanetCount - 1 : index - 1;
      ShowPlanet();
      break;
    case RightButton:
      index = index == PlanetCatalogue::kPlanetCount - 1 ? 0 : index + 1;
      ShowPlanet();
      break;
    case HideButton:
      result = ScreenCode::Close;
      break;
    default:
      break;
  }
}

// Carries out a confirmed purchase of the planet at index. It looks up the planet and the score
// again and changes nothing if the planet is missing or the points no longer suffice.
void PlanetChangeScreen::Buy() {
  const PlanetInfo* planet = data->Planets()->Planet(index);
  if (!planet) return;
  UserStore* users = data->Users();
  UserProfile& profile = users->Profile();
  int score = profile.Score();
  // The box was opened against the score of that moment; a purchase never leaves a debt.
  if (score < planet->cost) return;
  // Cleared before ShowPlanet below, which reads the flag to replace Buy with Enter.
  planetPictures[index].locked = false;
  profile.AddPlanet(planet->id, planet->name);
  profile.SetScore(score - planet->cost);
  // Saved only after both the planet and the new score are in the profile, so the file gets them
  // together: 500 points less a cost of 300 are stored as 200 along with the planet.
  users->Save();
  Log("Куплена планета %s", planet->name.c_str());
  ShowPlanet();
}

// The screen's own input comes first, and its result is handed to UpdateChildren, which settles
// the code returned.
ScreenCode PlanetChangeScreen::Update(float dt) {
  ScreenCode result = ScreenCode::Stay;
  if (TakeTurn(Self)) UpdateSelf(dt, result);
  return UpdateChildren(dt, {Planet, Help, Message}, result);
}

ScreenCode PlanetChangeScreen::FollowChild(int slot, ScreenCode code) {
  switch (slot) {
    case Planet:
      CloseChild(Planet);  // it writes the planet back and saves as it closes
      // Only Quit is passed on to end the game; any other code from the planet leads back to this
      // selection.
      return code == ScreenCode::Quit ? ScreenCode::Quit : ScreenCode::Stay;
    case Message:
      // An answer that does not fit the kind of box leaves it open and changes nothing.
      if (boxKind == ConfirmPurchase && (code == ScreenCode::Yes || code == ScreenCode::No)) {
        if (code == ScreenCode::Yes) Buy();
        CloseChild(Message);
      } else if (boxKind == NotEnoughPoints && code == ScreenCode::Ok) {
        CloseChild(Message);
      }
      return ScreenCode::Stay;
    default:  // the help
      CloseChild(slot);
      return ScreenCode::Stay;
  }
}

void PlanetChangeScreen::Render(float dt) {
  if (CanRender(Self)) {
    if (background) background->Render(0, 0);
    gui->Render();
    if (scoreFont)
      scoreFont->printf(400, 110, HGETEXT_CENTER, "%i", data->Users()->Profile().Score());
  }
  // The children are drawn after the screen's own picture and so lie over it, the message box on
  // top of all.
  RenderChild(Planet, dt);
  RenderChild(Help, dt);
  RenderChild(Message, dt);
}
