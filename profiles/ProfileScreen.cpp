// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/ProfileScreen.h"

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "profiles/CreateUserScreen.h"
#include "profiles/UserStore.h"
#include "ui/HelpScreen.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"

namespace {

constexpr const char* kScript = "res.res";

}  // namespace

ProfileScreen::ProfileScreen(GameData* d, HGE* h) : Screen(d, h) {
  hge->System_Log("Инициализация объекта меню авторизации");
  gui = std::make_unique<hgeGUI>();
  gui->Add<PushButton>(CreateButton, ui::Texture(data, kScript, "texButtonProfileCreate"),
                       PlacedRect(105, 255, 132, 42));
  gui->Add<PushButton>(DeleteButton, ui::Texture(data, kScript, "texButtonProfileDelete"),
                       PlacedRect(575, 255, 132, 42));
  gui->Add<PushButton>(ChangeButton, ui::Texture(data, kScript, "texButtonProfileChange"),
                       PlacedRect(328, 433, 132, 42));
  gui->Add<PushButton>(BackButton, ui::Texture(data, kScript, "texButtonBack"),
                       PlacedRect(324, 488, 140, 45));
  ListBox& list = gui->Add<ListBox>(ui::Font(data, kScript, "fntList"), 313, 153, 197, 227);
  UserStore* users = data->Users();
  // Names are read without selecting anyone: the current player stays as it was.
  for (const std::string& name : users->UserNames()) list.AddItem(name);
  int defaultUser = users->DefaultUser();
  if (defaultUser >= 1 && defaultUser <= list.GetNumItems()) list.SetSelected(defaultUser - 1);
  somebodyPlaying = users->CurrentUser() > 0;
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(list.GetNumItems() > 0 ? NameList : CreateButton);
  background = ui::Sprite(data, kScript, "sprMenuProfileBg");
  MakeSlots(4);
  hge->System_Log("Объект меню авторизации создан");
}

ProfileScreen::~ProfileScreen() = default;

ListBox* ProfileScreen::List() const {
  return static_cast<ListBox*>(gui->GetCtrl(NameList));
}

void ProfileScreen::Ask(const char* picture, int what) {
  auto& box =
      OpenChild<MessageBoxScreen>(Question, SlotShown, picture, MessageBoxScreen::YesNoMode);
  // A deleted player is gone for good, with every planet and level: Enter alone must not do it.
  if (what == AskDelete) box.StartOnNo();
  pending = what;
}

void ProfileScreen::CloseQuestion() {
  CloseChild(Question);
}

void ProfileScreen::ApplyOptions() {
  data->ApplyCursor();
  data->ApplyDisplayMode();
  data->ApplyVolumes();
}

void ProfileScreen::DeleteHighlighted() {
  UserStore* users = data->Users();
  ListBox* list = List();
  int f = list->GetSelected();
  if (f < 0 || f >= list->GetNumItems() || !users->RemoveUser(f + 1)) {
    hge->System_Log("Нет пользователя %d для удаления", f + 1);
    return;
  }
  users->Save();
  list->DeleteItem(f);
  // Whoever was playing goes on playing: the profile still holds them wherever they have moved
  // to in the shortened list, and the default follows them there.
  int stillPlaying = users->CurrentUser();
  int defaultUser = stillPlaying > 0 ? stillPlaying : users->DefaultUser();
  if (defaultUser >= 1 && defaultUser - 1 < list->GetNumItems()) list->SetSelected(defaultUser - 1);
  // With the last entry gone and the default pointing past the list, the entry that moved up to
  // the deleted one's place is gone too: take the new last entry, so that the profile is bound
  // to a player who still exists.
  if (list->GetSelected() >= list->GetNumItems()) list->SetSelected(list->GetNumItems() - 1);
  int s = list->GetSelected();
  if (users->UserCount() > 0) {
    users->SetDefaultUser(s + 1);
    users->SelectUser(s + 1);
  } else {
    users->SetDefaultUser(0);
    somebodyPlaying = false;
  }
  users->Save();
  ApplyOptions();
}

void ProfileScreen::ChangeToHighlighted() {
  UserStore* users = data->Users();
  int s = List()->GetSelected() + 1;
  users->SetDefaultUser(s);
  users->SelectUser(s);
  users->Save();
  ApplyOptions();
}

ScreenCode ProfileScreen::Update(float dt) {
  UserStore* users = data->Users();
  if (TakeTurn(Self)) {
    int id = gui->Update(dt);
    if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = BackButton;
    switch (id) {
      case CreateButton:
        OpenChild<CreateUserScreen>(CreatePanel, SlotOff);
        break;
      case DeleteButton:
        if (users->UserCount() > 0) Ask("texBox11", AskDelete);
        break;
      case ChangeButton:
        // "Change player?" guards the one who plays; with nobody playing yet there is nothing
        // to guard, and the choice is made at once.
        if (users->UserCount() > 0 && somebodyPlaying)
          Ask("texBox14", AskChange);
        else if (users->UserCount() > 0)
          ChangeToHighlighted();
        break;
      case BackButton:
        return ScreenCode::Close;
      default:
        break;
    }
  }
  UpdateChildren(dt, {CreatePanel, Question, Help});
  return ScreenCode::Stay;
}

ScreenCode ProfileScreen::FollowChild(int slot, ScreenCode code) {
  switch (slot) {
    case CreatePanel:
      if (code == ScreenCode::Created) {
        UserStore* users = data->Users();
        ListBox* list = List();
        list->AddItem(users->Profile().Name());
        int defaultUser = users->DefaultUser();
        if (defaultUser >= 1 && defaultUser <= list->GetNumItems())
          list->SetSelected(defaultUser - 1);
        // A new player is shown the help at once; the list waits behind it.
        CloseChild(CreatePanel, Help);
        OpenBeside<HelpScreen>(Help);
      } else if (code == ScreenCode::Close) {
        CloseChild(CreatePanel);
      }
      break;
    case Question:
      if (code == ScreenCode::Yes) {
        if (pending == AskDelete)
          DeleteHighlighted();
        else
          ChangeToHighlighted();
        CloseQuestion();
      } else if (code == ScreenCode::No) {
        CloseQuestion();
      }
      break;
    default:  // the help
      CloseChild(slot);
      break;
  }
  return ScreenCode::Stay;
}

void ProfileScreen::Render(float dt) {
  if (CanRender(Self)) {
    if (background) background->Render(0, 0);
    gui->Render();
  }
  for (int slot : {CreatePanel, Help, Question}) RenderChild(slot, dt);
}
