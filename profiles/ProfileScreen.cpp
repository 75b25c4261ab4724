#include "profiles/ProfileScreen.h"

#include "app/GameData.h"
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
  gui = new hgeGUI();
  gui->AddCtrl(new PushButton(CreateButton, ui::Texture(data, kScript, "texButtonProfileCreate"),
                              PlacedRect(105, 255, 132, 42)));
  gui->AddCtrl(new PushButton(DeleteButton, ui::Texture(data, kScript, "texButtonProfileDelete"),
                              PlacedRect(575, 255, 132, 42)));
  gui->AddCtrl(new PushButton(ChangeButton, ui::Texture(data, kScript, "texButtonProfileChange"),
                              PlacedRect(328, 433, 132, 42)));
  gui->AddCtrl(new PushButton(BackButton, ui::Texture(data, kScript, "texButtonBack"),
                              PlacedRect(324, 488, 140, 45)));
  auto* list = new ListBox(ui::Font(data, kScript, "fntList"), 313, 153, 197, 227);
  gui->AddCtrl(list);
  UserStore* users = data->users;
  // Names are read without selecting anyone: the current player stays as it was.
  for (const std::string& name : users->UserNames()) list->AddItem(name);
  int defaultUser = users->DefaultUser();
  if (defaultUser >= 1 && defaultUser <= list->GetNumItems()) list->SetSelected(defaultUser - 1);
  background = ui::Sprite(data, kScript, "sprMenuProfileBg");
  slots.resize(4);
  slots[Self] = SlotActive;
  hge->System_Log("Объект меню авторизации создан");
}

ProfileScreen::~ProfileScreen() {
  delete createPanel;
  delete help;
  delete question;
  delete gui;
}

ListBox* ProfileScreen::List() const {
  return static_cast<ListBox*>(gui->GetCtrl(NameList));
}

void ProfileScreen::Ask(const char* picture, int what) {
  question = new MessageBoxScreen(data, hge, picture, MessageBoxScreen::YesNoMode);
  pending = what;
  SetSlots(Question, SlotActive, Self, SlotShown);
}

void ProfileScreen::CloseQuestion() {
  SetSlots(Question, SlotOff, Self, SlotActive);
  delete question;
  question = nullptr;
}

void ProfileScreen::ApplyOptions() {
  data->ApplyCursor();
  data->ApplyDisplayMode();
  data->ApplyVolumes();
}

void ProfileScreen::DeleteHighlighted() {
  UserStore* users = data->users;
  ListBox* list = List();
  int f = list->GetSelected();
  if (f < 0 || f >= list->GetNumItems() || !users->RemoveUser(f + 1)) {
    hge->System_Log("Нет пользователя %d для удаления", f + 1);
    return;
  }
  users->Save();
  list->DeleteItem(f);
  int defaultUser = users->DefaultUser();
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
  }
  users->Save();
  ApplyOptions();
}

void ProfileScreen::ChangeToHighlighted() {
  UserStore* users = data->users;
  int s = List()->GetSelected() + 1;
  users->SetDefaultUser(s);
  users->SelectUser(s);
  users->Save();
  ApplyOptions();
}

int ProfileScreen::Update(float dt) {
  UserStore* users = data->users;
  if (CanUpdate(Self)) {
    int id = gui->Update(dt);
    if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = BackButton;
    switch (id) {
      case CreateButton:
        createPanel = new CreateUserScreen(data, hge);
        SetSlots(CreatePanel, SlotActive, Self, SlotOff);
        break;
      case DeleteButton:
        if (users->UserCount() > 0) Ask("texBox11", AskDelete);
        break;
      case ChangeButton:
        if (users->UserCount() > 0) Ask("texBox14", AskChange);
        break;
      case BackButton:
        return Close;
      default:
        break;
    }
  }
  if (CanUpdate(CreatePanel)) {
    int code = createPanel->Update(dt);
    if (code == Created) {
      ListBox* list = List();
      list->AddItem(users->Profile().Name());
      int defaultUser = users->DefaultUser();
      if (defaultUser >= 1 && defaultUser <= list->GetNumItems())
        list->SetSelected(defaultUser - 1);
      help = new HelpScreen(data, hge);
      SetSlots(CreatePanel, SlotOff, Help, SlotActive);
      delete createPanel;
      createPanel = nullptr;
    } else if (code == Close) {
      SetSlots(CreatePanel, SlotOff, Self, SlotActive);
      delete createPanel;
      createPanel = nullptr;
    }
  }
  if (CanUpdate(Question)) {
    int answer = question->Update(dt);
    if (answer == Yes) {
      if (pending == AskDelete)
        DeleteHighlighted();
      else
        ChangeToHighlighted();
      CloseQuestion();
    } else if (answer == No) {
      CloseQuestion();
    }
  }
  if (CanUpdate(Help) && help->Update(dt) != Stay) {
    SetSlots(Help, SlotOff, Self, SlotActive);
    delete help;
    help = nullptr;
  }
  return Stay;
}

void ProfileScreen::Render(float dt) {
  if (CanRender(Self)) {
    if (background) background->Render(0, 0);
    gui->Render();
  }
  if (CanRender(CreatePanel)) createPanel->Render(dt);
  if (CanRender(Help)) help->Render(dt);
  if (CanRender(Question)) question->Render(dt);
}
