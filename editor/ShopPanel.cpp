// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ShopPanel.h"

#include <algorithm>

#include "core/GameData.h"
#include "editor/FocusRing.h"
#include "platform/Log.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "ui/HintPicture.h"
#include "ui/MessageBoxScreen.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/UiResources.h"
#include "world/Creature.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"
#include "world/Population.h"

namespace {

// Sells looks for creature records one part at a time. LoadCreature finds the current record's
// first unchosen part and builds an icon per variant; scrolling, preview, keyboard focus and
// buying all work from the part, count, first visible index and large textures it leaves behind.
// Buy writes the choice into the record, dresses the creature on the planet if there is one, takes
// the price and loads the record again, which brings up its next part. Update feeds this from
// mouse or keys, and once closing is set it slides the panel out and answers Close.
constexpr const char* kBigScript = "res/creatures_big.res";
constexpr const char* kSmallScript = "res/creatures_small.res";

// The panel comes in from the right in a second; the hide button down into the top right.
constexpr float kPanelHomeX = 800, kPanelHomeY = 0, kPanelSpeed = -800;
// After one second the button is at 800 - 93 = 707 across and -81 + 93 = 12 down, while the
// panel's left edge is at 800 - 800 = 0.
constexpr float kHideHomeX = 800, kHideHomeY = -81, kHideSpeedX = -93, kHideSpeedY = 93;

// The variant column climbs to the upper right; three icons show at a time.
constexpr float kVariantOriginX = 37, kVariantOriginY = 390;
// Each step moves 26 right and 110 up, so with the panel in, the third visible icon is at 37 + 52
// = 89, 390 - 220 = 170.
constexpr float kVariantStepX = 26, kVariantStepY = -110;
constexpr float kVariantSize = 100, kVariantTexture = 128;
constexpr float kHintDx = 76, kHintDy = 25;

// The large picture: one region of each big part picture, scaled down over the shop's frame.
constexpr float kBigWidth = 470, kBigHeight = 385, kBigScale = 0.725f;
// Measured from the panel's corner. PanelX subtracts the first to learn where the panel is, so the
// frame must be placed with the same number.
constexpr float kShopPictureX = 275, kShopPictureY = 120;
// The left is an offset from the frame, so the picture slides along with it; the top is a plain
// screen coordinate.
constexpr float kBigLeftInFrame = 30, kBigTop = 180;

}  // namespace

ShopPanel::ShopPanel(GameData* d, HGE* h, const PlanetInfo& p, Population& people,
                     std::vector<CreatureRecord>& records)
    : Screen(d, h), planet(p), population(people), creatureRecords(records) {
  Log("Инициализация объекта магазина");
  gui = std::make_unique<hgeGUI>();
  browseGui = std::make_unique<hgeGUI>();
  variantGui = std::make_unique<hgeGUI>();
  MakeSlots(2);
  slides[Body].home[0] = kPanelHomeX;
  slides[Body].home[1] = kPanelHomeY;
  slides[Body].velocity[0] = kPanelSpeed;
  slides[Hide].home[0] = kHideHomeX;
  slides[Hide].home[1] = kHideHomeY;
  slides[Hide].velocity[0] = kHideSpeedX;
  slides[Hide].velocity[1] = kHideSpeedY;
  for (ButtonSlide& s : slides) {
    s.elapsed = 2 * s.duration;
    s.Toggle(true);
  }
  const char* res = planet.resGui.c_str();
  gui->Add<PushButton>(HideButton, ui::Texture(data, res, "texHide"),
                       PlacedRect(kHideHomeX, kHideHomeY, 80, 80));
  // Controls are made at the off-screen home position; the moves in Update then carry them in.
  const float x = kPanelHomeX, y = kPanelHomeY;
  // The left arrow goes forward through the records and the right one back: Later adds 1 to
  // creatureIndex, Earlier takes 1 away.
  browseGui->Add<PushButton>(Later, ui::Texture(data, res, "texArrowLeft"),
                             PlacedRect(x + 187, y + 300, 62, 51));
  browseGui->Add<PushButton>(Earlier, ui::Texture(data, res, "texArrowRight"),
                             PlacedRect(x + 705, y + 300, 62, 51));
  HTEXTURE round = ui::Texture(data, res, "texRoundBig");
  // Backings for the visible icons, from the top down. With three, k = 2 lies at x + 33, y + 377,
  // close to the lowest icon at x + 37, 390.
  for (int k = 0; k < kVisibleVariants; ++k)
    variantGui->Add<StaticImage>(-k, x + 85 - 26 * k, y + 157 + 110 * k, round);
  // Besides framing the large picture, this control is the reference from which PanelX and Render
  // read the slide's position.
  variantGui->Add<StaticImage>(ShopPicture, x + kShopPictureX, y + kShopPictureY,
                               ui::Texture(data, res, "texRoundShop"));
  variantGui->Add<PushButton>(MoreVariants, ui::Texture(data, res, "texArrowUp"),
                              PlacedRect(x + 120, y + 90, 99, 70));
  variantGui->Add<PushButton>(FewerVariants, ui::Texture(data, res, "texArrowDown"),
                              PlacedRect(x + 35, y + 470, 48, 99));
  for (auto& sprite : previewSprites)
    sprite = std::make_unique<hgeSprite>(0, 0, 0, kBigWidth, kBigHeight);
  big = data->Resources(kBigScript);
  small = data->Resources(kSmallScript);
  // Only logged: the shop still opens, and without the big manager ShowLook leaves the preview
  // sprites untextured.
  if (!big || !small) Log("The creature pictures of the shop are not loaded");
  // A planet whose creatures are all dressed (or that has none) still offers one to dress.
  KeepReserve();
  creatureIndex = 0;
  LoadCreature();
  closing = false;
  // Gives MouseStirred a true starting point; otherwise its first call could take the resting
  // pointer for a movement and hide the ring.
  hge->Input_GetMousePos(&pointerX, &pointerY);
  Log("Объект магазина создан");
}

ShopPanel::~ShopPanel() = default;

bool ShopPanel::RingShown() const {
  return hgeGUI::FocusRingShown();
}

float ShopPanel::PanelX() const {
  // At home the frame is at 1075, giving 800; slid in it is at 275, giving 0.
  hgeGUIObject* frame = variantGui->GetCtrl(ShopPicture);
  return frame ? frame->rect.x1 - kShopPictureX : kPanelHomeX;
}

HTEXTURE ShopPanel::PreviewTexture(int i) const {
  return i >= 0 && i < static_cast<int>(previewSprites.size()) ? previewSprites[i]->GetTexture()
                                                               : 0;
}

void ShopPanel::ShowLook() {
  // Starts from zeros, so a missing record or manager clears the previous creature's picture, as
  // Render skips sprites without a texture.
  std::vector<HTEXTURE> textures(previewSprites.size(), 0);
  if (creatureIndex >= 0 && creatureIndex < static_cast<int>(creatureRecords.size()) && big)
    data->Looks()->LookTextures(creatureRecords[creatureIndex].code, big, textures);
  for (size_t i = 0; i < previewSprites.size(); ++i) {
    previewSprites[i]->SetTexture(i < textures.size() ? textures[i] : 0);
    previewSprites[i]->SetTextureRect(0, 0, kBigWidth, kBigHeight);
  }
}

void ShopPanel::LoadCreature() {
  variantGui->Reset();
  // Removes the old icons by the old count, so it must run before count is reset.
  for (int i = 0; i < count; ++i) variantGui->DelCtrl(FirstVariant + i);
  count = 0;
  first = 0;
  focusedVariant = 0;
  part = -1;
  // A destructor does this, so that it runs at both the early return and the normal end, once
  // count is final.
  struct FocusAfterLoad {
    ShopPanel& shop;
    // An arrow keeps the ring, so that Enter goes on browsing; a variant gives it to the first.
    ~FocusAfterLoad() {
      // Without variants there is no icon to hold the ring, so it goes to an arrow; an arrow
      // already focused keeps it.
      if (shop.count == 0 && shop.focusedArrow == 0) shop.focusedArrow = Later;
    }
  } focusAfterLoad{*this};
  bigVariants.clear();
  if (creatureRecords.empty()) {
    ShowLook();
    return;
  }
  creatureIndex = std::clamp(creatureIndex, 0, static_cast<int>(creatureRecords.size()) - 1);
  ShowLook();

  // Negative when nothing is left to choose: then no icons are made, Preview does nothing and Buy
  // refuses.
  part = FirstUnchosenPart(creatureRecords[creatureIndex].code);
  std::vector<HTEXTURE> icons;
  if (part >= 0) {
    data->Looks()->PartVariantTextures(part, small, icons);
    data->Looks()->PartVariantTextures(part, big, bigVariants);
  }
  count = static_cast<int>(icons.size());
  // Preview indexes this list by icon number, so it must be as long as the icon list even if fewer
  // large textures were found.
  bigVariants.resize(icons.size(), 0);
  HTEXTURE hint = ui::Texture(data, planet.resGui.c_str(), "texPopUp4");
  // The panel may still be sliding when a record is loaded, so icons start from its present
  // position, not its final one.
  float x = PanelX();
  // Last to first, so that the lower icons, nearer the player, are drawn over the higher ones.
  for (int i = count - 1; i >= 0; --i) {
    PlacedRect place(x + kVariantOriginX + kVariantStepX * i, kVariantOriginY + kVariantStepY * i,
                     kVariantSize, kVariantSize);
    variantGui->Add<HintPicture>(FirstVariant + i, place, kVariantTexture, kVariantTexture,
                                 icons[i], hint, kHintDx, kHintDy);
    bool shown = i < kVisibleVariants;
    variantGui->ShowCtrl(FirstVariant + i, shown);
    // Hidden icons are disabled as well as undrawn; ScrollVariants switches both together.
    variantGui->EnableCtrl(FirstVariant + i, shown);
  }
}

// Shifts the window of visible icons by one and checks no bounds itself, so callers must know
// there is an icon to reveal. With three visible and first = 0, scrolling on shows icon 3, hides
// icon 0 and sets first to 1.
void ShopPanel::ScrollVariants(bool on) {
  auto show = [this](int i, bool value) {
    variantGui->ShowCtrl(FirstVariant + i, value);
    variantGui->EnableCtrl(FirstVariant + i, value);
  };
  if (on) {
    show(first + kVisibleVariants, true);
    show(first, false);
    ++first;
  } else {
    // Lowered before the calls, so the same two expressions now name the icon leaving at the top
    // and the one returning at the bottom.
    --first;
    show(first + kVisibleVariants, false);
    show(first, true);
  }
  PlaceVariants();
}

void ShopPanel::PlaceVariants() {
  // Relative to where the panel is: a click while it still slides in keeps the icons on it.
  float x = PanelX();
  // Hidden icons are moved too, which keeps them in line for when they are shown. With first = 1,
  // icon 1 takes the lowest place at 390 and icon 3 the one at 170.
  for (int i = 0; i < count; ++i)
    variantGui->MoveCtrl(FirstVariant + i, x + kVariantOriginX + kVariantStepX * (i - first),
                         kVariantOriginY + kVariantStepY * (i - first));
}

ScreenCode ShopPanel::Update(float dt) {
  float dx = 0, dy = 0;
  if (closing) {
    // Step answering false means the slide has run out, which is when the owner is told to close.
    // No control or key is looked at on the way out.
    if (!slides[Body].Step(dt, dx, dy)) return ScreenCode::Close;
    browseGui->Move(dx, dy);
    variantGui->Move(dx, dy);
    if (!slides[Hide].Step(dt, dx, dy)) return ScreenCode::Close;
    gui->Move(dx, dy);
  } else if (TakeTurn(Self)) {
    if (slides[Body].Step(dt, dx, dy)) {
      browseGui->Move(dx, dy);
      variantGui->Move(dx, dy);
    }
    if (slides[Hide].Step(dt, dx, dy)) gui->Move(dx, dy);

    // While the ring shows, Enter presses what it is on, not what lies under the pointer.
    bool keysToRing = hgeGUI::FocusRingShown() && !MouseButtonEvent(hge);
    // The controls are updated even when the keys belong to the ring; just their answer is
    // dropped.
    if (gui->Update(dt) == HideButton && !keysToRing) {
      for (ButtonSlide& s : slides) s.Toggle(false);
      closing = true;
    }
    int browse = browseGui->Update(dt);
    if (keysToRing) browse = 0;
    if (browse != 0) Browse(browse == Later ? 1 : -1);
    int v = variantGui->Update(dt);
    if (keysToRing) v = 0;
    // The guard ScrollVariants relies on: with 5 variants and 3 visible, first stops at 2, as 2 +
    // 3 is no longer below 5.
    if (v == MoreVariants && first + kVisibleVariants < count)
      ScrollVariants(true);
    else if (v == FewerVariants && first > 0)
      ScrollVariants(false);

    // Comes before Preview, so that a moved mouse takes over the large picture in the same frame.
    if (MouseStirred(hge, pointerX, pointerY)) hgeGUI::ShowFocusRing(false);
    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    Preview(mx, my);
    // Buying comes after Preview because it rebuilds the icons. Keys are read only if no control
    // answered and closing has not begun, so one press cannot act twice.
    if (v >= FirstVariant && v < FirstVariant + count)
      Buy(v - FirstVariant);
    else if (!closing && browse == 0 && v == 0)
      UpdateKeys();
  }

  // Also reached in the frame Buy opens the box, whose first turn is then refused, so the same
  // click cannot answer it.
  UpdateChildren(dt, {Box});  // an answered box just closes
  return ScreenCode::Stay;
}

void ShopPanel::Preview(float mx, float my) {
  if (part < 0) return;
  auto show = [this](int i) {
    // Replaces just the sprite of the part on sale; the others keep showing what the creature
    // already wears.
    previewSprites[part]->SetTexture(bigVariants[i]);
    previewSprites[part]->SetTextureRect(0, 0, kBigWidth, kBigHeight);
  };
  // While the ring shows, the large picture shows the variant Enter would buy, wherever the
  // pointer rests.
  if (hgeGUI::FocusRingShown() && focusedArrow == 0 && focusedVariant < count) {
    show(focusedVariant);
    return;
  }
  for (int i = 0; i < count; ++i) {
    hgeGUIObject* icon = variantGui->GetCtrl(FirstVariant + i);
    if (icon && icon->MouseMove(mx, my)) {
      show(i);
      return;
    }
  }
  // With no icon under the pointer, the last previewed variant is taken off again.
  ShowLook();
}

void ShopPanel::Browse(int step) {
  int next = creatureIndex + step;
  // The list does not wrap: a step past either end leaves the record and its icons as they are.
  if (next < 0 || next >= static_cast<int>(creatureRecords.size())) return;
  creatureIndex = next;
  LoadCreature();
}

namespace {

// Also the order of precedence, as UpdateKeys acts on the first of these found down in a frame.
constexpr int kShopKeys[] = {HGEK_ESCAPE, HGEK_TAB,   HGEK_ENTER, HGEK_SPACE,
                             HGEK_LEFT,   HGEK_RIGHT, HGEK_UP,    HGEK_DOWN};

}  // namespace

void ShopPanel::UpdateKeys() {
  int key = 0;
  for (int k : kShopKeys)
    if (hge->Input_KeyDown(k)) {
      key = k;
      break;
    }
  if (key == 0) return;
  // Escape is Done at any time; the other keys, once the mouse has hidden the ring, first show it.
  if (key == HGEK_ESCAPE) {
    for (ButtonSlide& s : slides) s.Toggle(false);
    closing = true;
    return;
  }
  // Read before the ring is switched on; afterwards it would be true for the key that merely
  // reveals the ring, and that key would also act.
  bool shown = hgeGUI::FocusRingShown();
  hgeGUI::ShowFocusRing(true);
  if (!shown) return;
  bool press = key == HGEK_ENTER || key == HGEK_SPACE;
  if (key == HGEK_TAB) {
    Browse(hge->Input_GetKeyState(HGEK_SHIFT) ? -1 : 1);
  } else if (press) {
    // An arrow's focus wins over focusedVariant, which keeps its old value meanwhile.
    if (focusedArrow != 0)
      Browse(focusedArrow == Later ? 1 : -1);
    else if (focusedVariant < count)
      Buy(focusedVariant);
  } else {
    // Up the column is on, as the up arrow scrolls.
    StepFocus(key == HGEK_RIGHT || key == HGEK_UP ? 1 : -1);
  }
}

void ShopPanel::StepFocus(int step) {
  // The left arrow, the variants from the first, the right arrow, as they stand on the screen.
  int at = focusedArrow == Later ? -1 : focusedArrow == Earlier ? count : focusedVariant;
  at = std::clamp(at + step, -1, count);
  focusedArrow = at < 0 ? Later : at == count ? Earlier : 0;
  if (focusedArrow != 0) return;
  // The focused icon must be visible, and one scroll may not do: coming back from the right arrow
  // to icon 5 while first is 0 takes three, leaving first at 3.
  focusedVariant = at;
  while (focusedVariant < first) ScrollVariants(false);
  while (focusedVariant >= first + kVisibleVariants) ScrollVariants(true);
}

void ShopPanel::RenderFocus() {
  // No ring while the panel is frozen behind the box or sliding out, when keys would not reach it.
  if (!hgeGUI::FocusRingShown() || !CanUpdate(Self) || closing) return;
  hgeGUIObject* c = focusedArrow != 0 ? browseGui->GetCtrl(focusedArrow)
                                      : variantGui->GetCtrl(FirstVariant + focusedVariant);
  if (!c) return;
  // Round icons get a round ring; the arrows a rounded one.
  DrawFocusRing(hge, c->rect, 4, focusedArrow != 0 ? 18 : (c->rect.x2 - c->rect.x1) / 2);
}

// Remembered for Buy, which passes the rectangle on when it places a creature; until this is
// called, no ground is excluded.
void ShopPanel::KeepNewCreaturesOff(const hgeRect& ground) {
  groundCovered = true;
  coveredGround = ground;
}

void ShopPanel::Buy(int i) {
  UserProfile& profile = data->Users()->Profile();
  int s = profile.Score();
  // Checked before anything is changed, so a refused purchase leaves record, creature and score
  // alone.
  if (s < kPartPrice) {
    OpenChild<MessageBoxScreen>(Box, SlotShown, std::string("texBox4"),
                                static_cast<int>(MessageBoxScreen::OkMode));
    return;
  }
  if (part < 0 || creatureIndex < 0 || creatureIndex >= static_cast<int>(creatureRecords.size()))
    return;
  data->Sound().Play("buy.ogg", true);
  CreatureRecord& record = creatureRecords[creatureIndex];
  // For a part whose first is 10, the third icon (i = 2) stores 10 + 2 + 1 = 13.
  record.choices[part].chosen = data->Looks()->Parts()[part].first + i + 1;
  // The code must be rebuilt with every change of choices: ShowLook and FirstUnchosenPart read the
  // code, not the choices.
  record.code = FormatLookCode(record.choices);
  std::vector<HTEXTURE> textures;
  // Passes no manager, unlike ShowLook, since these textures go on the creature itself and not on
  // the shop's large picture.
  data->Looks()->LookTextures(record.code, nullptr, textures);
  // The record is dressed whether or not its creature is on the planet; one that is gets the
  // new look at once.
  if (Creature* c = population.FindCreature(record.id)) {
    // The body is the purchase that puts a creature on the ground; for other parts the && stops
    // here and it stays where it is. A failed placing is logged but does not undo the purchase.
    if (part == LookBody && !population.PlaceAtRandom(record.id, true, kPlaceTries,
                                                      groundCovered ? &coveredGround : nullptr))
      Log("No free place for the new creature: it stands at the bottom of the ground");
    c->SetParts(textures);
    c->active = true;
    c->visible = true;
  }
  profile.SetScore(s - kPartPrice);
  // May append to the records and so move them in memory: `record` must not be used from here on.
  // Appending at the end leaves creatureIndex on the same creature.
  KeepReserve();
  LoadCreature();
}

void ShopPanel::KeepReserve() {
  // One undressed record is enough, so repeated calls add nothing until it has been dressed.
  for (const CreatureRecord& r : creatureRecords)
    if (r.code == kUndressedLook) return;
  if (!data->Looks()) return;
  // Both lists are given, as the new id is used in the population and in the records alike.
  int id = NextInhabitantId(population, creatureRecords);
  // The creature goes in first, and a refusal ends here, so no reserve record is added without its
  // creature.
  if (!population.Add(id, MakeCreature(kUndressedLook, 800, 600, planet, *data->Looks(), hge)))
    return;
  CreatureRecord r;
  r.id = id;
  r.code = kUndressedLook;
  // Parsed from the code, so that both forms agree when Buy later changes one choice and formats
  // the whole again.
  r.choices = ParseLookCode(r.code);
  creatureRecords.push_back(std::move(r));
}

void ShopPanel::Render(float dt) {
  if (CanRender(Self)) {
    gui->Render();
    browseGui->Render();
    variantGui->Render();
    hgeGUIObject* frame = variantGui->GetCtrl(ShopPicture);
    // Follows the frame as it slides: 1075 + 30 = 1105 at home, 275 + 30 = 305 once in.
    float x = (frame ? frame->rect.x1 : kPanelHomeX + kShopPictureX) + kBigLeftInFrame;
    for (auto& sprite : previewSprites)
      if (sprite->GetTexture()) sprite->RenderEx(x, kBigTop, 0, kBigScale, kBigScale);
    // Drawn after the controls and the picture, so that neither covers the ring; the message box
    // then goes over everything.
    RenderFocus();
  }
  RenderChild(Box, dt);
}
