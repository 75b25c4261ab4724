// SPDX-License-Identifier: GPL-3.0-or-later
// The mode of the planet screen in which the player furnishes the planet: buying objects from
// the panel along the bottom, dragging objects and creatures to new places, throwing them away
// in the basket that comes in while something is dragged, and the creature shop. Everything
// changes in memory only; the planet screen writes the scene back and saves when it closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Screen.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"
#include "world/ButtonSlide.h"
#include "world/SavedPopulation.h"

class Population;
class hgeFont;
struct PlanetInfo;

class WorldEditor : public Screen {
 public:
  enum Slot { Self = 0, Box = 1, Shop = 2 };
  // Controls of the editor's own GUI.
  enum Control {
    ShopButton = 2,
    BasketIcon = 4,
    HideButton = 5,
    ScorePicture = 6,
    BasketButton = -5,
  };
  // Controls of the item panel; the icon of object kind k is FirstIcon + k.
  enum ItemControl { ScrollBack = 1, ScrollOn = 2, FirstIcon = 3 };
  enum Panel { ItemPanel = 0, HidePanel = 1, ShopPanelButton = 2, ScorePanel = 3, Basket = 4 };
  static constexpr int kSlides = 5;
  static constexpr int kVisibleItems = 6;
  // Points the Alt+P+W key adds each frame it is held.
  static constexpr int kCheatPoints = 10000;
  // Random places tried for a bought object, first clear of everything, then anywhere.
  static constexpr int kPlaceTries = 1000;
  // How fast a held arrow carries an inhabitant, in pixels a second.
  static constexpr float kCarrySpeed = 240;

  // Where the keyboard's focus is. Tab walks hide button, shop button, the inhabitants from left
  // to right, the item panel, and round again; Shift+Tab the other way. The arrows go to the
  // nearest in their direction; Enter lifts the focused inhabitant, the arrows then carry it,
  // and Enter puts it down.
  enum class Focus { Items, Planet, HideButton, ShopButton };

  WorldEditor(GameData* data, HGE* hge, const PlanetInfo& planet, Population& population,
              std::vector<CreatureRecord>& creatureRecords);
  ~WorldEditor() override;

  // Close once the hide button was pressed and every panel has slid away.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  const ButtonSlide& Slide(int i) const { return slides[i]; }
  int FirstItem() const { return firstItem; }
  int LastHeld() const { return lastHeld; }
  hgeGUI* ItemGui() const { return itemGui.get(); }
  Focus FocusedArea() const { return focus; }
  int FocusedItem() const { return focusedItem; }
  int FocusedInhabitant() const { return focusedInhabitant; }
  int Carried() const { return carried; }
  // The keyboard's ring is the one every screen shares (hgeGUI's): a key shows it, the mouse
  // hides it.
  bool RingShown() const;
  // The inhabitants Tab steps through, in its order: those shown, from left to right by the
  // middle of their feet, then from the top down, then by id.
  std::vector<int> PickOrder() const;

  // The planet's second object script, of the 64-pixel icons: "res/grass_objects.res" gives
  // "res/grass_objects_small.res".
  static std::string SmallScript(const std::string& objectScript);

 private:
  void StepSlides(float dt);
  void ToggleSlides(std::initializer_list<int> which, bool show);
  void AddCheatPoints();
  void UpdateSelf(float dt);
  // The shop and hide buttons, pressed with the mouse or the keys.
  void PressCorner(int control, bool byMouse, float dt);
  // The keys of this frame; returns the corner button they pressed, else 0.
  int UpdateKeys(float dt);
  int FocusKey(int key, bool back);
  void StepTab(bool back);
  // From the focused inhabitant to the nearest one in the arrow's direction; past the lowest to
  // the item panel, past the highest to a corner button.
  void FocusToward(int key);
  // Focus on the inhabitant nearest to (x, y); false, and the focus unchanged, when there is
  // none.
  bool FocusNearest(float x, float y);
  void LiftFocused();
  // The middle of the carried inhabitant's sprite; false when the keys carry nothing.
  bool CarriedCentre(float& x, float& y) const;
  bool CarriedOverBasket() const;
  // The basket's question, about the focused inhabitant.
  void AskThrowAway();
  // Puts the carried inhabitant down where it is, when it may stand there.
  void PutDownCarried();
  void Carry(float dt);
  bool PanelAtRest() const;
  void RenderFocus();
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  void BuildItemPanel();
  void ScrollItems(bool on);
  void PlaceIcons();
  void Buy(int kind, float mx, float my);
  // The ground the item panel hides from the player; false when there is no panel picture.
  bool CoveredGround(hgeRect& covered) const;
  // True when the release over the basket asked the question.
  bool UpdateBasket(float mx, float my);
  void ThrowAway();
  // What the open box asks, for its answer to act on: nothing (it only tells), or whether to
  // throw lastHeld away.
  enum class BoxQuestion { None, ThrowAway };
  void OpenBox(const char* picture, int mode, BoxQuestion question);
  HTEXTURE IconTexture(int kind) const;
  // What kind k costs; never below nothing.
  int Price(int kind) const;
  void RenderPrices(int score);

  const PlanetInfo& planet;
  Population& population;
  std::vector<CreatureRecord>& creatureRecords;
  std::unique_ptr<hgeGUI> itemGui;
  ButtonSlide slides[kSlides];
  int firstItem = 0;
  int itemCount = 0;
  bool closing = false;
  bool moving = false;  // some slide moved this frame
  int lastHeld = -1;
  bool creatureOverBasket = false;
  BoxQuestion pendingQuestion = BoxQuestion::None;
  hgeFont* scoreFont = nullptr;
  hgeFont* priceFont = nullptr;
  std::string smallScript;
  Focus focus = Focus::Items;
  int focusedItem = 0;         // object kind
  int focusedInhabitant = -1;  // id
  int carried = -1;            // id of the inhabitant the keys carry
  float pointerX = 0, pointerY = 0;
};
