// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing back end: a persistent canvas that keeps what earlier frames drew (the game never
// clears the scene), the list of draws since the last opaque full-window picture, and lazy or
// per-frame rasterising. Internal to the engine; SDL types stay here.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Damage.h"
#include "platform/ImagePrefetcher.h"
#include "platform/hge.h"

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;
  bool used = false;
  SurfaceFacts facts;  // the visible tiles
  // A packed picture: `texture` holds only the runs of visible tiles (see DecodedPicture).
  bool packed = false;
  std::vector<PackedRun> runs;
  std::vector<uint32_t> rowStart;
  size_t bytes = 0;  // the pixels of `texture`, while it is there
  // A picture read from a file keeps its pixels compressed and has `texture` only while it is
  // drawn (made on its first draw, dropped when it has not been drawn for a while).
  std::vector<uint8_t> compressed;
  PixelsOnDisk onDisk;  // or, for a picture read from a cache, where they lie in it
  int keptW = 0, keptH = 0;
  long long lastUsed = 0;  // the frame that last drew it
  bool broken = false;     // its pixels could not be made: drawn as nothing
  std::string file;        // the picture file its cached pixels stand in for, until proved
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

// How DrawQuad paints a quad: which SDL calls, with what, where.
struct QuadPlan {
  enum Route : uint8_t {
    Geometry,  // triangles
    Fill,      // a filled rectangle
    Packed,    // the runs of a packed picture, at its own size
    Banded,    // the opaque band copied, the rest blended
    Scaled,    // through a copy scaled to the size drawn, at whole pixels
    Copy,      // one copy, turned or flipped when asked
  };
  Route route = Geometry;
  SDL_Rect src{}, band{};
  SDL_FRect dst{}, unscaledDst{};
  double angle = 0;
  int flip = 0;
  uint32_t colour = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

// What a draw paints, in words: two draws with equal prints paint the same pixels. SDL's
// software renderer puts copies and scaled copies at whole pixels, so a picture drifting by less
// than a pixel a frame has the same print until it crosses one.
struct DrawPrint {
  uint32_t words[40];
  uint8_t count = 0;
  uint64_t Hash() const;
  bool operator==(const DrawPrint& o) const;
};

class Renderer {
 public:
  // sdl is the renderer to draw with; for headless runs a software renderer on `surface`.
  bool Init(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* surface, int logicalW, int logicalH,
            std::string& error);
  void Shutdown();

  // Takes a copy; 0 on failure.
  // `known`: the surface's facts when already found (by a decoding worker); else found here.
  HTEXTURE CreateTexture(SDL_Surface* argbSurface, const SurfaceFacts* known = nullptr);
  // Takes the picture (its surface is freed here). `file`: the picture file a cache stood in
  // for, decoded instead should the cache's pixels fail their checksum when first unpacked.
  HTEXTURE CreateTexture(DecodedPicture&& picture, const std::string& file = "");
  void FreeTexture(HTEXTURE tex);
  // Gives the handle the picture in place of its own (another language's drawing of it): what
  // holds the handle draws the new pixels from the next frame on. False, the old picture kept,
  // when the handle is not a picture or the new one cannot be made.
  bool ReplaceTexture(HTEXTURE tex, DecodedPicture&& picture, const std::string& file = "");
  const TextureEntry* Texture(HTEXTURE tex) const;

  void BeginScene();
  void Add(const DrawCommand& cmd);
  void AddQuad(const hgeQuad& quad);  // Add of a Quad command
  // Window: rasterise and present unless the frame repeats the last one. Headless: rasterise
  // only when the backlog grows large.
  void EndScene();
  void SetClip(int x, int y, int w, int h);
  // The draws of this frame so far are its background (see HGE::Gfx_EndBackground).
  void EndBackground();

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
  // Screen pixels -> logical coordinates (window back end).
  void WindowToLogical(float wx, float wy, float& lx, float& ly) const;
  bool headless() const { return window == nullptr; }
  // The most the pictures kept at once (drawn ones whole, the others compressed), and what they
  // would have taken whole.
  size_t PeakTextureBytes() const { return peakTextureBytes; }
  size_t TextureBytes() const { return textureBytes; }
  // The scaled and unpacked copies of pictures kept now.
  size_t CopyBytes() const { return scaledBytes + unpackedBytes; }
  size_t PeakUnpackedTextureBytes() const { return peakUnpackedTextureBytes; }
  // Frames rasterised and presented, for benchmarks.
  long long framesPresented = 0;
  long long framesSkipped = 0;
  // Frames of which only the changed boxes were painted and shown.
  long long framesRepaired = 0;
  // Frames painted over their background kept composed (see HGE::Gfx_EndBackground).
  long long framesOverLayer = 0;

  // MORPA_REDRAW=full paints and shows every changed frame whole; =check paints the changed
  // boxes, then the whole frame over them, and logs every frame whose two pictures differ.
  enum class RedrawMode { Damage, Full, Check };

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
  // False when the quad paints nothing.
  bool PlanQuad(const DrawCommand& cmd, QuadPlan& plan) const;
  DrawPrint PrintOf(const DrawCommand& cmd) const;
  void DrawGeometry(const DrawCommand& cmd, int count);
  void MakeCanvas();
  void Present();
  void ApplyClip(const SDL_Rect& clip);
  // Where a draw can change pixels, in output pixels, after its clip and the picture's edges.
  PixelBox DrawBox(const DrawCommand& cmd) const;
  // Whether SDL's software renderer paints a draw's pixels differently when a clip rectangle
  // cuts it (scaled copies sample from where the cut lands; lines are cut before stepping):
  // such a draw is repainted whole or not at all.
  bool CutChangesPixels(const DrawCommand& cmd) const;
  // The boxes this frame changes against the picture shown; false when it is not worth it or
  // cannot be known (then the frame is painted whole).
  bool FindDamage(std::vector<PixelBox>& boxes);
  void Repaint(const std::vector<PixelBox>& boxes);
  void PresentBoxes(const std::vector<PixelBox>& boxes);
  void CheckAgainstWholeFrame();
  // Paints the frame's opaque full-window draw alone, whole, into `base`; false when it cannot.
  bool MakeBase(const DrawCommand& cover);
  // Makes `texture` a drawing target of the window's size and format unless it is one (w, h: the
  // size it was made for); false when it cannot be made.
  bool WindowSized(SDL_Texture*& texture, int& w, int& h);
  // Whether `base` holds the background `cover` (made now if not and `unchanged`: the picture
  // shown starts with it too).
  bool UseBase(const DrawCommand& cover, bool unchanged);
  // Paints `pending`, a whole frame, its background copied from `base` or `layer` when it can be.
  void PaintWhole();
  // Brings `layer` up to the background of this frame (history[0..layerMark)), mending only the
  // boxes whose draws changed; false (and the layer unused this frame) when it cannot be kept.
  bool PrepareLayer();
  // The first draw of history not in the layer: 0 when the layer is not used this frame.
  size_t FromLayer(const SDL_Rect& box);
  void DropLayer(HTEXTURE tex);
  // The software renderer's scaled blending is a plain per-pixel loop, several times slower than
  // its unscaled one; a sheet frame drawn at the same size frame after frame (an object at rest,
  // a creature's layers) is scaled once into a picture of its own and then only blended. Null
  // where nothing is kept (another renderer, or the picture is too big to be worth it).
  SDL_Texture* ScaledCopy(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src, int w, int h);
  void DropScaledCopies(HTEXTURE tex);
  HTEXTURE AddEntry(TextureEntry&& entry);
  // Counts the entry's memory and marks it in use, as of this frame.
  void Account(TextureEntry& entry);
  // Forgets every draw, copy and byte of the handle's picture, which is going (its handle is
  // freed or given another picture), and destroys its pixels.
  void Forget(HTEXTURE tex);
  // The picture, its pixels made if it had none (null only for a handle that is not a picture).
  TextureEntry* Ready(HTEXTURE tex);
  bool Warm(TextureEntry& t);
  // Logs why the picture's pixels cannot be made and draws it as nothing from now on; false.
  bool Broken(TextureEntry& t, const char* why);
  // Fills entry from the picture; false when it has no pixels or they cannot be made.
  bool MakeEntry(DecodedPicture&& picture, TextureEntry& entry);
  // A cached picture whose pixels failed their checksum or can no longer be read (`why`): made
  // again from its file.
  bool Redecode(TextureEntry& t, const char* why);
  // Drops the pixels of pictures with compressed ones that no frame has drawn for a while.
  void CoolIdle();
  // Drops the pixels of pictures with compressed ones not drawn since frame `since`, and the
  // scaled and unpacked copies of every picture not drawn since.
  void CoolUndrawn(long long since);
  // A frame whose opaque full-window background is another than the last frame's shows a new
  // screen: what only the screen before drew goes before the new one's pictures are made, so
  // that two screens' pictures are not held at once.
  void NoteCover();
  void CountPeak();
  // Draws the part src of a packed picture at its own size at the whole-pixel place (x, y).
  void DrawPacked(const TextureEntry& t, const SDL_Rect& src, int x, int y);
  // A new texture holding the part src of a packed picture whole; the caller destroys it.
  SDL_Texture* MakeUnpacked(const TextureEntry& t, const SDL_Rect& src);
  // The part src of a packed picture whole, for the draws that scale, turn or flip it; kept
  // (least recently drawn out first) since such a draw repeats frame after frame.
  SDL_Texture* Unpacked(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src);
  void DropUnpacked(HTEXTURE tex);
  // A copy with a colour (see platform/Tint.h) blended straight into the window from the picture
  // kept tinted; false when it is not such a copy (then SDL draws it). `texture` and `from` are
  // what is copied, `plan` the draw.
  bool DrawTinted(HTEXTURE tex, SDL_Texture* texture, const SDL_Rect& from, const QuadPlan& plan,
                  const SDL_FRect& dst);
  void DropTinted(HTEXTURE tex);
  // MORPA_DRAW_DUMP=DIR: one frame (MORPA_DRAW_DUMP_FRAME, the 600th by default, or the first
  // after it whose draws are all kept) is painted whole once more and its copies written to DIR as
  // "draws.txt" and one BMP per picture part, for a bare SDL program to replay.
  void DumpFrameIfAsked();
  void DumpCopy(const TextureEntry& t, HTEXTURE tex, const SDL_Rect& src, const SDL_FRect& dst,
                double angle, int flip, uint32_t colour, SDL_BlendMode mode);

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
  using Cache = std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash>;
  // Makes room for `adding` bytes: down to three quarters of the budget at once, so a full cache
  // is not searched on every new entry; the least recently drawn go first.
  static void TrimCache(Cache& cache, size_t& bytes, size_t budget, size_t adding);
  // Drops the entries made of the picture tex.
  static void DropEntries(Cache& cache, size_t& bytes, HTEXTURE tex);
  Cache scaled, unpacked;
  struct TintKey {
    ScaledKey part;
    uint32_t colour;
    bool operator==(const TintKey&) const = default;
  };
  struct TintKeyHash {
    size_t operator()(const TintKey& k) const { return ScaledKeyHash()(k.part) ^ k.colour; }
  };
  std::unordered_map<TintKey, std::vector<uint32_t>, TintKeyHash> tinted;
  size_t tintedBytes = 0;
  size_t scaledBytes = 0, unpackedBytes = 0;
  size_t textureBytes = 0, unpackedTextureBytes = 0;
  size_t peakTextureBytes = 0, peakUnpackedTextureBytes = 0;
  size_t compressedBytes = 0;
  long long frameNumber = 0;
  long long lastCover = -1;  // the texture of the last frame's background (0: a clear), -1: none
  int madeThisFrame = 0;
  double madeSecondsThisFrame = 0;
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

  RedrawMode redraw = RedrawMode::Damage;
  // The draws that made the picture the window shows (from an opaque full-window draw on),
  // valid while every one of them can be repeated.
  std::vector<DrawCommand> shown;
  bool shownValid = false;
  // The print of each draw and its hash; shownKeys empty: not made.
  std::vector<uint64_t> shownKeys, historyKeys;
  std::vector<DrawPrint> shownPrints, historyPrints;
  bool historyKeyed = false;
  std::vector<PixelBox> drawBoxes;  // of `history`, for the repaint
  std::vector<char> oldChanged, newChanged;
  // While repainting: the box every draw is kept inside (w == 0: none).
  SDL_Rect limit = {0, 0, 0, 0};
  long long framesChecked = 0, framesDiffering = 0;
  // The frame's opaque background is painted whole once into `base`, at the window's size and
  // format, and copied from there: a scaled one cannot be repainted in boxes (see
  // CutChangesPixels), and any other is converted to the window's format pixel by pixel.
  SDL_Texture* base = nullptr;
  int baseW = 0, baseH = 0;
  DrawCommand baseCover{};
  bool baseValid = false;
  bool repaintFromBase = false;  // this frame's first draw comes from `base`
  // The frame's background composed, in the window's size and format, and the draws it holds.
  SDL_Texture* layer = nullptr;
  int layerW = 0, layerH = 0;
  std::vector<DrawCommand> layerDraws;
  std::vector<DrawPrint> layerPrints;
  bool layerValid = false;
  size_t layerMark = 0;         // this frame's background: history[0..layerMark)
  bool layerReady = false;      // the layer holds this frame's background
  bool lastFrameStale = false;  // a picture the last frame drew was freed since
  struct DumpedCopy {
    int picture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    int flip;
    uint32_t colour;
    SDL_BlendMode mode;
  };
  std::vector<DumpedCopy>* dumping = nullptr;  // while the asked frame is painted
  std::vector<std::pair<ScaledKey, SDL_Surface*>> dumpedParts;
  int dumpedOther = 0;  // draws that are not one copy (triangles, lines, fills)
};
