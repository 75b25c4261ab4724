// SPDX-License-Identifier: GPL-3.0-or-later
// One reference to the engine for as long as its holder lives: taken when it is made, given back
// when it goes, on every way out of a function and every failed constructor after it. Moving
// hands the reference on; a moved-from holder gives back nothing.
#pragma once

#include <utility>

#include "platform/hge.h"

class EngineRef {
 public:
  EngineRef() : engine(hgeCreate(HGE_VERSION)) {}
  ~EngineRef() { Drop(); }
  EngineRef(EngineRef&& other) noexcept : engine(std::exchange(other.engine, nullptr)) {}
  EngineRef& operator=(EngineRef&& other) noexcept {
    if (this != &other) {
      Drop();
      engine = std::exchange(other.engine, nullptr);
    }
    return *this;
  }
  EngineRef(const EngineRef&) = delete;
  EngineRef& operator=(const EngineRef&) = delete;

  HGE* operator->() const { return engine; }
  HGE& operator*() const { return *engine; }
  // The engine for calls that take it: the holder keeps the reference, the callee borrows it.
  HGE* Get() const { return engine; }
  operator HGE*() const { return engine; }

 private:
  void Drop() {
    if (engine) engine->Release();
    engine = nullptr;
  }

  HGE* engine;
};
