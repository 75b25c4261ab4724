// SPDX-License-Identifier: GPL-3.0-or-later
// The resources declared in one resource script (textures, sprites, animations, fonts, particle
// systems), made on first request or all at once by Precache. The format is documented in
// docs/resource-scripts.md. Resources belong to the manager.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/hge.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeFont.h"
#include "platform/hgeParticleSystem.h"
#include "platform/hgeSprite.h"

class hgeResourceManager {
 public:
  // Reads and parses the whole script (relative to the game folder, or absolute). A missing
  // script logs one line and leaves the manager empty; a faulty line is logged with the file and
  // line number and skipped, and the other lines still count.
  explicit hgeResourceManager(const char* scriptname = nullptr);
  ~hgeResourceManager();
  hgeResourceManager(const hgeResourceManager&) = delete;
  hgeResourceManager& operator=(const hgeResourceManager&) = delete;

  void ChangeScript(const char* scriptname = nullptr);
  // Makes every resource of the group (0: all); false when the script could not be read, had a
  // faulty line, or any resource failed (each failure is logged with its name).
  bool Precache(int groupid = 0);
  // Starts decoding the pictures of every declared texture in the background, so that a later
  // Precache or Get only hands them to the renderer.
  void Prefetch();
  // Frees every made resource of the group (0: all); declarations stay and can be made again.
  void Purge(int groupid = 0);

  // An undeclared texture name is loaded as a file (relative to the game folder) and kept.
  HTEXTURE GetTexture(const char* name, int resgroup = 0);
  hgeSprite* GetSprite(const char* name);
  hgeAnimation* GetAnimation(const char* name);
  hgeFont* GetFont(const char* name);
  hgeParticleSystem* GetParticleSystem(const char* name);

  // True when the script was read and parsed without a fault.
  bool IsScriptValid() const { return scriptValid; }
  // Declared names, for checkers.
  std::vector<std::string> GetNames() const;

  struct Resource;

 private:
  void Clear();
  void Parse(const std::string& text);
  void ParseDeclaration(const std::vector<std::string>& tokens, int line);
  void CheckReferences();
  Resource* Find(const std::string& name, int kind) const;  // kind -1: any
  void Error(int line, const std::string& what);
  Resource* FileTexture(const std::string& path, int group);
  // Makes the resource and what it is made from; false when it or one of those failed.
  bool Make(Resource& res);
  // Frees the resource and, first, everything made from it (a sprite must not outlive its
  // texture, a particle system its sprite).
  void Free(Resource& res);

  EngineRef hge;
  std::string scriptName;
  bool scriptRead = false;
  bool scriptValid = false;
  std::map<std::string, std::unique_ptr<Resource>> resources;
  std::vector<Resource*> order;  // declaration order
  // Undeclared texture names loaded as files, by path.
  std::map<std::string, std::unique_ptr<Resource>> fileTextures;
};
