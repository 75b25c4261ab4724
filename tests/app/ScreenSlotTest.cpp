#include <gtest/gtest.h>

#include "app/Screen.h"

namespace {

class Container : public Screen {
 public:
  Container() : Screen(nullptr, nullptr) {
    slots.resize(3);
    slots[0] = SlotActive;
  }
  int Update(float) override { return Stay; }
  void Render(float) override {}
  using Screen::slots;
};

TEST(ScreenSlots, EveryChangeSkipsExactlyOneUpdate) {
  Container c;
  // The screen's own first update is skipped, then it runs every frame.
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_TRUE(c.CanUpdate(0));
  EXPECT_TRUE(c.CanUpdate(0));

  // Opening a full-window child: the child skips its first frame, the parent is hidden.
  c.SetSlots(1, SlotActive, 0, SlotHidden);
  EXPECT_FALSE(c.CanUpdate(1));
  EXPECT_TRUE(c.CanUpdate(1));
  EXPECT_TRUE(c.CanRender(1));
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_FALSE(c.CanRender(0));

  // Closing it: the child is gone at once, and the parent's next update is skipped once, so the
  // click on the child's Back button does not also press a parent button under it.
  c.SetSlots(1, SlotOff, 0, SlotActive);
  EXPECT_FALSE(c.CanUpdate(1));
  EXPECT_FALSE(c.CanRender(1));
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_TRUE(c.CanUpdate(0));

  // A modal child keeps the parent drawn but frozen.
  c.SetSlots(2, SlotActive, 0, SlotShown);
  EXPECT_TRUE(c.CanRender(0));
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_FALSE(c.CanUpdate(0));
}

TEST(ScreenSlots, SlotsOutsideTheTableAnswerFalseAndChangeNothing) {
  Container c;
  EXPECT_FALSE(c.CanUpdate(3));
  EXPECT_FALSE(c.CanUpdate(-1));
  EXPECT_FALSE(c.CanRender(3));
  EXPECT_FALSE(c.CanRender(-1));
  c.SetSlots(7, SlotActive, -2, SlotActive);
  ASSERT_EQ(c.slots.size(), 3u);
  // A slot never set (all zero) is absent: drawn never, updated never.
  EXPECT_FALSE(c.CanRender(2));
  EXPECT_FALSE(c.CanUpdate(2));
  EXPECT_FALSE(c.CanUpdate(2));
  // The table's own entry kept its state: its first query still skips.
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_TRUE(c.CanUpdate(0));
}

}  // namespace
