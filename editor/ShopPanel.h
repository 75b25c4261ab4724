// SPDX-License-Identifier: GPL-3.0-or-later
// The creature shop of the world editor. Creatures are dressed part by part in the look's part
// order (body, eyes, top, side, nose), each part for the same price. The shop shows one
// creature of the planet at a time as a large picture, lists the variants of its first part
// not chosen yet, previews a variant while the pointer rests on it and buys it on a click. A
// creature whose body was just bought shows up on the planet at a free place. The planet always
// keeps one undressed creature in reserve, so there is always a next one to dress.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Screen.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"
#include "world/ButtonSlide.h"
#include "world/SavedPopulation.h"

class Population;
class hgeResourceManager;
class hgeSprite;
struct PlanetInfo;

class ShopPanel : public Screen {
 public:
  enum Slot { Self = 0, Box = 1 };
  enum Control {
    HideButton = 3,      // gui
    Later = 7,           // browseGui: towards the end of the list
    Earlier = 6,         // browseGui: towards its start
    MoreVariants = 4,    // variantGui
    FewerVariants = 5,   // variantGui
    ShopPicture = -100,  // variantGui: the frame behind the large picture
    FirstVariant = 6,    // variantGui: the icon of variant i is FirstVariant + i
  };
  enum Panel { Body = 0, Hide = 1 };
  static constexpr int kPartPrice = 450;
  static constexpr int kVisibleVariants = 3;
  static constexpr int kPlaceTries = 1000;  // random places tried for a creature that shows up

  ShopPanel(GameData* data, HGE* hge, const PlanetInfo& planet, Population& population,
            std::vector<CreatureRecord>& creatureRecords);
  ~ShopPanel() override;

  // Close once the hide button was pressed and the panel has slid out.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  int CreatureIndex() const { return creatureIndex; }
  int VariantCount() const { return count; }
  int FirstShown() const { return first; }
  const ButtonSlide& Slide(int i) const { return slides[i]; }
  HTEXTURE PreviewTexture(int part) const;
  hgeGUI* VariantGui() const { return variantGui.get(); }
  // The keyboard's focus: the variant shown on the large picture and bought with Enter, or one
  // of the arrows to another creature (FocusedArrow is then its id, else 0). Left and Right walk
  // the left arrow, the variants and the right arrow.
  int FocusedVariant() const { return focusedVariant; }
  int FocusedArrow() const { return focusedArrow; }
  bool RingShown() const;  // the ring every screen shares (hgeGUI's)

  // Ground that the editor's item panel hides once the shop has gone: a creature that shows up
  // on the planet lands elsewhere. Told by the editor that opens the shop.
  void KeepNewCreaturesOff(const hgeRect& ground);

 private:
  // The creature at creatureIndex: its large picture and the variants of its next part.
  void LoadCreature();
  void ShowLook();
  void ScrollVariants(bool on);
  void PlaceVariants();
  void Preview(float mx, float my);
  void Buy(int variantIcon);
  // Shows the creature `step` places on in the list (the left arrow's way) when there is one.
  void Browse(int step);
  void UpdateKeys();
  // The ring one place to the right (1) or the left (-1).
  void StepFocus(int step);
  void RenderFocus();
  // Appends an undressed creature when none is left.
  void KeepReserve();
  float PanelX() const;

  const PlanetInfo& planet;
  Population& population;
  std::vector<CreatureRecord>& creatureRecords;
  int creatureIndex = 0;
  std::unique_ptr<hgeGUI> browseGui;
  std::unique_ptr<hgeGUI> variantGui;
  ButtonSlide slides[2];
  std::array<std::unique_ptr<hgeSprite>, 5> previewSprites;
  int first = 0;
  int count = 0;
  int part = -1;  // the part the variants are of; -1 for a creature fully dressed
  std::vector<HTEXTURE> bigVariants;
  bool closing = false;
  hgeResourceManager* big = nullptr;
  hgeResourceManager* small = nullptr;
  bool groundCovered = false;
  hgeRect coveredGround;
  int focusedVariant = 0;
  int focusedArrow = 0;
  float pointerX = 0, pointerY = 0;
};
