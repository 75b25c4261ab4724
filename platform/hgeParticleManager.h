// SPDX-License-Identifier: GPL-3.0-or-later
// Fire-and-forget particle systems: at most 100 alive at once.
#pragma once

#include "platform/hgeParticleSystem.h"

constexpr int MAX_PSYSTEMS = 100;

class hgeParticleManager {
 public:
  hgeParticleManager();
  ~hgeParticleManager();
  hgeParticleManager(const hgeParticleManager&) = delete;
  hgeParticleManager& operator=(const hgeParticleManager&) = delete;

  void Update(float dt);  // drops the systems that stopped and have no live particle
  void Render();

  // Starts a copy of the description at (x, y). Returns null (and logs once per burst of
  // refusals) when 100 systems are alive already.
  hgeParticleSystem* SpawnPS(const hgeParticleSystemInfo* psi, float x, float y);
  bool IsPSAlive(const hgeParticleSystem* ps) const;
  void Transpose(float x, float y);
  void GetTransposition(float* dx, float* dy) const {
    *dx = tX;
    *dy = tY;
  }
  void KillPS(hgeParticleSystem* ps);
  void KillAll();
  int GetCount() const { return nPS; }
  // How many spawns were refused since the manager was made.
  int GetRefusedCount() const { return nRefused; }

 private:
  void Delete(int index);

  EngineRef hge;
  int nPS = 0;
  int nRefused = 0;
  bool refusedLogged = false;  // a burst of refusals is logged once; a successful spawn ends it
  float tX = 0, tY = 0;
  hgeParticleSystem* psList[MAX_PSYSTEMS] = {};
};
