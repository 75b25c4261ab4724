// SPDX-License-Identifier: GPL-3.0-or-later
// The engine holder: the engine lives while any holder does, whichever way the references move,
// and goes once the last one is given back.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/EngineRef.h"

namespace {

std::string Title(HGE* hge) {
  return hge->System_GetState(HGE_TITLE);
}

// A function that leaves early still gives its reference back.
bool TitleIs(const char* title) {
  EngineRef hge;
  if (Title(hge) == title) return true;
  return false;
}

TEST(EngineRef, TheEngineLivesWhileAnyHolderDoesAndGoesWithTheLast) {
  {
    EngineRef first;
    first->System_SetState(HGE_TITLE, "kept");
    {
      EngineRef moved;
      {
        EngineRef second;
        moved = std::move(second);  // moved's own reference goes back; second's is handed on
      }                             // the moved-from holder gives back nothing
      EngineRef third(std::move(moved));
      EngineRef self;
      EngineRef& alias = self;
      self = std::move(alias);  // moving onto itself keeps the one reference
      EXPECT_TRUE(TitleIs("kept"));
      EXPECT_EQ(third.Get(), first.Get());
    }
    // Every reference taken above has been given back, and only those.
    EngineRef probe;
    EXPECT_EQ(probe.Get(), first.Get());
    EXPECT_EQ(Title(probe), "kept");
  }
  // The last holder has gone: the next one finds a new engine.
  EngineRef fresh;
  EXPECT_NE(Title(fresh), "kept");
}

}  // namespace
