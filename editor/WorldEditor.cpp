// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorldEditor.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameData.h"
#include "editor/FocusRing.h"
#include "editor/ShopPanel.h"
#include "platform/Log.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "profiles/UserStore.h"
#include "ui/HintPicture.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/UiResources.h"
#include "world/Creature.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetObject.h"
#include "world/Population.h"

namespace {

// A hidden starting place and a speed in pixels per second. After one second the item panel has
// risen from 600 to 473, the score has come down from -120 to 4 and the basket stands at (800,
// 600); a second more brings it to (693, 493).
struct SlideSpec {
  float homeX, homeY;
  float velocityX, velocityY;
};
// The item panel comes up from below, the hide and shop buttons down from the top corners, the
// score from above. The basket's first slide only brings it to the window's corner; it comes
// in the rest of the way while something is dragged.
constexpr SlideSpec kSlideSpecs[WorldEditor::kSlides] = {
    {70, 600, 0, -127},  {-81, -81, 93, 93},     {881, -81, -174, 93},
    {211, -120, 0, 124}, {907, 707, -107, -107},
};
// The control of the editor's GUI each of slides 1 to 4 moves; slide 0 moves the item panel.
constexpr int kSlideControl[WorldEditor::kSlides] = {
    0, WorldEditor::HideButton, WorldEditor::ShopButton, WorldEditor::ScorePicture,
    WorldEditor::BasketButton};

// The item panel's pictures never report; they only need ids of their own.
constexpr int kPanelPicture = -10;
constexpr float kPanelPictureLeft = 23;  // the picture reaches this far left of the slide
// Further slots count down from here, clear of the panel picture's -10 and of the positive ids
// that UpdateSelf acts on.
constexpr int kFirstSlotPicture = -11;

constexpr float kItemStepX = 88;
constexpr float kBasketIconX = 710, kBasketIconY = 500, kIconSize = 64;
constexpr float kPortraitX = 678, kPortraitY = 468;
// Prices stand under the icons' round slots, in the panel's bottom strip.
constexpr float kPriceGap = 6;
constexpr uint32_t kAffordable = 0xFFFFFFFF;
constexpr uint32_t kDimmedIcon = 0x90A0A0A0;
constexpr uint32_t kDimmedPrice = 0xFFA09A90;

}  // namespace

// Turns a script name into that of its small pictures: a.res becomes a_small.res, and a name
// without the ending just gets _small. The length is compared first because the subtraction would
// wrap round for a shorter name.
std::string WorldEditor::SmallScript(const std::string& objectScript) {
  const std::string ending = ".res";
  if (objectScript.size() >= ending.size() &&
      objectScript.compare(objectScript.size() - ending.size(), ending.size(), ending) == 0)
    return objectScript.substr(0, objectScript.size() - ending.size()) + "_small" + ending;
  return objectScript + "_small";
}

WorldEditor::WorldEditor(GameData* d, HGE* h, const PlanetInfo& p, Population& people,
                         std::vector<CreatureRecord>& records)
    : Screen(d, h), planet(p), population(people), creatureRecords(records) {
  Log("Инициализация объекта редактора мира");
  gui = std::make_unique<hgeGUI>();
  itemGui = std::make_unique<hgeGUI>();
  MakeSlots(3);
  for (int i = 0; i < kSlides; ++i) {
    ButtonSlide& s = slides[i];
    s.home[0] = kSlideSpecs[i].homeX;
    s.home[1] = kSlideSpecs[i].homeY;
    s.velocity[0] = kSlideSpecs[i].velocityX;
    s.velocity[1] = kSlideSpecs[i].velocityY;
    s.elapsed = 2 * s.duration;
    s.Toggle(true);
  }
  const char* res = planet.resGui.c_str();
  auto at = [this](int slide, float w, float h) {
    return PlacedRect(slides[slide].home[0], slides[slide].home[1], w, h);
  };
  gui->Add<PushButton>(ShopButton, ui::Texture(data, res, "texCreatureShop"),
                       at(ShopPanelButton, 80, 80));
  gui->Add<PushButton>(BasketButton, ui::Texture(data, "common.res", "texBasket"),
                       at(Basket, 92, 108));
  gui->Add<HintPicture>(BasketIcon, PlacedRect(kBasketIconX, kBasketIconY, kIconSize, kIconSize),
                        kIconSize, kIconSize, 0, 0, 0, 0);
  gui->Add<StaticImage>(ScorePicture, slides[ScorePanel].home[0], slides[ScorePanel].home[1],
                        ui::Texture(data, res, "texPanelScore"));
  gui->Add<PushButton>(HideButton, ui::Texture(data, res, "texHide"), at(HidePanel, 80, 80));
  gui->EnableCtrl(BasketIcon, false);
  gui->ShowCtrl(BasketIcon, false);
  smallScript = SmallScript(planet.resObject);
  BuildItemPanel();
  scoreFont = ui::Font(data, "common.res", "fntScore");
  priceFont = ui::Font(data, "res.res", "fntList");
  closing = false;
  hge->Input_GetMousePos(&pointerX, &pointerY);
  Log("Объект редактора мира создан");
}

WorldEditor::~WorldEditor() = default;

bool WorldEditor::RingShown() const {
  return hgeGUI::FocusRingShown();
}

void WorldEditor::BuildItemPanel() {
  const char* res = planet.resGui.c_str();
  float x = slides[ItemPanel].home[0], y = slides[ItemPanel].home[1];
  itemGui->Add<StaticImage>(kPanelPicture, x - kPanelPictureLeft, y,
                            ui::Texture(data, res, "texPanelItem"));
  HTEXTURE round = ui::Texture(data, res, "texRoundSmall");
  for (int k = 0; k < kVisibleItems; ++k)
    itemGui->Add<StaticImage>(kFirstSlotPicture - k, x + 70 + kItemStepX * k, y + 22, round);
  itemGui->Add<PushButton>(ScrollBack, ui::Texture(data, res, "texArrowLeft"),
                           PlacedRect(x, y + 36, 62, 51));
  itemGui->Add<PushButton>(ScrollOn, ui::Texture(data, res, "texArrowRight"),
                           PlacedRect(x + 598, y + 36, 62, 51));
  firstItem = 0;
  itemCount = planet.ObjectCount();
  hgeResourceManager* icons = data->Resources(smallScript);
  if (!icons) Log("%s is not loaded: the item panel shows no icons", smallScript.c_str());
  for (int k = 0; k < itemCount; ++k) {
    const ObjectInfo& kind = planet.objects[k];
    HTEXTURE hint = icons && !kind.name.empty() ? icons->GetTexture(kind.name.c_str()) : 0;
    itemGui->Add<HintPicture>(FirstIcon + k,
                              PlacedRect(x + 78 + kItemStepX * k, y + 31, kIconSize, kIconSize),
                              kIconSize, kIconSize, IconTexture(k), hint, 0, 0);
    bool shown = k < kVisibleItems;
    itemGui->ShowCtrl(FirstIcon + k, shown);
    itemGui->EnableCtrl(FirstIcon + k, shown);
  }
}

// Serves both the item panel and the basket; an unknown kind or a script that is not loaded gives
// 0.
HTEXTURE WorldEditor::IconTexture(int kind) const {
  const ObjectInfo* info = planet.Object(kind);
  hgeResourceManager* icons = data->Resources(smallScript);
  return info && icons ? icons->GetTexture(info->texName.c_str()) : 0;
}

// Sets moving afresh: it is true if at least one slide advanced in this update. Update relies on
// it to know when a closing editor has gone.
void WorldEditor::StepSlides(float dt) {
  moving = false;
  for (int i = 0; i < kSlides; ++i) {
    float dx = 0, dy = 0;
    if (!slides[i].Step(dt, dx, dy)) continue;
    moving = true;
    // The item panel moves as a whole GUI. The other slides move one control each, and MoveCtrl
    // takes a position, so the step is added to the current corner.
    if (i == ItemPanel) {
      itemGui->Move(dx, dy);
    } else if (hgeGUIObject* c = gui->GetCtrl(kSlideControl[i])) {
      gui->MoveCtrl(kSlideControl[i], c->rect.x1 + dx, c->rect.y1 + dy);
    }
  }
}

void WorldEditor::ToggleSlides(std::initializer_list<int> which, bool show) {
  for (int i : which) slides[i].Toggle(show);
}

// Runs at the top of Update, before any screen takes its turn, so it also works while the shop or
// a box is open.
void WorldEditor::AddCheatPoints() {
  if (!hge->Input_GetKeyState(HGEK_ALT) || !hge->Input_GetKeyState(HGEK_P) ||
      !hge->Input_GetKeyState(HGEK_W))
    return;
  UserProfile& profile = data->Users()->Profile();
  int s = profile.Score();
  // Held down, the key would soon pass what the save can hold: it stops at the top instead.
  profile.SetScore(s > INT_MAX - kCheatPoints ? INT_MAX : s + kCheatPoints);
}

ScreenCode WorldEditor::Update(float dt) {
  AddCheatPoints();
  StepSlides(dt);
  if (closing) return moving ? ScreenCode::Stay : ScreenCode::Close;

  if (TakeTurn(Self)) UpdateSelf(dt);

  UpdateChildren(dt, {Shop, Box});
  return ScreenCode::Stay;
}

ScreenCode WorldEditor::FollowChild(int slot, ScreenCode code) {
  if (slot == Shop) {
    ToggleSlides({ItemPanel, HidePanel, ShopPanelButton}, true);
    population.editable = true;
    CloseChild(Shop);
  } else {
    if (pendingQuestion == BoxQuestion::ThrowAway && code == ScreenCode::Yes) ThrowAway();
    pendingQuestion = BoxQuestion::None;
    CloseChild(Box);
  }
  return ScreenCode::Stay;
}

void WorldEditor::PressCorner(int control, bool byMouse, float dt) {
  // What the keys carry stays where it may stand before the panels go.
  PutDownCarried();
  if (control == ShopButton) {
    ToggleSlides({ItemPanel, HidePanel, ShopPanelButton}, false);
    moving = true;
    population.editable = false;
    ShopPanel& shop = OpenChild<ShopPanel>(Shop, SlotShown, planet, population, creatureRecords);
    hgeRect covered;
    if (CoveredGround(covered)) shop.KeepNewCreaturesOff(covered);
    // The panel still sees the pointer go, so a hint it showed fades rather than leaving with
    // it.
  } else {
    ToggleSlides({ItemPanel, HidePanel, ShopPanelButton, ScorePanel, Basket}, false);
    moving = true;
    closing = true;
    // The click that closes the editor picks up nothing that lies under the button.
  }
  if (byMouse) itemGui->Update(dt);
}

void WorldEditor::UpdateSelf(float dt) {
  if (MouseStirred(hge, pointerX, pointerY)) {
    hgeGUI::ShowFocusRing(false);
    // The mouse takes over: what the keys carry is put down first.
    if (hge->Input_KeyDown(HGEK_LBUTTON)) PutDownCarried();
  }
  // While the ring shows, Enter presses what it is on, not what lies under the pointer.
  bool keysToRing = hgeGUI::FocusRingShown() && !MouseButtonEvent(hge);
  int corner = gui->Update(dt);
  if (keysToRing) corner = 0;
  if (corner == ShopButton || corner == HideButton) {
    PressCorner(corner, true, dt);
    return;
  }

  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  int item = itemGui->Update(dt);
  if (keysToRing) item = 0;
  if (item == 0) {
    corner = UpdateKeys(dt);
    if (corner != 0) {
      PressCorner(corner, false, dt);
      return;
    }
  }
  int held = -1;
  if (item != 0) {
    // The panel takes clicks only while it stands still.
    if (!slides[ItemPanel].Moving()) {
      if (item == ScrollBack && firstItem > 0)
        ScrollItems(false);
      else if (item == ScrollOn && firstItem + kVisibleItems < itemCount)
        ScrollItems(true);
      else if (item >= FirstIcon && item < FirstIcon + itemCount)
        Buy(item - FirstIcon, mx, my);
    }
  } else {
    // While the keys carry an inhabitant the mouse drags nothing.
    held = carried != -1 ? carried : population.Update(dt, true);
    if (held != -1) {
      lastHeld = held;
      if (!moving && slides[ItemPanel].direction == 1) {
        // Everything leaves, and the basket comes in the rest of the way.
        ToggleSlides({ItemPanel, HidePanel, ShopPanelButton, ScorePanel, Basket}, false);
        slides[Basket].direction = 1;
      }
    }
  }

  bool asked = UpdateBasket(mx, my);
  // While the question is asked the basket stays, holding what it asks about; the panels come
  // back once it is answered.
  if (item == 0 && held == -1 && !asked && !moving && slides[ItemPanel].direction == -1) {
    ToggleSlides({ItemPanel, HidePanel, ShopPanelButton, ScorePanel, Basket}, true);
    slides[Basket].direction = -1;
  }
}

bool WorldEditor::PanelAtRest() const {
  return !slides[ItemPanel].Moving() && slides[ItemPanel].direction == 1;
}

std::vector<int> WorldEditor::PickOrder() const {
  struct Key {
    float x, y;
    int id;
  };
  std::vector<Key> keys;
  for (const PopulationEntry& e : population.entries) {
    const Inhabitant& who = *e.inhabitant;
    if (!who.active || !who.visible) continue;
    keys.push_back({(who.footRect.x1 + who.footRect.x2) / 2, who.footRect.y2, e.id});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.id < b.id;
  });
  std::vector<int> ids;
  for (const Key& k : keys) ids.push_back(k.id);
  return ids;
}

namespace {

// The keys the editor reads, in the order they are taken when several go down at once.
constexpr int kEditorKeys[] = {HGEK_TAB,  HGEK_ENTER, HGEK_SPACE, HGEK_DELETE, HGEK_ESCAPE,
                               HGEK_LEFT, HGEK_RIGHT, HGEK_UP,    HGEK_DOWN};

bool IsArrow(int key) {
  return key == HGEK_LEFT || key == HGEK_RIGHT || key == HGEK_UP || key == HGEK_DOWN;
}

}  // namespace

int WorldEditor::UpdateKeys(float dt) {
  if (carried != -1 && !population.Find(carried)) carried = -1;
  if (focus == Focus::Planet && !population.Find(focusedInhabitant)) StepTab(false);
  int key = 0;
  for (int k : kEditorKeys)
    if (hge->Input_KeyDown(k)) {
      key = k;
      break;
    }
  int corner = 0;
  if (key != 0) {
    // Once hidden by the mouse, the ring comes back with the next key, which only shows where
    // the focus is; what the keys carry keeps taking them.
    if (hgeGUI::FocusRingShown() || carried != -1)
      corner = FocusKey(key, key == HGEK_TAB && hge->Input_GetKeyState(HGEK_SHIFT));
    hgeGUI::ShowFocusRing(true);
  }
  // After the keys: what they put down this frame moves no further, what they lifted moves at
  // once with an arrow already held.
  if (carried != -1) Carry(dt);
  return corner;
}

int WorldEditor::FocusKey(int key, bool back) {
  bool press = key == HGEK_ENTER || key == HGEK_SPACE;
  if (key == HGEK_TAB) {
    PutDownCarried();
    StepTab(back);
    return 0;
  }
  switch (focus) {
    case Focus::HideButton:
    case Focus::ShopButton: {
      bool hide = focus == Focus::HideButton;
      if (press) return hide ? HideButton : ShopButton;
      if (key == HGEK_RIGHT && hide) focus = Focus::ShopButton;
      if (key == HGEK_LEFT && !hide) focus = Focus::HideButton;
      if (key == HGEK_DOWN) {
        hgeGUIObject* c = gui->GetCtrl(hide ? HideButton : ShopButton);
        // An empty planet: straight down to the panel.
        if (c && !FocusNearest((c->rect.x1 + c->rect.x2) / 2, c->rect.y2) && itemCount > 0)
          focus = Focus::Items;
      }
      return 0;
    }
    case Focus::Items: {
      if (!PanelAtRest()) return 0;
      if (key == HGEK_LEFT && focusedItem > 0) {
        --focusedItem;
        if (focusedItem < firstItem) ScrollItems(false);
      } else if (key == HGEK_RIGHT && focusedItem + 1 < itemCount) {
        ++focusedItem;
        if (focusedItem >= firstItem + kVisibleItems) ScrollItems(true);
      } else if (key == HGEK_UP) {
        hgeGUIObject* icon = itemGui->GetCtrl(FirstIcon + focusedItem);
        float x = icon ? (icon->rect.x1 + icon->rect.x2) / 2 : 400;
        // An empty planet: straight up to the corner button on that side.
        if (!FocusNearest(x, icon ? icon->rect.y1 : 473))
          focus = x < 400 ? Focus::HideButton : Focus::ShopButton;
      } else if (press && focusedItem < itemCount) {
        hgeGUIObject* icon = itemGui->GetCtrl(FirstIcon + focusedItem);
        Buy(focusedItem, icon ? icon->rect.x1 : 400, icon ? icon->rect.y1 : 500);
      }
      return 0;
    }
    case Focus::Planet:
      if (IsArrow(key)) {
        // Carried, it moves with the arrows (see Carry); else the focus does.
        if (carried == -1) FocusToward(key);
      } else if (press && carried == -1) {
        LiftFocused();
      } else if (press) {
        // Put down over the basket, it is asked about as a drop there is.
        bool basket = CarriedOverBasket();
        PutDownCarried();
        if (basket) AskThrowAway();
      } else if (key == HGEK_ESCAPE && carried != -1) {
        if (const PopulationEntry* e = population.Find(carried)) e->inhabitant->PutBack();
        carried = -1;
      } else if (key == HGEK_DELETE && population.Find(focusedInhabitant)) {
        PutDownCarried();
        AskThrowAway();
      }
      return 0;
  }
  return 0;
}

void WorldEditor::StepTab(bool back) {
  std::vector<int> order = PickOrder();
  if (focus == Focus::Planet) {
    auto at = std::find(order.begin(), order.end(), focusedInhabitant);
    if (at != order.end()) {
      if (!back && at + 1 != order.end()) {
        focusedInhabitant = *(at + 1);
        return;
      }
      if (back && at != order.begin()) {
        focusedInhabitant = *(at - 1);
        return;
      }
    }
    focus = back ? Focus::ShopButton : Focus::Items;
    return;
  }
  // Hide button, shop button, the planet, the item panel, round again.
  auto enterPlanet = [&](bool first) {
    if (order.empty()) return false;
    focus = Focus::Planet;
    focusedInhabitant = first ? order.front() : order.back();
    return true;
  };
  switch (focus) {
    case Focus::HideButton:
      focus = back ? Focus::Items : Focus::ShopButton;
      break;
    case Focus::ShopButton:
      if (back || !enterPlanet(true)) focus = back ? Focus::HideButton : Focus::Items;
      break;
    case Focus::Items:
      if (!back || !enterPlanet(false)) focus = back ? Focus::ShopButton : Focus::HideButton;
      break;
    case Focus::Planet:
      break;
  }
}

void WorldEditor::FocusToward(int key) {
  const PopulationEntry* from = population.Find(focusedInhabitant);
  if (!from) return;
  auto feet = [](const Inhabitant& who) {
    return Float2{(who.footRect.x1 + who.footRect.x2) / 2, who.footRect.y2};
  };
  const Float2 at = feet(*from->inhabitant);
  const float dirX = key == HGEK_RIGHT ? 1.0f : key == HGEK_LEFT ? -1.0f : 0.0f;
  const float dirY = key == HGEK_DOWN ? 1.0f : key == HGEK_UP ? -1.0f : 0.0f;
  // The nearest one that way; one off to the side counts as twice as far.
  int best = -1;
  float bestScore = 0;
  for (int id : PickOrder()) {
    if (id == focusedInhabitant) continue;
    Float2 p = feet(*population.Find(id)->inhabitant);
    float dx = p.x - at.x, dy = p.y - at.y;
    float along = dx * dirX + dy * dirY;
    if (along <= 0) continue;
    float score = along + 2 * std::fabs(dx * dirY + dy * dirX);
    if (best == -1 || score < bestScore) {
      best = id;
      bestScore = score;
    }
  }
  if (best != -1) {
    focusedInhabitant = best;
  } else if (key == HGEK_DOWN && itemCount > 0) {
    // Below the lowest: the panel's slot under it.
    int place =
        static_cast<int>(std::lround((at.x - (slides[ItemPanel].home[0] + 78 + 32)) / kItemStepX));
    place = std::clamp(place, 0, kVisibleItems - 1);
    focus = Focus::Items;
    focusedItem = std::min(firstItem + place, itemCount - 1);
  } else if (key == HGEK_UP) {
    focus = at.x < 400 ? Focus::HideButton : Focus::ShopButton;
  }
}

bool WorldEditor::FocusNearest(float x, float y) {
  int best = -1;
  float bestDistance = 0;
  for (int id : PickOrder()) {
    const hgeRect& f = population.Find(id)->inhabitant->footRect;
    float dx = (f.x1 + f.x2) / 2 - x, dy = f.y2 - y;
    float d = dx * dx + dy * dy;
    if (best == -1 || d < bestDistance) {
      best = id;
      bestDistance = d;
    }
  }
  if (best == -1) return false;
  focus = Focus::Planet;
  focusedInhabitant = best;
  return true;
}

bool WorldEditor::CarriedCentre(float& x, float& y) const {
  const PopulationEntry* e = carried != -1 ? population.Find(carried) : nullptr;
  if (!e) return false;
  const hgeRect& r = e->inhabitant->spriteRect;
  x = (r.x1 + r.x2) / 2;
  y = (r.y1 + r.y2) / 2;
  return true;
}

bool WorldEditor::CarriedOverBasket() const {
  hgeGUIObject* basket = gui->GetCtrl(BasketButton);
  float x = 0, y = 0;
  return basket && CarriedCentre(x, y) && basket->rect.TestPoint(x, y);
}

void WorldEditor::AskThrowAway() {
  lastHeld = focusedInhabitant;
  OpenBox("texBox16", MessageBoxScreen::YesNoMode, BoxQuestion::ThrowAway);
}

void WorldEditor::LiftFocused() {
  const PopulationEntry* e = population.Find(focusedInhabitant);
  if (!e || !e->inhabitant->active || e->inhabitant->Held()) return;
  e->inhabitant->Lift();
  carried = focusedInhabitant;
}

void WorldEditor::PutDownCarried() {
  if (carried == -1) return;
  population.PutDown(carried);
  carried = -1;
}

void WorldEditor::Carry(float dt) {
  const PopulationEntry* e = population.Find(carried);
  if (!e) return;
  // A held arrow carries it smoothly; a press too short to be seen held still takes a step.
  auto axis = [this](int less, int more) {
    auto pressed = [this](int k) { return hge->Input_GetKeyState(k) || hge->Input_KeyDown(k); };
    return (pressed(more) ? 1.0f : 0.0f) - (pressed(less) ? 1.0f : 0.0f);
  };
  float step = kCarrySpeed * dt;
  float dx = axis(HGEK_LEFT, HGEK_RIGHT), dy = axis(HGEK_UP, HGEK_DOWN);
  if (dx != 0 || dy != 0) e->inhabitant->CarryBy(dx * step, dy * step);
}

bool WorldEditor::UpdateBasket(float mx, float my) {
  hgeGUIObject* basket = gui->GetCtrl(BasketButton);
  const PopulationEntry* entry = lastHeld != -1 ? population.Find(lastHeld) : nullptr;
  // What the keys carry is over the basket by the middle of its sprite, wherever the pointer is.
  CarriedCentre(mx, my);
  if (basket && entry && basket->rect.TestPoint(mx, my)) {
    if (PlanetObject* object = entry->AsObject()) {
      if (auto* icon = static_cast<HintPicture*>(gui->GetCtrl(BasketIcon)))
        icon->SetPicture(IconTexture(object->info.id), kIconSize, kIconSize);
      gui->EnableCtrl(BasketIcon, true);
      gui->ShowCtrl(BasketIcon, true);
      object->visible = false;
    } else if (Creature* creature = entry->AsCreature()) {
      creature->SetPaused(true);
      creature->visible = false;
      creatureOverBasket = true;
    }
    if (carried == -1 && hge->Input_KeyUp(HGEK_LBUTTON)) {
      OpenBox("texBox16", MessageBoxScreen::YesNoMode, BoxQuestion::ThrowAway);
      return true;
    }
    return false;
  }
  if (entry) {
    entry->inhabitant->visible = true;
    if (Creature* creature = entry->AsCreature()) creature->SetPaused(false);
    creatureOverBasket = false;
  }
  gui->EnableCtrl(BasketIcon, false);
  gui->ShowCtrl(BasketIcon, false);
  return false;
}

void WorldEditor::ThrowAway() {
  if (focus == Focus::Planet && focusedInhabitant == lastHeld) {
    // The focus goes on to the next one, or back to the one before the last.
    std::vector<int> order = PickOrder();
    auto at = std::find(order.begin(), order.end(), lastHeld);
    if (at != order.end() && at + 1 != order.end())
      focusedInhabitant = *(at + 1);
    else if (at != order.end() && at != order.begin())
      focusedInhabitant = *(at - 1);
    else
      focus = Focus::Items;
  }
  if (lastHeld == carried) carried = -1;
  if (const PopulationEntry* entry = population.Find(lastHeld)) {
    if (entry->kind == KindCreature)
      std::erase_if(creatureRecords, [this](const CreatureRecord& r) { return r.id == lastHeld; });
    population.Remove(lastHeld);
  }
  gui->EnableCtrl(BasketIcon, false);
  gui->ShowCtrl(BasketIcon, false);
  lastHeld = -1;
  creatureOverBasket = false;
}

void WorldEditor::OpenBox(const char* picture, int mode, BoxQuestion question) {
  pendingQuestion = question;
  // The editor stays in sight behind the box: the player sees what the question is about.
  auto& box = OpenChild<MessageBoxScreen>(Box, SlotShown, std::string(picture), mode);
  if (question == BoxQuestion::ThrowAway) box.StartOnNo();
}

// Shifts the visible window by one icon; UpdateSelf has checked the ends. Going back lowers
// firstItem first, so the icon just past the new window is hidden and the new first one shown.
void WorldEditor::ScrollItems(bool on) {
  if (on) {
    itemGui->ShowCtrl(FirstIcon + firstItem + kVisibleItems, true);
    itemGui->EnableCtrl(FirstIcon + firstItem + kVisibleItems, true);
    itemGui->ShowCtrl(FirstIcon + firstItem, false);
    itemGui->EnableCtrl(FirstIcon + firstItem, false);
    ++firstItem;
  } else {
    --firstItem;
    itemGui->ShowCtrl(FirstIcon + firstItem + kVisibleItems, false);
    itemGui->EnableCtrl(FirstIcon + firstItem + kVisibleItems, false);
    itemGui->ShowCtrl(FirstIcon + firstItem, true);
    itemGui->EnableCtrl(FirstIcon + firstItem, true);
  }
  PlaceIcons();
}

void WorldEditor::PlaceIcons() {
  // Relative to where the panel is, which is its resting place whenever it takes a click.
  hgeGUIObject* panel = itemGui->GetCtrl(kPanelPicture);
  float x = panel ? panel->rect.x1 + kPanelPictureLeft : slides[ItemPanel].home[0];
  float y = panel ? panel->rect.y1 : slides[ItemPanel].home[1];
  for (int k = 0; k < itemCount; ++k)
    itemGui->MoveCtrl(FirstIcon + k, x + 78 + kItemStepX * (k - firstItem), y + 31);
}

bool WorldEditor::CoveredGround(hgeRect& covered) const {
  // Where the panel's picture stands at rest, wherever the panel is on its way.
  hgeGUIObject* panel = itemGui->GetCtrl(kPanelPicture);
  if (!panel) return false;
  const ButtonSlide& s = slides[ItemPanel];
  float x = s.home[0] + s.velocity[0] * s.duration - kPanelPictureLeft;
  float y = s.home[1] + s.velocity[1] * s.duration;
  covered.Set(x, y, x + (panel->rect.x2 - panel->rect.x1), y + (panel->rect.y2 - panel->rect.y1));
  return true;
}

void WorldEditor::Buy(int k, float mx, float my) {
  const ObjectInfo* kind = planet.Object(k);
  if (!kind) return;
  UserProfile& profile = data->Users()->Profile();
  int s = profile.Score();
  int price = Price(k);
  if (s < price) {
    OpenBox("texBox2", MessageBoxScreen::OkMode, BoxQuestion::None);
    return;
  }
  data->Sound().Play("buy.ogg", true);
  int id = NextInhabitantId(population, creatureRecords);
  PlanetObject* object = population.Add(
      id, MakePlanetObject(planet, k, mx, my, data->Resources(planet.resObject), hge));
  if (!object) return;
  hgeRect covered;
  bool panel = CoveredGround(covered);
  if (!population.PlaceAtRandom(id, false, kPlaceTries, panel ? &covered : nullptr))
    Log("No free place for a %s: it stands at the bottom of its ground", kind->texName.c_str());
  object->Land();
  // The press that bought it went to the panel; its release must not drop anything.
  object->skipRelease = true;
  profile.SetScore(s - price);
}

int WorldEditor::Price(int kind) const {
  const ObjectInfo* info = planet.Object(kind);
  // A catalogue edited to give points away still takes none.
  return info ? std::max(info->cost, 0) : 0;
}

void WorldEditor::RenderPrices(int score) {
  if (!priceFont) return;
  for (int k = firstItem; k < firstItem + kVisibleItems && k < itemCount; ++k) {
    hgeGUIObject* icon = itemGui->GetCtrl(FirstIcon + k);
    if (!icon || !icon->bVisible) continue;
    priceFont->SetColor(score >= Price(k) ? kAffordable : kDimmedPrice);
    priceFont->printf((icon->rect.x1 + icon->rect.x2) / 2, icon->rect.y2 + kPriceGap,
                      HGETEXT_CENTER, "%i", Price(k));
  }
  // The font is shared with the other screens.
  priceFont->SetColor(kAffordable);
}

void WorldEditor::RenderFocus() {
  // Not while a box or the shop has the keys.
  if (!hgeGUI::FocusRingShown() || !CanUpdate(Self)) return;
  hgeRect r;
  float gap = 5, radius = 0;
  if (focus == Focus::Planet) {
    const PopulationEntry* e = population.Find(focusedInhabitant);
    if (!e) return;
    if (!e->inhabitant->visible) {
      // Carried over the basket, it shows in there: so does the ring.
      hgeGUIObject* basket = gui->GetCtrl(BasketButton);
      if (carried != focusedInhabitant || !basket) return;
      r = basket->rect;
      radius = 20;
    } else {
      r = e->inhabitant->spriteRect;
      gap = 3;
      radius = 14;
    }
  } else {
    hgeGUIObject* c = focus == Focus::Items        ? itemGui->GetCtrl(FirstIcon + focusedItem)
                      : focus == Focus::HideButton ? gui->GetCtrl(HideButton)
                                                   : gui->GetCtrl(ShopButton);
    if (!c) return;
    r = c->rect;
    // Round around the panel's round slots; around the corner buttons as the planet's own
    // buttons have it, so the two corners read alike.
    bool slot = focus == Focus::Items;
    radius = slot ? (r.x2 - r.x1) / 2 : 8;
    gap = slot ? 9 : 4;
  }
  DrawFocusRing(hge, r, gap, radius);
}

void WorldEditor::Render(float dt) {
  if (CanRender(Self)) {
    gui->Render();
    int score = data->Users()->Profile().Score();
    // Kinds the player cannot pay for yet are dimmed, and every kind shows its price under it.
    for (int k = firstItem; k < firstItem + kVisibleItems && k < itemCount; ++k)
      if (auto* icon = static_cast<HintPicture*>(itemGui->GetCtrl(FirstIcon + k)))
        icon->sprite->SetColor(score >= Price(k) ? kAffordable : kDimmedIcon);
    itemGui->Render();
    // Under the prices, which stand close below the round slots.
    RenderFocus();
    RenderPrices(score);
    if (scoreFont) {
      hgeGUIObject* score = gui->GetCtrl(ScorePicture);
      float top = score ? score->rect.y1 : slides[ScorePanel].home[1];
      scoreFont->printf(400, top + 15, HGETEXT_CENTER, "%i", data->Users()->Profile().Score());
    }
    if (lastHeld != -1 && creatureOverBasket) {
      for (const CreatureRecord& r : creatureRecords) {
        if (r.id != lastHeld) continue;
        std::vector<HTEXTURE> textures;
        data->Looks()->LookTextures(r.code, nullptr, textures);
        DrawLookPortrait(textures, kPortraitX, kPortraitY);
        break;
      }
    }
  }
  RenderChild(Shop, dt);
  RenderChild(Box, dt);
}
