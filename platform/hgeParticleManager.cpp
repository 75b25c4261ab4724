// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeParticleManager.h"

// Keeps running particle systems in a packed list: the slots below nPS hold the live ones, oldest
// first. SpawnPS appends, Update advances each system and removes the spent ones, and Render draws
// in list order. The manager owns the systems, so a pointer from SpawnPS dies when its system
// burns out or is killed. IsPSAlive only compares addresses and never follows the pointer it is
// given.
hgeParticleManager::hgeParticleManager() = default;

hgeParticleManager::~hgeParticleManager() {
  KillAll();
}

void hgeParticleManager::Delete(int index) {
  delete psList[index];
  // Keep the order of the rest: later systems are drawn over earlier ones.
  for (int i = index + 1; i < nPS; ++i) psList[i - 1] = psList[i];
  psList[--nPS] = nullptr;
}

void hgeParticleManager::Update(float dt) {
  for (int i = 0; i < nPS;) {
    psList[i]->Update(dt);
    // Delete moves the next system into slot i, so i stays put: with three systems and slot 1
    // spent, the old slot 2 is updated next.
    if (psList[i]->GetAge() == -2.0f && psList[i]->GetParticlesAlive() == 0) {
      Delete(i);
    } else {
      ++i;
    }
  }
}

void hgeParticleManager::Render() {
  for (int i = 0; i < nPS; ++i) psList[i]->Render();
}

hgeParticleSystem* hgeParticleManager::SpawnPS(const hgeParticleSystemInfo* psi, float x, float y) {
  if (!psi) {
    hge->System_Log("Particle manager: a system without a description was not started");
    return nullptr;
  }
  if (nPS >= MAX_PSYSTEMS) {
    ++nRefused;
    if (!refusedLogged) {
      hge->System_Log("Particle manager: %d systems alive, new systems refused (%d so far)",
                      MAX_PSYSTEMS, nRefused);
      refusedLogged = true;
    }
    return nullptr;
  }
  refusedLogged = false;
  hgeParticleSystem* ps = new hgeParticleSystem(psi);
  ps->FireAt(x, y);
  // Transpose reaches only systems already in the list, so a new one takes over the current offset
  // here.
  ps->Transpose(tX, tY);
  psList[nPS++] = ps;
  return ps;
}

bool hgeParticleManager::IsPSAlive(const hgeParticleSystem* ps) const {
  for (int i = 0; i < nPS; ++i)
    if (psList[i] == ps) return true;
  return false;
}

void hgeParticleManager::Transpose(float x, float y) {
  tX = x;
  tY = y;
  for (int i = 0; i < nPS; ++i) psList[i]->Transpose(x, y);
}

void hgeParticleManager::KillPS(hgeParticleSystem* ps) {
  for (int i = 0; i < nPS; ++i) {
    if (psList[i] == ps) {
      Delete(i);
      return;
    }
  }
}

void hgeParticleManager::KillAll() {
  for (int i = 0; i < nPS; ++i) {
    delete psList[i];
    psList[i] = nullptr;
  }
  nPS = 0;
}
