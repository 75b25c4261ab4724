// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/hgeImpl.h"

// --- drawing --------------------------------------------------------------------------------

bool HGE::Gfx_BeginScene(HTEXTURE target) {
  Impl& d = *impl_;
  // Only target 0 can be drawn to; a refused call leaves inScene as it was.
  if (!d.initiated || target != 0) return false;
  d.renderer.BeginScene();
  d.inScene = true;
  return true;
}

void HGE::Gfx_EndScene() {
  Impl& d = *impl_;
  // Without an open scene this does nothing, so the renderer's EndScene runs once for each scene
  // begun.
  if (!d.inScene) return;
  d.inScene = false;
  d.renderer.EndScene();
}

void HGE::Gfx_Clear(uint32_t color) {
  if (!impl_->inScene) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Clear;
  // A clear has no corners to draw: its colour travels in the first vertex.
  cmd.quad.v[0].col = color;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
  if (!impl_->inScene) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Line;
  cmd.quad.v[0] = {x1, y1, z, color, 0, 0};
  cmd.quad.v[1] = {x2, y2, z, color, 0, 0};
  // The two spare corners repeat the ends in reverse, so the quad runs start, end, end, start and
  // has no area.
  cmd.quad.v[2] = cmd.quad.v[1];
  cmd.quad.v[3] = cmd.quad.v[0];
  cmd.quad.blend = BLEND_DEFAULT;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderTriple(const hgeTriple* triple) {
  if (!impl_->inScene || !triple) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Triple;
  cmd.quad.v[0] = triple->v[0];
  cmd.quad.v[1] = triple->v[1];
  cmd.quad.v[2] = triple->v[2];
  // The fourth corner repeats the third, which folds the quad into the triangle.
  cmd.quad.v[3] = triple->v[2];
  cmd.quad.tex = triple->tex;
  cmd.quad.blend = triple->blend;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad) {
  if (!impl_->inScene || !quad) return;
  // The most frequent draw by far (every sprite and particle): no command is made and cleared
  // here to be copied again.
  impl_->renderer.AddQuad(*quad);
}

void HGE::Gfx_SetClipping(int x, int y, int w, int h) {
  impl_->renderer.SetClip(x, y, w, h);
}

// --- languages ------------------------------------------------------------------------------

std::string HGE::Resource_PictureFile(const char* filename) {
  const Impl& d = *impl_;
  std::string path = Resource_MakePath(filename);
  if (d.language.empty()) return path;
  // Only the game folder's own pictures have drawings in other languages; a language's folder is
  // never looked into for another's.
  const std::string pictures = d.folder + "res/", languages = pictures + "lang/";
  // Both folders end in a slash, so the comparison matches whole folder names only. A path already
  // under lang/ comes back as it is.
  if (path.compare(0, pictures.size(), pictures) != 0 ||
      path.compare(0, languages.size(), languages) == 0)
    return path;
  // With the game in /g/ and the language de, /g/res/ui/a.png becomes /g/res/lang/de/ui/a.png.
  // Where that file does not exist, the untranslated path is used.
  std::string translated = languages + d.language + "/" + path.substr(pictures.size());
  return files::IsFile(translated) ? translated : path;
}

int HGE::Resource_SetLanguage(const char* code) {
  Impl& d = *impl_;
  // Null and "en" both become the empty string, which stands for the pictures as they are.
  std::string language = code && std::strcmp(code, "en") != 0 ? code : "";
  if (language == d.language) return 0;
  d.language = language;
  int changed = 0;
  // Each picture is replaced under its own handle, so sprites that hold the handle need no change.
  // Textures made from pixels are not in this map and stay as they are.
  for (auto& [tex, files] : d.pictureFiles) {
    // Worked out from the name asked for, not the file read: a path inside one language's folder
    // would come back unchanged and never lead to another's.
    std::string file = Resource_PictureFile(files.asked.c_str());
    if (file == files.read) continue;
    std::string error;
    DecodedPicture picture = DecodePicture(file, error);
    if (!picture.cacheProblem.empty()) System_Log("%s", picture.cacheProblem.c_str());
    const std::string source = picture.fromCache ? file : std::string();
    // The order matters: an unusable picture never reaches the renderer. On failure files.read
    // keeps the old name, so the next change of language compares with the file last loaded.
    if (!picture.Usable() || !d.renderer.ReplaceTexture(tex, std::move(picture), source)) {
      System_Log("Cannot load texture %s: %s", file.c_str(),
                 error.empty() ? SDL_GetError() : error.c_str());
      continue;
    }
    files.read = file;
    ++changed;
  }
  return changed;
}

const char* HGE::Resource_GetLanguage() const {
  // The pointer is into the stored string, so it holds only until the language changes.
  return impl_->language.empty() ? "en" : impl_->language.c_str();
}

// --- textures -------------------------------------------------------------------------------

HTEXTURE HGE::Texture_Load(const char* filename, uint32_t size, bool bMipmap) {
  (void)size;
  (void)bMipmap;
  Impl& d = *impl_;
  if (!filename || !*filename) return 0;
  const std::string asked = Resource_MakePath(filename);
  std::string path = Resource_PictureFile(filename);
  if (!d.initiated) {
    System_Log("Cannot load texture %s: the engine is not initiated", path.c_str());
    return 0;
  }
  if (!files::IsFile(path)) {
    System_Log("Cannot load texture %s: no such file", path.c_str());
    return 0;
  }
  DecodedPicture picture;
  std::string error;
  // Texture_Prefetch requests pictures by the same resolved path, so one asked for ahead is found
  // here; otherwise the file is decoded now, while the caller waits.
  if (!d.prefetcher.Take(path, picture, error)) picture = DecodePicture(path, error);
  if (!picture.cacheProblem.empty()) System_Log("%s", picture.cacheProblem.c_str());
  if (!picture.Usable()) {
    System_Log("Cannot load texture %s: %s", path.c_str(), error.c_str());
    return 0;
  }
  // A picture from its cache keeps the file's name: should its pixels fail their checksum when
  // they are first unpacked, the renderer decodes the file instead.
  const std::string file = picture.fromCache ? path : std::string();
  HTEXTURE tex = d.renderer.CreateTexture(std::move(picture), file);
  if (!tex) System_Log("Cannot create texture %s: %s", path.c_str(), SDL_GetError());
  // Resource_SetLanguage needs both names: the one asked for to find the new file, the one read to
  // tell whether it differs.
  if (tex) d.pictureFiles[tex] = {asked, path};
  return tex;
}

void HGE::Texture_Prefetch(const char* filename) {
  Impl& d = *impl_;
  if (!d.initiated || !filename || !*filename) return;
  std::string path = Resource_PictureFile(filename);
  if (files::IsFile(path)) d.prefetcher.Request(path);
}

HTEXTURE HGE::Texture_CreateFromPixels(int width, int height, const uint32_t* argb) {
  Impl& d = *impl_;
  if (!d.initiated || width <= 0 || height <= 0) return 0;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return 0;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are placed by the surface's pitch, in bytes, which may exceed width * 4; the source
    // rows are packed without gaps. With no source the picture starts fully transparent.
    uint32_t* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    if (argb)
      std::memcpy(row, argb + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    else
      std::memset(row, 0, static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(surface);
  HTEXTURE tex = d.renderer.CreateTexture(surface);
  // The surface is released whether or not a texture was made; the caller owns only the handle.
  SDL_FreeSurface(surface);
  return tex;
}

HTEXTURE HGE::Texture_Create(int width, int height) {
  return Texture_CreateFromPixels(width, height, nullptr);
}

void HGE::Texture_Free(HTEXTURE tex) {
  // Forgotten first, so that a later change of language does not try to replace a freed texture.
  // Erasing a handle that was never listed does nothing.
  impl_->pictureFiles.erase(tex);
  impl_->renderer.FreeTexture(tex);
}

int HGE::Texture_GetWidth(HTEXTURE tex, bool) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  return t ? t->width : 0;
}

int HGE::Texture_GetHeight(HTEXTURE tex, bool) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  return t ? t->height : 0;
}

bool HGE::Texture_IsOpaque(HTEXTURE tex) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  // An unknown handle counts as not opaque, as its width and height count as 0.
  return t && t->opaque;
}
