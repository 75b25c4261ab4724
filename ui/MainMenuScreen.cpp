/*
 * Runs the menu in slot Self and opens each other screen as a child with a slot of its own.
 * UpdateMenu turns a click or Escape into a new child and moves the slots so that the menu is
 * hidden, or drawn but frozen, meanwhile. Update then polls the children, and the code a child
 * returns decides when it is deleted, its pointer cleared and the menu made active again. Between
 * calls a child's slot is in use only while its pointer is set, so slot and pointer must change
 * together: the pointers are used without a null check.
 */
#include "ui/MainMenuScreen.h"

#include <strings.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/GameData.h"
#include "app/Shell.h"
#include "platform/Files.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "profiles/CreateUserScreen.h"
#include "profiles/ProfileScreen.h"
#include "profiles/UserStore.h"
#include "ui/CreditsScreen.h"
#include "ui/MessageBoxScreen.h"
#include "ui/OptionsScreen.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"
#include "world/PlanetChangeScreen.h"

namespace {

constexpr const char* kScript = "res.res";

// The address of a Windows internet shortcut ("[InternetShortcut]" and a "URL=" line), when it
// is a web address: nothing else in the game folder is worth handing to the desktop's opener.
std::string WebsiteAddress(const std::string& shortcut) {
  std::istringstream lines(shortcut);
  // getline splits at '\n' alone, so a file with Windows line ends leaves '\r' on its lines.
  // Unless it is stripped, the character check below would reject the address.
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() < 4 || strncasecmp(line.c_str(), "URL=", 4) != 0) continue;
    std::string address = line.substr(4);
    bool web = strncasecmp(address.c_str(), "https://", 8) == 0 ||
               strncasecmp(address.c_str(), "http://", 7) == 0;
    // Only printable ASCII without spaces passes: c > 32 drops the space and control characters, c
    // < 127 drops DEL and the bytes of UTF-8 sequences. One such byte makes web false for good.
    for (unsigned char c : address) web = web && c > 32 && c < 127;
    return web ? address : std::string();
  }
  return std::string();
}

hgeSprite* WholeTexture(HGE* hge, HTEXTURE texture) {
  return new hgeSprite(texture, 0, 0, static_cast<float>(hge->Texture_GetWidth(texture, false)),
                       static_cast<float>(hge->Texture_GetHeight(texture, false)));
}

}  // namespace

MainMenuScreen::MainMenuScreen(GameData* d, HGE* h) : Screen(d, h) {
  hge->System_Log("Инициализация главного меню");
  gui = new hgeGUI();
  cursorGui = new hgeGUI();
  data->cursorGui = cursorGui;
  struct Button {
    int id;
    const char* texture;
    float y;
  };
  for (const Button& b :
       {Button{GameButton, "texButtonGame", 275}, Button{ProfileButton, "texButtonProfile", 330},
        Button{OptionsButton, "texButtonOption", 385},
        Button{CreditsButton, "texButtonCredit", 440}, Button{ExitButton, "texButtonExit", 495}})
    gui->AddCtrl(
        new PushButton(b.id, ui::Texture(data, kScript, b.texture), PlacedRect(330, b.y, 140, 45)));
  background = ui::Sprite(data, kScript, "sprMenuMainBg");
  // Slots are indexed by the Slot enum, whose highest value is CreateUser = 7, so eight are needed
  // although 6 has no name.
  slots.resize(8);
  slots[Self] = SlotActive;
  data->ApplyCursor();
  data->ApplyVolumes();
  data->sound.Play("menu.ogg", false);
  LoadLogo();
  hge->System_Log("Главное меню создано");
}

// Both pictures must exist; otherwise logoShown stays false, and the click test, the drawing and
// the clean-up all skip the logo.
void MainMenuScreen::LoadLogo() {
  std::string over = ExeFolder() + "fsdata/logo_a.png";
  std::string out = ExeFolder() + "fsdata/logo_na.png";
  if (!files::IsFile(over) || !files::IsFile(out)) return;
  logoOverTex = hge->Texture_Load(over.c_str(), 0, false);
  logoOutTex = hge->Texture_Load(out.c_str(), 0, false);
  logoOver = WholeTexture(hge, logoOverTex);
  logoOut = WholeTexture(hge, logoOutTex);
  logoRect.Set(295, 180, 295 + logoOut->GetWidth(), 180 + logoOut->GetHeight());
  logoShown = true;
}

// Children closed earlier were set to nullptr when deleted, so no screen is deleted twice here.
MainMenuScreen::~MainMenuScreen() {
  delete messageBox;
  delete planetChange;
  delete profile;
  delete options;
  delete credits;
  delete createUser;
  if (logoShown) {
    hge->Texture_Free(logoOverTex);
    hge->Texture_Free(logoOutTex);
    delete logoOver;
    delete logoOut;
  }
  delete gui;
  delete cursorGui;
}

// messageMode records which message is open, because Update needs it to tell what an answer means.
void MainMenuScreen::OpenMessage(const char* picture, int mode) {
  messageBox = new MessageBoxScreen(data, hge, picture, mode == ExitQuestion ? 1 : 0);
  messageMode = mode;
  SetSlots(Message, SlotActive, Self, SlotShown);
}

void MainMenuScreen::UpdateMenu(float dt) {
  if (logoShown && hge->Input_KeyDown(HGEK_LBUTTON)) {
    float mx, my;
    hge->Input_GetMousePos(&mx, &my);
    if (logoRect.TestPoint(mx, my)) {
      // A missing file is passed over silently; one that was read but yields no web address is
      // logged, and nothing is opened.
      std::string url = ExeFolder() + "website.url";
      std::optional<std::string> shortcut = files::IsFile(url) ? files::ReadAll(url) : std::nullopt;
      std::string address = shortcut ? WebsiteAddress(*shortcut) : std::string();
      if (!address.empty())
        hge->System_Launch(address.c_str());
      else if (shortcut)
        hge->System_Log("%s names no web address to open", url.c_str());
    }
  }
  bool player = data->users->UserCount() >= 1;
  int id = gui->Update(dt);
  // The GUI returns 0 when no control reported, so Escape counts only in a frame without a button
  // press.
  if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = ExitButton;
  switch (id) {
    case GameButton:
      if (player) {
        planetChange = new PlanetChangeScreen(data, hge);
        SetSlots(Planets, SlotActive, Self, SlotHidden);
      } else {
        // The panel slides over the menu, which stays in sight.
        createUser = new CreateUserScreen(data, hge);
        SetSlots(CreateUser, SlotActive, Self, SlotShown);
      }
      break;
    case ProfileButton:
      profile = new ProfileScreen(data, hge);
      SetSlots(Profiles, SlotActive, Self, SlotHidden);
      break;
    case OptionsButton:
      if (player) {
        options = new OptionsScreen(data, hge);
        SetSlots(Options, SlotActive, Self, SlotHidden);
      } else {
        OpenMessage("texBox1", NoPlayerNotice);
      }
      break;
    case CreditsButton:
      credits = new CreditsScreen(data, hge);
      SetSlots(Credits, SlotActive, Self, SlotHidden);
      break;
    case ExitButton:
      OpenMessage("texBox13", ExitQuestion);
      break;
    default:
      break;
  }
}

int MainMenuScreen::Update(float dt) {
  int result = Stay;
  cursorGui->Update(dt);
  if (CanUpdate(Self)) UpdateMenu(dt);

  if (CanUpdate(CreateUser)) {
    int code = createUser->Update(dt);
    // Created and Close end alike: the menu is active again, and the player has to press the Game
    // button once more to reach the planets.
    if (code == Created || code == Close) {
      SetSlots(CreateUser, SlotOff, Self, SlotActive);
      delete createUser;
      createUser = nullptr;
    }
  }
  if (CanUpdate(Planets)) {
    int code = planetChange->Update(dt);
    // Any code but Stay closes the planet screen; Quit is also passed on to this screen's caller.
    if (code == Quit) result = Quit;
    if (code != Stay) {
      SetSlots(Planets, SlotOff, Self, SlotActive);
      delete planetChange;
      planetChange = nullptr;
    }
  }
  if (CanUpdate(Profiles) && profile->Update(dt) == Close) {
    SetSlots(Profiles, SlotOff, Self, SlotActive);
    delete profile;
    profile = nullptr;
  }
  if (CanUpdate(Options) && options->Update(dt) == Close) {
    SetSlots(Options, SlotOff, Self, SlotActive);
    delete options;
    options = nullptr;
  }
  if (CanUpdate(Credits) && credits->Update(dt) == Close) {
    SetSlots(Credits, SlotOff, Self, SlotActive);
    delete credits;
    credits = nullptr;
  }
  if (CanUpdate(Message)) {
    int answer = messageBox->Update(dt);
    if (messageMode == NoPlayerNotice && answer == Ok) {
      // Off to create or choose a player; the menu stays in sight, frozen, until the profile
      // screen closes.
      delete messageBox;
      messageBox = nullptr;
      // Self keeps the SlotShown that OpenMessage gave it, and the Profiles branch makes it active
      // on Close. That branch has already been passed in this call, so the new screen gets its
      // first update in the next one.
      SetSlots(Message, SlotOff, Profiles, SlotActive);
      profile = new ProfileScreen(data, hge);
    } else if (messageMode == ExitQuestion && (answer == Yes || answer == No)) {
      SetSlots(Message, SlotOff, Self, SlotActive);
      delete messageBox;
      messageBox = nullptr;
      result = answer == Yes ? Quit : Stay;
    }
  }
  return result;
}

void MainMenuScreen::Render(float dt) {
  if (CanRender(Self)) {
    if (background) background->Render(0, 0);
    if (logoShown) {
      float mx, my;
      hge->Input_GetMousePos(&mx, &my);
      hgeSprite* logo = logoRect.TestPoint(mx, my) ? logoOver : logoOut;
      if (logo->GetTexture()) logo->Render(logoRect.x1, logoRect.y1);
    }
    gui->Render();
  }
  // Order is depth here: the children lie over the menu, and the cursor is drawn last so that
  // nothing covers it.
  if (CanRender(Planets)) planetChange->Render(dt);
  if (CanRender(Profiles)) profile->Render(dt);
  if (CanRender(Options)) options->Render(dt);
  if (CanRender(Credits)) credits->Render(dt);
  if (CanRender(CreateUser)) createUser->Render(dt);
  if (CanRender(Message)) messageBox->Render(dt);
  cursorGui->Render();
}
