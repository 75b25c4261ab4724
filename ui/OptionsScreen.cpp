// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OptionsScreen.h"

#include <algorithm>

#include "core/GameData.h"
#include "platform/Language.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "ui/CheckBox.h"
#include "ui/PushButton.h"
#include "ui/Slider.h"
#include "ui/TextButton.h"
#include "ui/UiResources.h"

namespace {

constexpr const char* kScript = "res.res";
constexpr float kDefaultVolume = 0.7f;

}  // namespace

OptionsScreen::OptionsScreen(GameData* d, HGE* h) : Screen(d, h) {
  gui = std::make_unique<hgeGUI>();
  bool player = data->Users()->UserCount() >= 1;
  UserOptions& options = data->Users()->Profile().Options();
  float music = player ? options.Sound() : kDefaultVolume;
  float effects = player ? options.Effect() : kDefaultVolume;
  bool gameCursor = player && options.WinCursor() == 0;
  bool fullScreen = !hge->System_GetState(HGE_WINDOWED);

  HTEXTURE track = ui::Texture(data, kScript, "texTrack");
  HTEXTURE knob = ui::Texture(data, kScript, "texTracker");
  HTEXTURE tick = ui::Texture(data, kScript, "texCheckBox");
  gui->Add<PushButton>(Back, ui::Texture(data, kScript, "texButtonBack"),
                       PlacedRect(330, 454, 140, 45));
  gui->Add<Slider>(Music, track, knob, PlacedRect(329, 282, 148, 14), 0, 1, music);
  gui->Add<Slider>(Effects, track, knob, PlacedRect(329, 361, 148, 14), 0, 1, effects);
  gui->Add<CheckBox>(GameCursor, tick, PlacedRect(306, 138, 20, 33), 20, 33, gameCursor);
  gui->Add<CheckBox>(FullScreen, tick, PlacedRect(306, 192, 20, 33), 20, 33, fullScreen);
  // The background has no words for it: the line is drawn in the font, under Back.
  gui->Add<TextButton>(Language, ui::Font(data, kScript, "fntList"), PlacedRect(230, 508, 340, 34));
  ChooseLanguage(false);
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(GameCursor);  // the first in reading order
  for (int id : {Music, Effects, GameCursor, FullScreen}) applied[id] = State(id);
  shownWindowed = !fullScreen;
  background = ui::Sprite(data, kScript, "sprMenuOptionBg");
  MakeSlots(1);
}

OptionsScreen::~OptionsScreen() = default;

// The casts rely on the id: 2 and 3 are sliders, and any other id passed in must be a check box.
float OptionsScreen::State(int id) const {
  if (id == Music || id == Effects) return static_cast<Slider*>(gui->GetCtrl(id))->GetValue();
  return static_cast<CheckBox*>(gui->GetCtrl(id))->ticked ? 1.0f : 0.0f;
}

void OptionsScreen::Apply(int id) {
  if (id < Music || id > FullScreen) return;
  applied[id] = State(id);
  bool player = data->Users()->UserCount() >= 1;
  UserOptions& options = data->Users()->Profile().Options();
  switch (id) {
    case Music:
    case Effects: {
      auto* slider = static_cast<Slider*>(gui->GetCtrl(id));
      float v = slider->GetValue();
      if (player) {
        if (id == Music)
          options.SetSound(v);
        else
          options.SetEffect(v);
      }
      data->ApplyVolumes();
      break;
    }
    case GameCursor: {
      bool ticked = static_cast<CheckBox*>(gui->GetCtrl(id))->ticked;
      if (player) options.SetWinCursor(ticked ? 0 : 1);
      data->ApplyCursor();
      break;
    }
    case FullScreen: {
      bool ticked = static_cast<CheckBox*>(gui->GetCtrl(id))->ticked;
      if (player) options.SetFullScreen(ticked ? 1 : 0);
      data->ApplyDisplayMode();
      shownWindowed = hge->System_GetState(HGE_WINDOWED);
      break;
    }
    default:
      break;
  }
}

void OptionsScreen::ChooseLanguage(bool next) {
  GameLanguage& language = data->Language();
  std::vector<std::string> choices = {language::kAutomatic};
  choices.insert(choices.end(), language.Available().begin(), language.Available().end());
  auto at = std::find(choices.begin(), choices.end(), language.Choice());
  if (next) language.Choose(at == choices.end() || ++at == choices.end() ? choices[0] : *at);
  // Each language by its own name, the automatic choice in the language the game now speaks.
  const std::string& choice = language.Choice();
  std::string name = choice == language::kAutomatic ? language.Word("options.language.auto")
                                                    : language.NameOf(choice);
  static_cast<TextButton*>(gui->GetCtrl(Language))
      ->SetText(language.Word("options.language", {name}));
}

void OptionsScreen::FollowDisplayMode() {
  // F11, Alt+Enter or the desktop may switch the window while the screen is open: the box shows
  // the mode it switched to. It is left alone while a press on it waits for its release, and
  // when the mode stood still (an unticked box on a desktop too small for a window).
  bool windowed = hge->System_GetState(HGE_WINDOWED);
  if (windowed == shownWindowed || State(FullScreen) != applied[FullScreen]) return;
  shownWindowed = windowed;
  static_cast<CheckBox*>(gui->GetCtrl(FullScreen))->ticked = !windowed;
  applied[FullScreen] = State(FullScreen);
}

ScreenCode OptionsScreen::Update(float dt) {
  FollowDisplayMode();
  if (!TakeTurn(0)) return ScreenCode::Stay;
  int id = gui->Update(dt);
  if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = Back;
  if (id == Back) {
    // The one save point of this screen. It is taken here rather than when the screen is
    // deleted, so that a screen still open when the game ends saves nothing.
    data->Users()->Save();
    return ScreenCode::Close;
  }
  if (id == Language) ChooseLanguage(true);
  Apply(id);
  // A drag or a press let go away from its control reports nothing; what the controls show
  // must take effect all the same once the button is up.
  if (hge->Input_KeyUp(HGEK_LBUTTON)) {
    for (int other : {Music, Effects, GameCursor, FullScreen})
      if (other != id && State(other) != applied[other]) Apply(other);
  }
  return ScreenCode::Stay;
}

void OptionsScreen::Render(float) {
  if (!CanRender(0)) return;
  if (background) background->Render(0, 0);
  gui->Render();
}
