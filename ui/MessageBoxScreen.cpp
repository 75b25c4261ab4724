// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBoxScreen.h"

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/UiResources.h"

namespace {

// Builds a picture and its buttons above the window, slides them into view and turns a click or
// key into an answer. Update moves the box before it reads the controls. An answer is kept in
// result, reverses the slide and is returned once that slide has run out.
constexpr const char* kScript = "common.res";

}  // namespace

MessageBoxScreen::MessageBoxScreen(GameData* d, HGE* h, const std::string& textPicture, int _mode)
    : Screen(d, h), mode(_mode) {
  gui = std::make_unique<hgeGUI>();
  // The picture and buttons move together: 450 pixels in one second take the picture from y -300
  // to about 150 and the buttons from -75 to about 375.
  gui->Add<StaticImage>(1, boxX, boxY, ui::Texture(data, kScript, textPicture.c_str()));
  if (mode == OkMode) {
    gui->Add<PushButton>(2, ui::Texture(data, kScript, "texButtonMsgOk"),
                         PlacedRect(340, -75, 120, 50));
  } else if (mode == YesNoMode) {
    gui->Add<PushButton>(3, ui::Texture(data, kScript, "texButtonMsgYes"),
                         PlacedRect(215, -75, 120, 50));
    gui->Add<PushButton>(4, ui::Texture(data, kScript, "texButtonMsgNo"),
                         PlacedRect(465, -75, 120, 50));
  }
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(mode == YesNoMode ? 3 : 2);
  MakeSlots(1);
  result = ScreenCode::Stay;
  data->Sound().Play("showMsg.ogg", true);
}

MessageBoxScreen::~MessageBoxScreen() = default;

void MessageBoxScreen::StartOnNo() {
  if (mode == YesNoMode) gui->SetFocus(4);
}

bool MessageBoxScreen::Slide(float dt) {
  // Tested before the step, so the last step may overshoot: with dt 0.3 a fourth step still runs
  // and the box travels 540 pixels, not 450.
  if (slideElapsed >= slideTime) return false;
  slideElapsed += dt;
  gui->Move(dt * static_cast<float>(direction) * speedX,
            dt * static_cast<float>(direction) * speedY);
  return true;
}

ScreenCode MessageBoxScreen::Update(float dt) {
  // Comes before TakeTurn, so a box that has slid away returns its answer even without a turn.
  if (result != ScreenCode::Stay && !Slide(dt)) return result;
  if (!TakeTurn(0)) return ScreenCode::Stay;
  Slide(dt);
  ScreenCode answer = ScreenCode::Stay;
  switch (gui->Update(dt)) {
    case 2:
      answer = ScreenCode::Ok;
      break;
    case 3:
      answer = ScreenCode::Yes;
      break;
    case 4:
      answer = ScreenCode::No;
      break;
    default:
      // Keys as in any dialog: Enter takes the first button, Escape backs out. (In the
      // keyboard's ring Enter has pressed the focused button already.)
      if (mode == OkMode && (hge->Input_KeyDown(HGEK_ENTER) || hge->Input_KeyDown(HGEK_ESCAPE)))
        answer = ScreenCode::Ok;
      else if (mode == YesNoMode && hge->Input_KeyDown(HGEK_ENTER))
        answer = ScreenCode::Yes;
      else if (mode == YesNoMode && hge->Input_KeyDown(HGEK_ESCAPE))
        answer = ScreenCode::No;
      break;
  }
  if (answer == ScreenCode::Stay) return ScreenCode::Stay;
  result = answer;
  direction = -1;
  // The way back gets the full slide time, even if the answer came during the way in.
  slideElapsed = 0;
  return ScreenCode::Stay;
}

void MessageBoxScreen::Render(float) {
  if (CanRender(0)) gui->Render();
}
