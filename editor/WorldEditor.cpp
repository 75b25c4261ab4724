// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorldEditor.h"

#include <algorithm>
#include <climits>

#include "core/GameData.h"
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
  Log("Объект редактора мира создан");
}

WorldEditor::~WorldEditor() = default;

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

HTEXTURE WorldEditor::IconTexture(int kind) const {
  const ObjectInfo* info = planet.Object(kind);
  hgeResourceManager* icons = data->Resources(smallScript);
  return info && icons ? icons->GetTexture(info->texName.c_str()) : 0;
}

void WorldEditor::StepSlides(float dt) {
  moving = false;
  for (int i = 0; i < kSlides; ++i) {
    float dx = 0, dy = 0;
    if (!slides[i].Step(dt, dx, dy)) continue;
    moving = true;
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

void WorldEditor::UpdateSelf(float dt) {
  switch (gui->Update(dt)) {
    case ShopButton:
      ToggleSlides({ItemPanel, HidePanel, ShopPanelButton}, false);
      moving = true;
      population.editable = false;
      {
        ShopPanel& shop =
            OpenChild<ShopPanel>(Shop, SlotShown, planet, population, creatureRecords);
        hgeRect covered;
        if (CoveredGround(covered)) shop.KeepNewCreaturesOff(covered);
      }
      // The panel still sees the pointer go, so a hint it showed fades rather than leaving
      // with it.
      itemGui->Update(dt);
      return;
    case HideButton:
      ToggleSlides({ItemPanel, HidePanel, ShopPanelButton, ScorePanel, Basket}, false);
      moving = true;
      closing = true;
      // The click that closes the editor picks up nothing that lies under the button.
      itemGui->Update(dt);
      return;
    default:
      break;
  }

  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  int item = itemGui->Update(dt);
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
    held = population.Update(dt, true);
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

bool WorldEditor::UpdateBasket(float mx, float my) {
  hgeGUIObject* basket = gui->GetCtrl(BasketButton);
  const PopulationEntry* entry = lastHeld != -1 ? population.Find(lastHeld) : nullptr;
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
    if (hge->Input_KeyUp(HGEK_LBUTTON)) {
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

void WorldEditor::Render(float dt) {
  if (CanRender(Self)) {
    gui->Render();
    int score = data->Users()->Profile().Score();
    // Kinds the player cannot pay for yet are dimmed, and every kind shows its price under it.
    for (int k = firstItem; k < firstItem + kVisibleItems && k < itemCount; ++k)
      if (auto* icon = static_cast<HintPicture*>(itemGui->GetCtrl(FirstIcon + k)))
        icon->sprite->SetColor(score >= Price(k) ? kAffordable : kDimmedIcon);
    itemGui->Render();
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
