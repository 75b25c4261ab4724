// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainMenuScreen.h"

#include <strings.h>

#include <optional>
#include <sstream>
#include <string>

#include "core/GameData.h"
#include "core/Shell.h"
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
  // The first "URL=" line decides: if its address is refused, later lines are not tried. Trailing
  // carriage returns and spaces are cut first, or a Windows line ending would fail the character
  // check below.
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() < 4 || strncasecmp(line.c_str(), "URL=", 4) != 0) continue;
    std::string address = line.substr(4);
    bool web = strncasecmp(address.c_str(), "https://", 8) == 0 ||
               strncasecmp(address.c_str(), "http://", 7) == 0;
    // As unsigned char, bytes above 127 stay positive and fail the upper bound; spaces (32),
    // control characters and 127 fail too. One such character empties the whole answer.
    for (unsigned char c : address) web = web && c > 32 && c < 127;
    return web ? address : std::string();
  }
  return std::string();
}

std::unique_ptr<hgeSprite> WholeTexture(HGE* hge, HTEXTURE texture) {
  return std::make_unique<hgeSprite>(texture, 0, 0,
                                     static_cast<float>(hge->Texture_GetWidth(texture, false)),
                                     static_cast<float>(hge->Texture_GetHeight(texture, false)));
}

}  // namespace

MainMenuScreen::MainMenuScreen(GameData* d, HGE* h) : Screen(d, h) {
  hge->System_Log("Инициализация главного меню");
  gui = std::make_unique<hgeGUI>();
  cursorGui = std::make_unique<hgeGUI>();
  // The game data gets a bare pointer while this screen owns the GUI, which is why the destructor
  // takes the pointer back.
  data->SetCursorGui(cursorGui.get());
  struct Button {
    int id;
    const char* texture;
    float y;
  };
  // The rows are 55 apart and the buttons 45 high, from 275 down to 495, which leaves gaps of 10.
  for (const Button& b :
       {Button{GameButton, "texButtonGame", 275}, Button{ProfileButton, "texButtonProfile", 330},
        Button{OptionsButton, "texButtonOption", 385},
        Button{CreditsButton, "texButtonCredit", 440}, Button{ExitButton, "texButtonExit", 495}})
    gui->Add<PushButton>(b.id, ui::Texture(data, kScript, b.texture),
                         PlacedRect(330, b.y, 140, 45));
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(GameButton);
  background = ui::Sprite(data, kScript, "sprMenuMainBg");
  // The slot numbers run up to CreateUser = 7, so the table needs 8 entries; a higher slot number
  // needs a larger table.
  MakeSlots(8);
  data->ApplyCursor();
  data->ApplyVolumes();
  data->Sound().Play("menu.ogg", false);
  LoadLogo();
  hge->System_Log("Главное меню создано");
}

// Both pictures or neither: with one file missing logoShown stays false, and the click test, the
// drawing and the freeing all pass the logo by.
void MainMenuScreen::LoadLogo() {
  std::string over = ExeFolder() + "fsdata/logo_a.png";
  std::string out = ExeFolder() + "fsdata/logo_na.png";
  if (!files::IsFile(over) || !files::IsFile(out)) return;
  logoOverTex = hge->Texture_Load(over.c_str(), 0, false);
  logoOutTex = hge->Texture_Load(out.c_str(), 0, false);
  logoOver = WholeTexture(hge, logoOverTex);
  logoOut = WholeTexture(hge, logoOutTex);
  // The normal picture's size sets the clickable area; the hover picture is drawn from the same
  // corner, whatever its own size.
  logoRect.Set(295, 180, 295 + logoOut->GetWidth(), 180 + logoOut->GetHeight());
  logoShown = true;
}

MainMenuScreen::~MainMenuScreen() {
  if (logoShown) {
    hge->Texture_Free(logoOverTex);
    hge->Texture_Free(logoOutTex);
  }
  // The cursor is the game's, not this screen's, once it is gone.
  if (data && data->CursorGui() == cursorGui.get()) data->SetCursorGui(nullptr);
}

// The notice and the exit question share the Message slot, so messageMode records which one is up
// and FollowChild reads the box's answer by it. SlotShown keeps the menu drawn behind the box.
void MainMenuScreen::OpenMessage(const char* picture, int mode) {
  auto& box =
      OpenChild<MessageBoxScreen>(Message, SlotShown, picture, mode == ExitQuestion ? 1 : 0);
  if (mode == ExitQuestion) box.StartOnNo();
  messageMode = mode;
}

void MainMenuScreen::UpdateMenu(float dt) {
  if (logoShown && hge->Input_KeyDown(HGEK_LBUTTON)) {
    float mx, my;
    hge->Input_GetMousePos(&mx, &my);
    if (logoRect.TestPoint(mx, my)) {
      std::string url = ExeFolder() + "website.url";
      // An empty optional means the file could not be read, and the click then does nothing; a
      // file that was read but yields no web address is logged.
      std::optional<std::string> shortcut = files::ReadAll(url, files::kMaxTextFile);
      std::string address = shortcut ? WebsiteAddress(*shortcut) : std::string();
      if (!address.empty())
        hge->System_Launch(address.c_str());
      else if (shortcut)
        hge->System_Log("%s names no web address to open", url.c_str());
    }
  }
  bool player = data->Users()->UserCount() >= 1;
  int id = gui->Update(dt);
  // Escape counts only when no control answered in this frame, and then takes the same path as the
  // Exit button.
  if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = ExitButton;
  switch (id) {
    case GameButton:
      if (player)
        OpenChild<PlanetChangeScreen>(Planets, SlotHidden);
      else
        OpenChild<CreateUserScreen>(CreateUser, SlotShown);  // slides over the menu, still in sight
      break;
    case ProfileButton:
      OpenChild<ProfileScreen>(Profiles, SlotHidden);
      break;
    case OptionsButton:
      // The options are kept in a player's profile, so without a player the notice opens instead.
      if (player) {
        OpenChild<OptionsScreen>(Options, SlotHidden);
      } else {
        OpenMessage("texBox1", NoPlayerNotice);
      }
      break;
    case CreditsButton:
      OpenChild<CreditsScreen>(Credits, SlotHidden);
      break;
    case ExitButton:
      OpenMessage("texBox13", ExitQuestion);
      break;
    default:
      break;
  }
}

// The cursor is updated before the turn is asked for, so it keeps moving while a child screen
// holds the menu still.
ScreenCode MainMenuScreen::Update(float dt) {
  cursorGui->Update(dt);
  if (TakeTurn(Self)) UpdateMenu(dt);
  return UpdateChildren(dt, {CreateUser, Planets, Profiles, Options, Credits, Message});
}

ScreenCode MainMenuScreen::FollowChild(int slot, ScreenCode code) {
  switch (slot) {
    case CreateUser:
      if (code == ScreenCode::Created) {
        // The player pressed Play: once they have a name they go on into the game, welcomed by
        // the help pages as a player made on the profile screen is.
        CloseChild(CreateUser, -1);
        OpenChild<PlanetChangeScreen>(Planets, SlotHidden).OpenHelp();
      } else if (code == ScreenCode::Close) {
        CloseChild(CreateUser);
      }
      return ScreenCode::Stay;
    case Planets:
      // Whatever code arrives here closes the planet screen; only Quit is passed on, and the game
      // loop ends the program on it.
      CloseChild(Planets);
      return code == ScreenCode::Quit ? ScreenCode::Quit : ScreenCode::Stay;
    case Message:
      if (messageMode == NoPlayerNotice && code == ScreenCode::Ok) {
        // Off to create or choose a player; the menu stays in sight, frozen, until the profile
        // screen closes.
        CloseChild(Message, Profiles);
        OpenBeside<ProfileScreen>(Profiles);
      } else if (messageMode == ExitQuestion &&
                 (code == ScreenCode::Yes || code == ScreenCode::No)) {
        CloseChild(Message);
        if (code == ScreenCode::Yes) return ScreenCode::Quit;
      }
      // A code that does not answer the question on show leaves the box open.
      return ScreenCode::Stay;
    default:  // the profiles, the options, the credits
      if (code == ScreenCode::Close) CloseChild(slot);
      return ScreenCode::Stay;
  }
}

void MainMenuScreen::Render(float dt) {
  if (CanRender(Self)) {
    if (background) background->Render(0, 0);
    if (logoShown) {
      float mx, my;
      hge->Input_GetMousePos(&mx, &my);
      // The pointer is tested at each drawing rather than in Update, so the highlight follows it
      // even while the menu is frozen behind a box.
      hgeSprite* logo = logoRect.TestPoint(mx, my) ? logoOver.get() : logoOut.get();
      // A logo file that exists but failed to load has texture 0: nothing is drawn for it, though
      // its area still takes clicks.
      if (logo->GetTexture()) logo->Render(logoRect.x1, logoRect.y1);
    }
    gui->Render();
  }
  // Back to front: CreateUser and Message come last because they open over a screen that is still
  // drawn, and the cursor follows on top of them all.
  for (int slot : {Planets, Profiles, Options, Credits, CreateUser, Message}) RenderChild(slot, dt);
  cursorGui->Render();
}
