// The drawing back end: a persistent canvas that keeps what earlier frames drew (the game never
// clears the scene), the list of draws since the last opaque full-window picture, and lazy or
// per-frame rasterising. Internal to the engine; SDL types stay here.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ImagePrefetcher.h"
#include "platform/hge.h"

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;
  bool used = false;
  SurfaceFacts facts;  // the visible tiles
  // The part of src that holds anything visible, at tile precision; empty when nothing does.
  SDL_Rect VisiblePart(const SDL_Rect& src) const;
  // The rows of src, at tile precision, in which every pixel is fully opaque: the longest such
  // band (height 0 when there is none).
  SDL_Rect SolidRows(const SDL_Rect& src) const;
};

struct DrawCommand {
  enum Kind : uint8_t { Quad, Triple, Line, Clear };
  Kind kind;
  hgeQuad quad;   // a triple uses v[0..2]; a line v[0..1]; a clear v[0].col
  SDL_Rect clip;  // w == 0: no clipping
};

class Renderer {
 public:
  // sdl is the renderer to draw with; for headless runs a software renderer on `surface`.
  bool Init(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* surface, int logicalW, int logicalH,
            std::string& error);
  void Shutdown();

  // Takes a copy; 0 on failure. knownOpaque: 1 or 0 when the caller knows, -1 to look.
  // `known`: the surface's facts when already found (by a decoding worker); else found here.
  HTEXTURE CreateTexture(SDL_Surface* argbSurface, const SurfaceFacts* known = nullptr);
  void FreeTexture(HTEXTURE tex);
  const TextureEntry* Texture(HTEXTURE tex) const;

  void BeginScene();
  void Add(const DrawCommand& cmd);
  void AddQuad(const hgeQuad& quad);  // Add of a Quad command
  // Window: rasterise and present unless the frame repeats the last one. Headless: rasterise
  // only when the backlog grows large.
  void EndScene();
  void SetClip(int x, int y, int w, int h);

  // The window's size changed: the canvas is made anew at the new size and redrawn.
  void Resized();
  // Makes the canvas anew when the output size differs from the one it was made for; true then.
  bool CheckSize();
  // Presents the canvas again (the window was uncovered).
  void Expose();

  // What the window shows now, 800x600 ARGB; the caller frees it.
  SDL_Surface* Capture();

  // The quads drawn since BeginScene. Headless, the list is put together on each call: a
  // reference holds what was drawn up to that call.
  const std::vector<hgeQuad>& SceneQuads() const;
  SDL_Rect PictureRect() const { return dest; }
  // Screen pixels -> logical coordinates (window back end).
  void WindowToLogical(float wx, float wy, float& lx, float& ly) const;
  bool headless() const { return window == nullptr; }
  // Frames rasterised and presented, for benchmarks.
  long long framesPresented = 0;
  long long framesSkipped = 0;

 private:
  bool IsOpaqueFullWindow(const DrawCommand& cmd) const;
  void Flush();  // draws `pending` onto the canvas
  // What follows a draw added to `pending` headless; mayCover false: it cannot cover the window.
  void AddedHeadless(bool mayCover);
  // Headless: the quads of this scene in `pending` before `end` go into sceneQuads, as `pending`
  // is about to lose them.
  void KeepSceneQuads(size_t end);
  void Draw(const DrawCommand& cmd);
  void DrawQuad(const DrawCommand& cmd);
  void DrawGeometry(const DrawCommand& cmd, int count);
  void MakeCanvas();
  void Present();
  void ApplyClip(const SDL_Rect& clip);
  // The software renderer's scaled blending is a plain per-pixel loop, several times slower than
  // its unscaled one; a sheet frame drawn at the same size frame after frame (an object at rest,
  // a creature's layers) is scaled once into a picture of its own and then only blended. Null
  // where nothing is kept (another renderer, or the picture is too big to be worth it).
  SDL_Texture* ScaledCopy(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src, int w, int h);
  void DropScaledCopies(HTEXTURE tex);

  SDL_Renderer* sdl = nullptr;
  SDL_Window* window = nullptr;
  SDL_Surface* headlessSurface = nullptr;
  SDL_Texture* canvas = nullptr;  // window back end: the letterboxed picture in output pixels
  int logicalW = 800, logicalH = 600;
  SDL_Rect dest = {0, 0, 800, 600};  // where the canvas goes in the window, output pixels
  float scale = 1.0f;
  float offX = 0, offY = 0;  // where the picture starts in the drawing target
  bool direct = false;       // drawing straight into the window (software renderer)
  bool clipSet = false;
  SDL_Rect currentClip = {0, 0, 0, 0};
  int outputW = 800, outputH = 600;

  struct ScaledKey {
    HTEXTURE tex;
    int x, y, w, h, outW, outH;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct ScaledEntry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled;
  size_t scaledBytes = 0;
  long long drawClock = 0;

  std::vector<TextureEntry> textures;  // handle - 1 indexes this
  std::vector<HTEXTURE> freeHandles;

  std::vector<DrawCommand> pending;  // not yet on the canvas
  std::vector<DrawCommand> history;  // since the last opaque full-window draw
  bool historyComplete = true;       // false once history overflowed
  std::vector<DrawCommand> frame, lastFrame;
  // Window: every quad of the scene. Headless: only those that left `pending` (rasterised or
  // covered); the rest are pending[sceneStart..].
  std::vector<hgeQuad> sceneQuads;
  size_t sceneStart = 0;
  mutable std::vector<hgeQuad> sceneView;  // headless: what SceneQuads last put together
  SDL_Rect clip = {0, 0, 0, 0};
  bool needPresent = true;
};
