// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Screen.h"

namespace {

class Container : public Screen {
 public:
  Container() : Screen(nullptr, nullptr) { MakeSlots(3); }
  ScreenCode Update(float) override { return ScreenCode::Stay; }
  void Render(float) override {}
  using Screen::CloseChild;
  using Screen::OpenBeside;
  using Screen::OpenChild;
  using Screen::SetSlots;
  using Screen::slots;
  using Screen::TakeTurn;
  using Screen::UpdateChild;
};

TEST(ScreenSlots, EveryChangeSkipsExactlyOneTurn) {
  Container c;
  // The screen's own first turn is refused, then it runs every frame.
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_TRUE(c.TakeTurn(0));
  EXPECT_TRUE(c.TakeTurn(0));

  // Opening a full-window child: the child skips its first frame, the parent is hidden.
  c.SetSlots(1, SlotActive, 0, SlotHidden);
  EXPECT_FALSE(c.TakeTurn(1));
  EXPECT_TRUE(c.TakeTurn(1));
  EXPECT_TRUE(c.CanRender(1));
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_FALSE(c.CanRender(0));

  // Closing it: the child is gone at once, and the parent's next turn is skipped once, so the
  // click on the child's Back button does not also press a parent button under it.
  c.SetSlots(1, SlotOff, 0, SlotActive);
  EXPECT_FALSE(c.TakeTurn(1));
  EXPECT_FALSE(c.CanRender(1));
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_TRUE(c.TakeTurn(0));

  // A modal child keeps the parent drawn but frozen.
  c.SetSlots(2, SlotActive, 0, SlotShown);
  EXPECT_TRUE(c.CanRender(0));
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_FALSE(c.TakeTurn(0));
}

TEST(ScreenSlots, QueriesChangeNothing) {
  Container c;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(c.CanUpdate(0));  // the first turn is still to be refused
    EXPECT_TRUE(c.CanRender(0));
    EXPECT_FALSE(c.IsOpen(1));
  }
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_TRUE(c.CanUpdate(0));
  EXPECT_TRUE(c.CanUpdate(0));
  EXPECT_TRUE(c.TakeTurn(0));
}

TEST(ScreenSlots, SlotsOutsideTheTableAnswerFalseAndChangeNothing) {
  Container c;
  EXPECT_FALSE(c.TakeTurn(3));
  EXPECT_FALSE(c.TakeTurn(-1));
  EXPECT_FALSE(c.CanUpdate(3));
  EXPECT_FALSE(c.CanRender(3));
  EXPECT_FALSE(c.CanRender(-1));
  EXPECT_FALSE(c.IsOpen(-1));
  EXPECT_EQ(c.UpdateChild(7, 0.1f), ScreenCode::Stay);
  c.CloseChild(9);
  c.SetSlots(7, SlotActive, -2, SlotActive);
  ASSERT_EQ(c.slots.size(), 3u);
  // A slot never set (all zero) is absent: drawn never, updated never.
  EXPECT_FALSE(c.CanRender(2));
  EXPECT_FALSE(c.TakeTurn(2));
  EXPECT_FALSE(c.TakeTurn(2));
  // The table's own entry kept its state: its first turn still skips.
  EXPECT_FALSE(c.TakeTurn(0));
  EXPECT_TRUE(c.TakeTurn(0));
}

// A child that answers a fixed code and writes down when it closes.
std::vector<std::string> g_events;

class Child : public Screen {
 public:
  Child(GameData* d, HGE* h, std::string n, ScreenCode c)
      : Screen(d, h), name(std::move(n)), code(c) {
    MakeSlots(2);
  }
  ~Child() override { g_events.push_back("destroy " + name); }
  ScreenCode Update(float) override {
    g_events.push_back("update " + name);
    return code;
  }
  void Render(float) override {}
  void OnClose() override { g_events.push_back("close " + name); }
  using Screen::OpenChild;

  std::string name;
  ScreenCode code;
};

TEST(ScreenSlots, OpenRunsTheChildFromTheNextTurnAndCloseDestroysIt) {
  g_events.clear();
  Container c;
  c.TakeTurn(0);
  Child& child = c.OpenChild<Child>(1, SlotHidden, "a", ScreenCode::Close);
  EXPECT_EQ(c.Child<Child>(1), &child);
  EXPECT_TRUE(c.IsOpen(1));
  EXPECT_FALSE(c.CanRender(0));
  EXPECT_EQ(c.UpdateChild(1, 0.1f), ScreenCode::Stay);  // its first turn is refused
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(c.UpdateChild(1, 0.1f), ScreenCode::Close);
  c.CloseChild(1);
  EXPECT_FALSE(c.IsOpen(1));
  EXPECT_EQ(c.Child<Child>(1), nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"update a", "close a", "destroy a"}));
  EXPECT_FALSE(c.TakeTurn(0));  // the container comes back one frame later
  EXPECT_TRUE(c.TakeTurn(0));
}

TEST(ScreenSlots, AChildTakingOverLeavesTheContainerAsItWas) {
  g_events.clear();
  Container c;
  c.OpenChild<Child>(1, SlotShown, "box", ScreenCode::Ok);
  c.CloseChild(1, 2);
  c.OpenBeside<Child>(2, "next", ScreenCode::Stay);
  EXPECT_TRUE(c.CanRender(0));  // still shown behind, still frozen
  EXPECT_FALSE(c.CanUpdate(0));
  EXPECT_FALSE(c.IsOpen(1));
  ASSERT_NE(c.Child<Child>(2), nullptr);
  EXPECT_EQ(c.Child<Child>(2)->name, "next");
  // Asking for the wrong kind gives nothing rather than a bad cast.
  EXPECT_EQ(c.Child<Container>(2), nullptr);
}

// A container whose answers to its children are written down: slot 1 answering Ok opens slot 2,
// slot 2 passes its code on, slot 3 waits while `holding`; anything else is closed by the base.
class Follower : public Container {
 public:
  ScreenCode FollowChild(int slot, ScreenCode code) override {
    g_events.push_back("follow " + std::to_string(slot) + " " +
                       std::to_string(static_cast<int>(code)));
    if (slot == 1 && code == ScreenCode::Ok) {
      CloseChild(1, -1);
      OpenBeside<::Child>(2, "opened", ScreenCode::Close);
      return ScreenCode::Stay;
    }
    if (slot == 2) return code;
    return Screen::FollowChild(slot, code);
  }
  bool ChildReady(int slot) const override { return slot != 3 || !holding; }
  using Screen::UpdateChildren;
  bool holding = false;
};

TEST(ScreenSlots, EachAnswerIsFollowedBeforeTheNextChildsTurn) {
  g_events.clear();
  Follower c;
  c.OpenChild<Child>(1, SlotShown, "box", ScreenCode::Ok);
  // The first frame is every new child's refused turn; then the box answers, and the screen it
  // opens on that answer is a later slot of the same frame: its turn is refused there, as the
  // turn of a screen opened by the container's own turn would be.
  EXPECT_EQ(c.UpdateChildren(0.1f, {1, 2}), ScreenCode::Stay);
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(c.UpdateChildren(0.1f, {1, 2}), ScreenCode::Stay);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"update box", "follow 1 10", "close box", "destroy box"}));
  // Next frame it answers, and what the container passes on is what the frame answers; the
  // container's own code stands when nothing is passed on.
  g_events.clear();
  EXPECT_EQ(c.UpdateChildren(0.1f, {1, 2}, ScreenCode::Quit), ScreenCode::Close);
  EXPECT_EQ(g_events, (std::vector<std::string>{"update opened", "follow 2 1"}));
  EXPECT_EQ(c.UpdateChildren(0.1f, {1}, ScreenCode::Quit), ScreenCode::Quit);
}

TEST(ScreenSlots, AChildNotReadyLosesItsTurnAndStayIsNeverFollowed) {
  g_events.clear();
  Follower c;
  c.OpenChild<Child>(3, SlotShown, "waiting", ScreenCode::Yes);
  c.UpdateChildren(0.1f, {3});  // the refused first turn
  c.holding = true;
  c.UpdateChildren(0.1f, {3});
  EXPECT_TRUE(g_events.empty());
  c.holding = false;
  // Answering by default closes the child and passes nothing on.
  EXPECT_EQ(c.UpdateChildren(0.1f, {3}), ScreenCode::Stay);
  EXPECT_EQ(g_events, (std::vector<std::string>{"update waiting", "follow 3 11", "close waiting",
                                                "destroy waiting"}));
  EXPECT_FALSE(c.IsOpen(3));
  g_events.clear();
  c.OpenChild<Child>(1, SlotShown, "quiet", ScreenCode::Stay);
  for (int i = 0; i < 3; ++i) c.UpdateChildren(0.1f, {1});
  EXPECT_EQ(g_events, (std::vector<std::string>{"update quiet", "update quiet"}));
}

TEST(ScreenSlots, TheEndOfTheGameClosesChildrenFirstAndOnlyOnce) {
  g_events.clear();
  {
    Container c;
    Child& outer = c.OpenChild<Child>(1, SlotHidden, "outer", ScreenCode::Stay);
    outer.OpenChild<Child>(1, SlotShown, "inner", ScreenCode::Stay);
    c.CloseTree();
    c.CloseTree();
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"close inner", "destroy inner", "close outer",
                                                "destroy outer"}));
}

}  // namespace
