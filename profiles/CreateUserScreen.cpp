// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/CreateUserScreen.h"

#include <algorithm>
#include <cstring>

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/TextEntry.h"
#include "ui/UiResources.h"

namespace {

constexpr const char* kScript = "res.res";

}  // namespace

CreateUserScreen::CreateUserScreen(GameData* d, HGE* h) : Screen(d, h) {
  slideElapsed = 0;
  direction = 1;
  state = Open;
  gui = std::make_unique<hgeGUI>();
  gui->Add<StaticImage>(Picture, 180, -338, ui::Texture(data, kScript, "texCreateUser"));
  gui->Add<TextEntry>(ui::Font(data, kScript, "fntText"), 306, -189, 200);
  gui->Add<PushButton>(OkButton, ui::Texture(data, kScript, "texButtonCreateOk"),
                       PlacedRect(295, -137, 109, 42));
  gui->Add<PushButton>(CancelButton, ui::Texture(data, kScript, "texButtonCreateCancel"),
                       PlacedRect(412, -137, 109, 42));
  // The panel opens ready for typing.
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(Name);
  background = ui::Sprite(data, kScript, "sprMainBg");
  MakeSlots(2);
}

CreateUserScreen::~CreateUserScreen() = default;

const std::string& CreateUserScreen::TypedName() const {
  return static_cast<TextEntry*>(gui->GetCtrl(Name))->text;
}

bool CreateUserScreen::Slide(float dt) {
  if (slideElapsed >= slideTime) return false;
  slideElapsed += dt;
  gui->Move(dt * static_cast<float>(direction) * speedX,
            dt * static_cast<float>(direction) * speedY);
  return true;
}

void CreateUserScreen::StartClosing(State next) {
  slideElapsed = 0;
  direction = -1;
  state = next;
}

void CreateUserScreen::ShowMessage(const char* picture) {
  OpenChild<MessageBoxScreen>(Message, SlotShown, picture, MessageBoxScreen::OkMode);
}

void CreateUserScreen::TryCreate() {
  std::string name = TypedName();
  if (name.empty()) {
    ShowMessage("texBox10");
    return;
  }
  UserStore* users = data->Users();
  // Names are read without selecting anyone, so the current player stays as it was.
  std::vector<std::string> taken = users->UserNames();
  if (std::find(taken.begin(), taken.end(), name) != taken.end()) {
    ShowMessage("texBox15");
    return;
  }
  if (!users->AddUser(name, 0)) {
    hge->System_Log("Пользователь %s не создан", name.c_str());
    StartClosing(Cancelled);
    return;
  }
  // A new player keeps the window as it is now: creating a profile must not throw a windowed
  // game into full screen, nor the other way round.
  users->Profile().Options().SetFullScreen(hge->System_GetState(HGE_WINDOWED) ? 0 : 1);
  users->Save();
  // The new player is the current one now: their options take over, as after a change.
  data->ApplyCursor();
  data->ApplyDisplayMode();
  data->ApplyVolumes();
  StartClosing(Done);
}

void CreateUserScreen::KeepOpenInTheField() {
  // The buttons take the focus when the pointer crosses them, as the panel slides under a
  // resting pointer for instance; the name is the only thing to type here, so editing keys
  // bring the focus back to it. Enter and Space still press a button the pointer is over. In
  // the keyboard's ring Left and Right go from button to button instead.
  if (gui->GetFocus() == Name) return;
  bool ring = gui->KeyFocusShown();
  for (const hgeKeyClick& k : hge->Input_GetKeyClicks()) {
    bool caret = !ring && (k.key == HGEK_LEFT || k.key == HGEK_RIGHT);
    bool editing = k.key == HGEK_BACKSPACE || k.key == HGEK_DELETE || caret ||
                   (k.chr > 0 && k.chr < 128 && std::strchr(TextEntry::kAllowed, k.chr));
    if (editing) {
      gui->SetFocus(Name);
      return;
    }
  }
}

ScreenCode CreateUserScreen::Update(float dt) {
  if (state != Open && !Slide(dt)) return state == Done ? ScreenCode::Created : ScreenCode::Close;
  if (TakeTurn(0)) {
    Slide(dt);
    if (state == Open) KeepOpenInTheField();
    int id = gui->Update(dt);
    // Once answered the panel only leaves: a second click on its way up must neither add a
    // player again nor turn a creation into a cancel.
    if (state == Open) {
      if (id == 0 && hge->Input_KeyDown(HGEK_ENTER)) id = OkButton;
      if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = CancelButton;
      if (id == OkButton)
        TryCreate();
      else if (id == CancelButton)
        StartClosing(Cancelled);
    }
  }
  UpdateChildren(dt, {Message});  // the box only tells, and closes on its OK
  return ScreenCode::Stay;
}

void CreateUserScreen::Render(float dt) {
  if (CanRender(0)) {
    if (background) background->Render(0, 0);
    gui->Render();
  }
  RenderChild(Message, dt);
}
