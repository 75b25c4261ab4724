// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PlanetScreen.h"

#include "core/GameData.h"
#include "editor/WorldEditor.h"
#include "platform/Log.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "puzzle/InGameSubmenu.h"
#include "puzzle/PuzzleScreen.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"
#include "world/PlanetCatalogue.h"

namespace {

// Where the world editor's score panel comes to rest.
constexpr float kScorePanelX = 211, kScorePanelY = 4;

// One button's slide: its resting place outside the window and its speed in pixels per second. An
// 80 pixel button at -81 is wholly hidden on the left; at 93 a second it stands at 12 after one
// second, while the puzzle button goes from 800 to 707. Row i here belongs to slides[i].
struct SlideSpec {
  int button;
  const char* texture;
  float homeX, homeY;
  float velocityX, velocityY;
};
// World top left, menu bottom left, puzzle bottom right; each comes in diagonally in a second.
constexpr SlideSpec kSlides[3] = {
    {PlanetScreen::WorldButton, "texButtonWorld", -81, -81, 93, 93},
    {PlanetScreen::MenuButton, "texButtonMenu", -81, 600, 93, -93},
    {PlanetScreen::PuzzleButton, "texButtonPuzzle", 800, 600, -93, -93},
};

struct FramePiece {
  const char* sprite;
  float x, y;
};
constexpr FramePiece kFrame[] = {
    {"sprTop", 50, 0}, {"sprLeft", 0, 50}, {"sprRight", 795, 50}, {"sprBottom", 50, 595},
    {"sprTL", 0, 0},   {"sprTR", 750, 0},  {"sprBR", 750, 550},   {"sprBL", 0, 550},
};

}  // namespace

// Builds the scene from the profile's current planet, so p has to be that planet and already
// selected. Only a reference to p is kept, so it must outlive the screen.
PlanetScreen::PlanetScreen(GameData* d, HGE* h, const PlanetInfo& p) : Screen(d, h), planet(p) {
  Log("Инициализация объекта планеты");
  gui = std::make_unique<hgeGUI>();
  clouds = std::make_unique<CloudLayer>(CloudLayer::KindFor(planet.name),
                                        data->Resources(planet.resPlanet), hge);
  population = std::make_unique<Population>();
  PlanetRecord& record = data->Users()->Profile().Planet();
  PopulationLoad load =
      LoadPopulation(record, planet, data->Resources(planet.resObject), *data->Looks(), hge,
                     *population, creatureRecords, unknownObjects);
  if (load.unknownObjects > 0)
    Log("%d saved objects of kinds planet %s does not have are kept but not shown",
        load.unknownObjects, planet.name.c_str());
  MakeSlots(4);
  for (int i = 0; i < 3; ++i) {
    ButtonSlide& s = slides[i];
    s.home[0] = kSlides[i].homeX;
    s.home[1] = kSlides[i].homeY;
    s.velocity[0] = kSlides[i].velocityX;
    s.velocity[1] = kSlides[i].velocityY;
  }
  // Added in the order puzzle, menu, world, which is also the order HGE's keyboard navigation
  // walks through them.
  for (int i : {2, 1, 0}) {
    const SlideSpec& s = kSlides[i];
    gui->Add<PushButton>(s.button, ui::Texture(data, planet.resGui.c_str(), s.texture),
                         PlacedRect(s.homeX, s.homeY, 80, 80));
  }
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(PuzzleButton);
  data->Sound().Stop("menu.ogg", false);
  data->Sound().Play(planet.music, false);
  const char* scene = planet.resPlanet.c_str();
  heaven = ui::Sprite(data, scene, "sprHeaven");
  ground = ui::Sprite(data, scene, planet.backgroundSprite.c_str());
  // A sprite that was not found is stored as null rather than left out, so frame[i] stays paired
  // with the position in kFrame[i].
  for (const FramePiece& piece : kFrame) frame.push_back(ui::Sprite(data, scene, piece.sprite));
  // Without the texture the panel stays null and Render leaves it out. The true asks HGE for the
  // size of the image itself, not of a texture padded to a larger size.
  if (HTEXTURE panel = ui::Texture(data, planet.resGui.c_str(), "texPanelScore"))
    scorePanel = std::make_unique<hgeSprite>(
        panel, 0.0f, 0.0f, static_cast<float>(hge->Texture_GetWidth(panel, true)),
        static_cast<float>(hge->Texture_GetHeight(panel, true)));
  scoreFont = ui::Font(data, "common.res", "fntScore");
  Log("Объект планеты создан");
}

PlanetScreen::~PlanetScreen() = default;

void PlanetScreen::OnClose() {
  UserStore* users = data->Users();
  // Written into the profile first, since Save stores what the profile holds. The creature records
  // and unknown objects from loading go back too, so kinds that could not be shown are not lost.
  // The current planet must still be the one loaded.
  SavePopulation(*population, creatureRecords, unknownObjects, users->Profile().Planet());
  users->Save();
  data->Sound().Stop(planet.music, false);
  data->Sound().Play("menu.ogg", false);
}

// Restarts all three slides at the same moment, which lets ButtonsOut judge them by the first
// alone.
void PlanetScreen::SlideButtons(bool in) {
  for (int i = 0; i < 3; ++i) {
    ButtonSlide& s = slides[i];
    s.elapsed = 0;
    s.direction = in ? 1 : -1;
    // Coming in starts exactly from the resting place, so rounding or an unfinished slide out
    // cannot shift where the buttons end up.
    if (in) gui->MoveCtrl(kSlides[i].button, s.home[0], s.home[1]);
  }
}

// Step yields the distance for this frame, which is added to where the button is now; a slide that
// yields none is skipped.
void PlanetScreen::MoveButtons(float dt) {
  for (int i = 0; i < 3; ++i) {
    float dx = 0, dy = 0;
    if (!slides[i].Step(dt, dx, dy)) continue;
    if (hgeGUIObject* button = gui->GetCtrl(kSlides[i].button))
      gui->MoveCtrl(kSlides[i].button, button->rect.x1 + dx, button->rect.y1 + dy);
  }
}

void PlanetScreen::UpdateSelf(float dt) {
  int id = gui->Update(dt);
  if (id == 0 && hge->Input_KeyDown(HGEK_ESCAPE)) id = MenuButton;
  switch (id) {
    case 0:
      // result is a member and outlives the frame, so a frame without input clears what an earlier
      // one left.
      result = ScreenCode::Stay;
      break;
    case PuzzleButton:
      SlideButtons(false);
      // The board takes the whole window: the planet is neither drawn nor updated meanwhile.
      OpenChild<PuzzleScreen>(Puzzle, SlotHidden, planet);
      break;
    case WorldButton:
      SlideButtons(false);
      // Population ignores editing updates until this is set; FollowChild clears it when the
      // editor ends. The editor works on this same population, not on a copy.
      population->editable = true;
      OpenChild<WorldEditor>(Editor, SlotShown, planet, *population, creatureRecords);
      break;
    case MenuButton:
      SlideButtons(false);
      OpenChild<InGameSubmenu>(Submenu, SlotShown, planet);
      break;
    default:
      break;
  }
}

// Scene and slides advance before the turn is asked for. The slides depend on it: the editor and
// submenu wait for ButtonsOut, so the buttons must keep moving whoever has the turn.
ScreenCode PlanetScreen::Update(float dt) {
  population->Update(dt, false);
  clouds->Update(dt);
  MoveButtons(dt);
  // Close is final. Without this return, a quiet frame in UpdateSelf would set it back to Stay.
  if (result == ScreenCode::Close) return ScreenCode::Close;
  if (TakeTurn(Self)) UpdateSelf(dt);
  result = UpdateChildren(dt, {Puzzle, Editor, Submenu}, result);
  return result;
}

// Whichever child ends, the buttons slide back in. The editor leads back to the planet whatever
// its code; the board and the submenu can also leave the planet or end the game.
ScreenCode PlanetScreen::FollowChild(int slot, ScreenCode code) {
  SlideButtons(true);
  if (slot == Editor) {
    population->editable = false;
    CloseChild(Editor);
    return ScreenCode::Stay;
  }
  CloseChild(slot);
  // Leaving the board or the submenu for the planet selection leaves this planet too.
  if (code == ScreenCode::ToPlanet) return ScreenCode::Close;
  return code == ScreenCode::Quit ? ScreenCode::Quit : ScreenCode::Stay;
}

void PlanetScreen::Render(float dt) {
  if (CanRender(Self)) {
    // Drawn from back to front: the clouds pass before the sky but behind the ground, and the
    // inhabitants stand on both.
    if (heaven) heaven->Render(0, 0);
    clouds->Render();
    if (ground) ground->Render(0, 0);
    population->Render(dt);
    gui->Render();
    // Where the world editor shows the points, so the two read as one panel.
    if (scorePanel) scorePanel->Render(kScorePanelX, kScorePanelY);
    if (scoreFont)
      scoreFont->printf(400, kScorePanelY + 15, HGETEXT_CENTER, "%d",
                        data->Users()->Profile().Score());
  }
  RenderChild(Puzzle, dt);
  // The same condition as in ChildReady, so the editor and submenu appear only once they may also
  // act. The board does not wait.
  if (ButtonsOut()) {
    RenderChild(Editor, dt);
    RenderChild(Submenu, dt);
  }
  // The frame comes last so that its edges also cover the editor and the submenu.
  if (CanRender(Self))
    for (size_t i = 0; i < frame.size(); ++i)
      if (frame[i]) frame[i]->Render(kFrame[i].x, kFrame[i].y);
}
