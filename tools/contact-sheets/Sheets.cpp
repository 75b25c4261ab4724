// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/contact-sheets/Sheets.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "core/ResourceScripts.h"
#include "platform/Image.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "tools/contact-sheets/Expect.h"
#include "tools/test-support/TextReport.h"

namespace contact {

namespace fs = std::filesystem;

// Loads each resource script of the game through a headless engine, draws what it declares onto
// large pages and writes these as PNG files, with a text summary and an overview page. Run drives
// it: DoScript, DoLoose and DoLanguage turn resources into Item cells, Layout places the cells,
// DrawItem paints them and RenderPages saves each page. Items refer to textures, sprites and fonts
// they do not own, so a pass must render before it releases its resources. Each pass returns a
// Summary, and a non-empty shared error string stops the passes that follow.
const std::vector<std::string>& ScriptNames() {
  static const std::vector<std::string> names(std::begin(kResourceScripts),
                                              std::end(kResourceScripts));
  return names;
}

namespace {

// Run sets the engine's screen to this size, since a page is a snapshot of the screen, and Painter
// makes its checker textures as large, so that a box anywhere on the page finds its pattern.
constexpr int kPageW = 1600, kPageH = 1200;
constexpr float kMargin = 16, kGap = 22, kRowGap = 18, kTitleH = 56;
// With these values the cells have 1600 - 32 = 1568 pixels across, and the first row starts at y =
// 56 + 16 = 72.
constexpr float kContentW = kPageW - 2 * kMargin;
constexpr float kTop = kTitleH + kMargin;
// How much lower than the highest free spot a cell may go in Layout in order to stand further
// left.
constexpr float kRowSlack = 40;
// The largest box a picture is shrunk into; scripts with many pictures use the small one.
constexpr float kBigW = 500, kBigH = 450, kSmallBox = 250;
// A script with 25 or more plain pictures gets the small box; 24 still get the big one.
constexpr int kManyPictures = 24;
constexpr float kThumb = 160;  // the overview's page thumbnails
// The gap between frames, used between the two particle stills too, and the strip below each frame
// that holds its number.
constexpr float kFramePad = 4, kFrameNumberH = 13;
// Sheets up to this many frames show every frame; longer ones an even sample.
constexpr int kAllFrames = 40, kSampleFrames = 11;
// A page has 1200 - 72 - 16 = 1112 pixels for cells, so 48 lines leave about 23 pixels a line,
// heading included. A larger info font or a higher count needs this sum done again.
constexpr int kLinesPerNote = 48;
constexpr float kBarFill = 0.6f;
constexpr float kEarlyStill = 0.3f;

constexpr uint32_t kPageBg = 0xFFD9DADE, kTitleBg = 0xFF2E3340, kTitleInk = 0xFFFFFFFF;
// Colours are alpha, red, green, blue from the top byte down. kRed is more than a colour:
// RenderNotedPages takes a note in it as a missing item, so a note meant as plain information must
// use another one.
constexpr uint32_t kInk = 0xFF1C1E24, kInfoInk = 0xFF50545E, kRed = 0xFFD0141A;
constexpr uint32_t kLightA = 0xFFB9B9BC, kLightB = 0xFF9E9EA2;  // checker behind pictures
constexpr uint32_t kDarkA = 0xFF2A2E38, kDarkB = 0xFF20232B;    // behind particles (additive)
constexpr uint32_t kFrameLine = 0x90FFFFFF, kRegionLine = 0xFFFF3CC8, kHotSpot = 0xFFFF2020;

const char* const kSampleText = "The quick brown fox 0123456789";
const char* const kSampleText2 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz _-+:%!?";

// The attribute makes the compiler check the arguments against the format text, as it does for
// printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Output is cut at 1023 bytes, which matters for formats that take in long paths or names.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// "res/grass_puzzle.res" -> "grass_puzzle"; "res.res" -> "res".
std::string Slug(const std::string& script) {
  std::string s = script;
  if (s.rfind("res/", 0) == 0) s = s.substr(4);
  // The length test keeps a name that consists of ".res" alone from becoming empty.
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".res") == 0) s.resize(s.size() - 4);
  // The result becomes part of a page's file name, where a slash would point into another folder.
  std::replace(s.begin(), s.end(), '/', '-');
  return s;
}

std::string FindFont(const std::string& gameDir, const std::string& file,
                     const std::string& debianDir) {
  // The game's own copy of a font comes before the system's, so the pages look alike wherever the
  // game brings the files along.
  for (const std::string& candidate :
       {gameDir + "/fonts/" + file, "/usr/share/fonts/truetype/" + debianDir + "/" + file}) {
    if (fs::is_regular_file(candidate)) return candidate;
  }
  return gameDir + "/fonts/" + file;  // an invalid font: labels missing, pictures still drawn
}

// --- drawing helpers -------------------------------------------------------------------------

class Painter {
 public:
  explicit Painter(HGE* hge) : hge_(hge) {}
  // The sprites go before the textures they draw from. Freeing the textures needs a running
  // engine, so a Painter must be destroyed before System_Shutdown; Run keeps it in an inner block
  // for that.
  ~Painter() {
    light_.reset();
    dark_.reset();
    plain_.reset();
    if (lightTex_) hge_->Texture_Free(lightTex_);
    if (darkTex_) hge_->Texture_Free(darkTex_);
  }

  // False when a label font could not be read (the pages are still drawn, without words).
  bool Init(const std::string& gameDir) {
    auto make = [&](const std::string& file, const char* dir, int size) {
      hgeFontStyle style;
      style.pixelSize = size;
      return std::make_unique<hgeFont>(FindFont(gameDir, file, dir).c_str(), style);
    };
    title = make("Comfortaa-Bold.ttf", "comfortaa", 26);
    name = make("Quicksand-Bold.ttf", "quicksand", 16);
    info = make("Quicksand-Medium.ttf", "quicksand", 14);
    small = make("Quicksand-Medium.ttf", "quicksand", 11);
    lightTex_ = Checker(kLightA, kLightB);
    darkTex_ = Checker(kDarkA, kDarkB);
    light_ = std::make_unique<hgeSprite>(lightTex_, 0.0f, 0.0f, 1.0f, 1.0f);
    dark_ = std::make_unique<hgeSprite>(darkTex_, 0.0f, 0.0f, 1.0f, 1.0f);
    // Without a texture the sprite draws plain colour; Fill sets colour and size on each call.
    plain_ = std::make_unique<hgeSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f);
    // One unreadable font makes the result false, yet the checkers and sprites above have been
    // made by then, so drawing works either way.
    return title->IsValid() && name->IsValid() && info->IsValid() && small->IsValid();
  }

  HGE* hge() const { return hge_; }

  // A checkerboard aligned to the page, so that neighbouring boxes match.
  void Backdrop(float x, float y, float w, float h, bool darkBackdrop) {
    hgeSprite& s = darkBackdrop ? *dark_ : *light_;
    // The page position serves as the texture position as well. That works because the texture is
    // as large as the page and drawn unscaled: a box at x = 300 shows the pattern from its column
    // 300 on.
    s.SetTextureRect(x, y, w, h);
    s.Render(x, y);
  }

  void Fill(float x, float y, float w, float h, uint32_t color) {
    plain_->SetColor(color);
    plain_->RenderStretch(x, y, x + w, y + h);
  }

  void Outline(float x, float y, float w, float h, uint32_t color) {
    hge_->Gfx_RenderLine(x, y, x + w, y, color);
    hge_->Gfx_RenderLine(x + w, y, x + w, y + h, color);
    hge_->Gfx_RenderLine(x + w, y + h, x, y + h, color);
    hge_->Gfx_RenderLine(x, y + h, x, y, color);
  }

  void Cross(float x, float y, float r, uint32_t color) {
    hge_->Gfx_RenderLine(x - r, y, x + r + 1, y, color);
    hge_->Gfx_RenderLine(x, y - r, x, y + r + 1, color);
  }

  void Text(hgeFont* font, float x, float y, uint32_t color, const std::string& text,
            int align = HGETEXT_LEFT) {
    // The colour stays set on the font afterwards. This is for the label fonts, whose callers pass
    // a colour each time; DrawItem renders a script's font directly so that its own colour
    // survives.
    font->SetColor(color);
    font->Render(x, y, align, text.c_str());
  }

  static float Width(const hgeFont* font, const std::string& text) {
    return font->GetStringWidth(text.c_str());
  }
  static float LineH(const hgeFont* font) {
    // Rounded up to whole pixels. LabelHeight, Layout and DrawItem all use this value, so the
    // space reserved and the space drawn agree.
    return std::ceil(font->GetHeight() * font->GetScale());
  }

  std::unique_ptr<hgeFont> title, name, info, small;

 private:
  HTEXTURE Checker(uint32_t a, uint32_t b) {
    // Squares of 8x8 pixels: at (0,0) the sum of the square indices is 0 and gives b, at (8,0) it
    // is 1 and gives a, at (8,8) it is 2 and gives b again.
    std::vector<uint32_t> px(static_cast<size_t>(kPageW) * kPageH);
    for (int y = 0; y < kPageH; ++y)
      for (int x = 0; x < kPageW; ++x)
        px[static_cast<size_t>(y) * kPageW + x] = ((x / 8 + y / 8) & 1) ? a : b;
    return hge_->Texture_CreateFromPixels(kPageW, kPageH, px.data());
  }

  HGE* hge_;
  HTEXTURE lightTex_ = 0, darkTex_ = 0;
  std::unique_ptr<hgeSprite> light_, dark_, plain_;
};

// --- the cells of a page ---------------------------------------------------------------------

struct Item {
  // The kind decides which of the fields below are filled and which branch of DrawItem paints the
  // cell. The Make functions set the kind, the box and the label texts; Layout then adds cell
  // size, position and page.
  enum Kind { Picture, Strip, Sprite, Font, Particle, Lines, LoadScreen };
  Kind kind = Picture;
  std::string name;
  std::vector<std::string> info, faults;

  HTEXTURE tex = 0;     // Picture, LoadScreen (the background)
  bool framed = false;  // outlined: a page thumbnail, whose edge is the page's background
  // The part the game reads, in unscaled pixels; 0 means that no region is known.
  int regionW = 0, regionH = 0;
  // Drawn size over real size. Pictures are shrunk to fit but not enlarged, so it stays at 1 or
  // below.
  float scale = 1;

  std::unique_ptr<hgeAnimation> ownAnim;  // Strip of a texture sheet
  // Strip of several sheets drawn over one another, frame by frame (assembled creatures).
  std::vector<std::unique_ptr<hgeAnimation>> layers;
  // Points to ownAnim, to the first of the layers or to an animation of the resource manager, and
  // does not own it. Moving an Item keeps it valid, because the object behind a unique_ptr stays
  // where it is.
  hgeAnimation* anim = nullptr;
  // The frame numbers to draw, which for a long sheet are a sample rather than a plain count.
  std::vector<int> shown;
  int fw = 0, fh = 0, cols = 1;

  hgeSprite* sprite = nullptr;

  hgeFont* font = nullptr;
  float fontScale = 1;

  std::unique_ptr<hgeParticleSystem> psiEarly, psi;  // the two stills
  float psiX = 0, psiY = 0;                          // the emitter in each still
  // The width of one still; the box holds two of them and a gap.
  float stillW = 0;

  std::vector<std::pair<std::string, uint32_t>> lines;

  HTEXTURE back = 0, fill = 0, front = 0;  // LoadScreen: the bar's parts

  // The box is the drawn picture alone, while the cell adds the label and, for Lines, the heading.
  // x and y are the top left corner of the box, so a Lines heading lies above y.
  float boxW = 0, boxH = 0, cellW = 0, cellH = 0, x = 0, y = 0;
  int page = 0;
};

std::string SizeText(int w, int h) {
  return Format("%dx%d", w, h);
}

std::string Percent(float scale) {
  // Rounds to the nearest whole percent: a scale of 0.625 reads as 63%.
  return Format("shown at %d%%", static_cast<int>(std::lround(scale * 100)));
}

void AddPictureChecks(HGE* hge, HTEXTURE tex, const Expectation* e, Item& item) {
  if (!e) return;
  int w = hge->Texture_GetWidth(tex, true), h = hge->Texture_GetHeight(tex, true);
  // With a region of 64x64, a picture of 60x70 is a fault because one side is too short, 128x64
  // only gets an info line, and 64x64 gets neither. The region is stored in all three cases, and
  // DrawItem leaves out the outline when it equals the picture.
  if (e->regionW > 0) {
    if (w < e->regionW || h < e->regionH)
      item.faults.push_back(
          Format("smaller than the %dx%d the game reads", e->regionW, e->regionH));
    else if (w != e->regionW || h != e->regionH)
      item.info.push_back(Format("the game reads the outlined %dx%d", e->regionW, e->regionH));
    item.regionW = e->regionW;
    item.regionH = e->regionH;
  }
  if (e->fullOpaque) {
    if (w != 800 || h != 600) item.faults.push_back("a full-window background must be 800x600");
    if (!hge->Texture_IsOpaque(tex)) item.faults.push_back("not opaque: the window shows through");
  }
}

// A box of 0 selects the big limits. The caller keeps ownership of the texture, which must live
// until the page is drawn.
Item MakePicture(HGE* hge, const std::string& name, HTEXTURE tex, const Expectation* e, float box) {
  Item item;
  item.kind = Item::Picture;
  item.name = name;
  item.tex = tex;
  // A null texture still gets a cell of fixed size, which DrawItem crosses out in red, so that the
  // name shows on the page.
  if (!tex) {
    item.faults.push_back("cannot be loaded");
    item.boxW = 96;
    item.boxH = 64;
    return item;
  }
  int w = hge->Texture_GetWidth(tex, true), h = hge->Texture_GetHeight(tex, true);
  // The flag picks between two sizes of a texture: the one used for checks and layout, and the one
  // in device pixels, which is mentioned only where it differs.
  int dw = hge->Texture_GetWidth(tex, false), dh = hge->Texture_GetHeight(tex, false);
  std::string size = SizeText(w, h);
  if (dw != w || dh != h) size += " (device " + SizeText(dw, dh) + ")";
  float boxW = box > 0 ? box : kBigW, boxH = box > 0 ? box : kBigH;
  // The tighter side decides: 1000x600 in the 500x450 box gives min(1, 0.5, 0.75) = 0.5 and is
  // drawn at 500x300.
  item.scale = std::min({1.0f, boxW / w, boxH / h});
  if (item.scale < 1) size += " · " + Percent(item.scale);
  item.info.push_back(size);
  AddPictureChecks(hge, tex, e, item);
  // A very flat picture keeps at least one pixel: 2000x1 at scale 0.25 would otherwise round to a
  // height of 0.
  item.boxW = std::max(1.0f, std::round(w * item.scale));
  item.boxH = std::max(1.0f, std::round(h * item.scale));
  return item;
}

std::vector<int> ShownFrames(int frames) {
  std::vector<int> shown;
  if (frames <= kAllFrames) {
    for (int i = 0; i < frames; ++i) shown.push_back(i);
  } else {
    // Spreads the sample evenly by integer division: 100 frames give 0, 9, 18 and so on up to 90.
    // The first frame is included, the last is not.
    for (int i = 0; i < kSampleFrames; ++i) shown.push_back(i * frames / kSampleFrames);
  }
  return shown;
}

// Chooses scale, columns and box from fw, fh, shown and anim, which must be set before the call.
// Ten frames of 80x40 stay at full size: a cell is 84 wide, all ten fit in one row, and the box
// becomes 836x53.
void LayoutStrip(Item& item) {
  int n = static_cast<int>(item.shown.size());
  bool sampled = item.anim && item.anim->GetFrames() > n;
  // The fewer the frames, the larger each may be: a longest side of 200 for up to three, 120 for
  // up to twelve, 64 beyond that. A sampled sheet shows 11 frames but counts as long and gets 64.
  float maxFrame = n <= 3 ? 200.0f : (n <= 12 && !sampled) ? 120.0f : 64.0f;
  item.scale = std::min(1.0f, maxFrame / static_cast<float>(std::max(item.fw, item.fh)));
  float dw = std::round(item.fw * item.scale), dh = std::round(item.fh * item.scale);
  float cell = dw + kFramePad;
  // The last column has no gap after it, so one gap is added to the width before dividing.
  item.cols = std::max(1, std::min(n, static_cast<int>((kContentW + kFramePad) / cell)));
  int rows = (n + item.cols - 1) / item.cols;
  item.boxW = item.cols * cell - kFramePad;
  item.boxH = rows * (dh + kFrameNumberH + kFramePad) - kFramePad;
}

// Frame geometry faults of a sheet laid out by the animation rule from (x0, y0).
void CheckSheet(int srcW, int srcH, int x0, int y0, int frames, int fw, int fh, Item& item) {
  // Must come first, since everything below divides by the frame size.
  if (fw <= 0 || fh <= 0) {
    item.faults.push_back("frame size is zero");
    return;
  }
  // The first row starts at x0 but the later ones at the left edge, so they can hold different
  // numbers. In a sheet 400 wide with 80x40 frames starting at x = 160, the first row holds 3 and
  // each later one 5; ten frames then need 1 + 2 = 3 rows.
  int firstRow = (srcW - x0) / fw;
  int perRow = srcW / fw;
  if (firstRow <= 0 || perRow <= 0) {
    item.faults.push_back(Format("narrower than one %dx%d frame", fw, fh));
    return;
  }
  int rest = std::max(0, frames - firstRow);
  int rows = 1 + (rest + perRow - 1) / perRow;
  // Whole rows below y0, the first counted with its own number. A 400x40 sheet of 80x40 frames
  // holds 5 from (0,0); asked for ten it needs two rows, 80 pixels, and the fault reports 5 of 10.
  int holds = firstRow + perRow * std::max(0, (srcH - y0) / fh - 1);
  if (y0 + rows * fh > srcH)
    item.faults.push_back(Format("holds only %d of the %d frames", holds, frames));
  // Independent of the check above: a sheet can hold all its frames and still have a strip left
  // over at the right of each row.
  if (srcW % fw != 0)
    item.faults.push_back(Format("width %d is not a whole number of %d px frames", srcW, fw));
}

// Expects a loaded texture and a frame count above 0, which both callers test; otherwise they use
// MakePicture.
Item MakeSheet(HGE* hge, const std::string& name, HTEXTURE tex, const Expectation& e) {
  Item item;
  item.kind = Item::Strip;
  item.name = name;
  item.tex = tex;
  item.fw = e.fw;
  item.fh = e.fh;
  int w = hge->Texture_GetWidth(tex, true), h = hge->Texture_GetHeight(tex, true);
  // The game makes the same animation over the texture; its frames are what the player sees.
  item.ownAnim = std::make_unique<hgeAnimation>(tex, e.frames, 1.0f, 0.0f, 0.0f,
                                                static_cast<float>(e.fw), static_cast<float>(e.fh));
  item.anim = item.ownAnim.get();
  item.shown = ShownFrames(e.frames);
  std::string what = e.button ? "button" : "sheet";
  item.info.push_back(Format("%s: %d frames %dx%d on %s", what.c_str(), e.frames, e.fw, e.fh,
                             SizeText(w, h).c_str()) +
                      (item.shown.size() < static_cast<size_t>(e.frames)
                           ? Format(" · %zu frames shown", item.shown.size())
                           : ""));
  // A button must match exactly: one of 90x40 needs a strip of 270x40. When it does, the general
  // sheet check still runs and covers a frame count that does not fit the strip.
  if (e.button && (w != 3 * e.fw || h != e.fh))
    item.faults.push_back(Format("should be %dx%d: 3 frames of %dx%d", 3 * e.fw, e.fh, e.fw, e.fh));
  else
    CheckSheet(w, h, 0, 0, e.frames, e.fw, e.fh, item);
  LayoutStrip(item);
  // The scale is known only after LayoutStrip, so its text is appended to the info line written
  // before.
  if (item.scale < 1) item.info.back() += " · " + Percent(item.scale);
  return item;
}

// Makes a cell for an animation the script itself declares. The manager keeps owning it, so
// ownAnim stays empty, and CheckPixels passes such cells over for that reason.
Item MakeAnimation(HGE* hge, const std::string& name, hgeAnimation* anim,
                   const std::map<HTEXTURE, std::string>& texNames) {
  Item item;
  item.kind = Item::Strip;
  item.name = name;
  item.anim = anim;
  float x, y, w, h;
  anim->SetFrame(0);  // the rectangle of frame 0 is where the sheet starts
  anim->GetTextureRect(&x, &y, &w, &h);
  item.fw = static_cast<int>(w);
  item.fh = static_cast<int>(h);
  item.shown = ShownFrames(anim->GetFrames());
  HTEXTURE tex = anim->GetTexture();
  std::string on;
  if (tex) {
    // Only textures declared by name in this script are in the map; for another one the label
    // falls back to "a picture".
    auto it = texNames.find(tex);
    on = " on " + (it != texNames.end() ? it->second : std::string("a picture")) + " " +
         SizeText(hge->Texture_GetWidth(tex, true), hge->Texture_GetHeight(tex, true));
    // The animation may start anywhere on its texture, so the corner of frame 0 is passed on,
    // unlike in MakeSheet, where sheets begin at (0,0).
    CheckSheet(hge->Texture_GetWidth(tex, true), hge->Texture_GetHeight(tex, true),
               static_cast<int>(x), static_cast<int>(y), anim->GetFrames(), item.fw, item.fh, item);
  } else {
    item.faults.push_back("no texture: draws plain rectangles");
  }
  item.info.push_back(Format("animation: %d frames %dx%d at %g fps", anim->GetFrames(), item.fw,
                             item.fh, anim->GetSpeed()) +
                      on);
  LayoutStrip(item);
  if (item.scale < 1) item.info.back() += " · " + Percent(item.scale);
  return item;
}

Item MakeSprite(HGE* hge, const std::string& name, hgeSprite* sprite, const Expectation* e,
                const std::map<HTEXTURE, std::string>& texNames) {
  Item item;
  item.kind = Item::Sprite;
  item.name = name;
  item.sprite = sprite;
  float x, y, w, h;
  sprite->GetTextureRect(&x, &y, &w, &h);
  // The size the sprite is drawn at, asked separately from the texture rectangle because the two
  // need not be equal.
  float sw = sprite->GetWidth(), sh = sprite->GetHeight();
  std::string line = Format("%gx%g", sw, sh);
  HTEXTURE tex = sprite->GetTexture();
  if (tex) {
    int tw = hge->Texture_GetWidth(tex, true), th = hge->Texture_GetHeight(tex, true);
    auto it = texNames.find(tex);
    // True when the sprite shows its texture from corner to corner. The position is then left out
    // of the label, and the opacity test, which takes in the whole texture, also speaks for the
    // sprite.
    bool whole = x == 0 && y == 0 && w == tw && h == th;
    line += " on " + (it != texNames.end() ? it->second : std::string("a picture"));
    if (!whole) line += Format(" at %g,%g", x, y);
    if (x < 0 || y < 0 || x + w > tw || y + h > th)
      item.faults.push_back("rectangle reaches outside its " + SizeText(tw, th) + " texture");
    if (e && e->fullOpaque) {
      if (sw != 800 || sh != 600) item.faults.push_back("a full-window background must be 800x600");
      if (whole && !hge->Texture_IsOpaque(tex))
        item.faults.push_back("not opaque: the window shows through");
    }
  } else {
    item.faults.push_back("no texture: draws a plain rectangle");
  }
  float hx, hy;
  sprite->GetHotSpot(&hx, &hy);
  if (hx != 0 || hy != 0) line += Format(" · hot spot %g,%g", hx, hy);
  // The lower bound of 1 avoids a division by zero for a sprite without width or height.
  item.scale = std::min({1.0f, kBigW / std::max(1.0f, sw), kBigH / std::max(1.0f, sh)});
  if (item.scale < 1) line += " · " + Percent(item.scale);
  item.info.push_back(line);
  item.boxW = std::max(1.0f, std::round(sw * item.scale));
  item.boxH = std::max(1.0f, std::round(sh * item.scale));
  return item;
}

Item MakeFont(const std::string& name, hgeFont* font) {
  Item item;
  item.kind = Item::Font;
  item.name = name;
  item.font = font;
  // A font that cannot be read has no widths to measure, so the cell takes a fixed size and
  // carries just the fault.
  if (!font->IsValid()) {
    item.faults.push_back("the font file cannot be read: draws nothing");
    item.boxW = 96;
    item.boxH = 32;
    return item;
  }
  float width = std::max(Painter::Width(font, kSampleText), Painter::Width(font, kSampleText2));
  float lineH = Painter::LineH(font);
  // The widest sample line must fit into 1568 - 16 = 1552 pixels. One of 3104 is drawn at half
  // size, and the label says so.
  item.fontScale = std::min(1.0f, (kContentW - 16) / std::max(1.0f, width));
  std::string line = Format("line height %g px", lineH);
  if (font->GetScale() != 1) line += Format(" (drawn at scale %g)", font->GetScale());
  if (item.fontScale < 1) line += " · " + Percent(item.fontScale);
  item.info.push_back(line);
  // The added 16 and 12 are the margins that DrawItem relies on when it starts the text 8 pixels
  // in and 6 down.
  item.boxW = std::ceil(width * item.fontScale) + 16;
  item.boxH = std::ceil(2 * lineH * item.fontScale) + 12;
  return item;
}

// A copy of the system fired at (0,0) and run for the given time, always with the same seed.
std::unique_ptr<hgeParticleSystem> Simulate(HGE* hge, const hgeParticleSystem* source,
                                            float seconds) {
  // Works on a copy, so the system in the resource manager stays as it was loaded.
  auto ps = std::make_unique<hgeParticleSystem>(*source);
  // Seeding before each run makes the pages repeatable, and both stills show the same burst at two
  // moments.
  hge->Random_Seed(0xC0FFEE);
  // Switched on before the updates, because MakeParticle sizes the stills from the box gathered
  // while the particles move.
  ps->TrackBoundingBox(true);
  ps->FireAt(0, 0);
  // Fixed steps of a sixtieth of a second: 0.3 s takes 18 updates and 1 s takes 60, whatever the
  // speed of the machine.
  int steps = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < steps; ++i) ps->Update(1.0f / 60.0f);
  return ps;
}

Item MakeParticle(HGE* hge, const std::string& name, const hgeParticleSystem* source,
                  const std::map<const hgeSprite*, std::string>& spriteNames) {
  Item item;
  item.kind = Item::Particle;
  item.name = name;
  // A short burst has mostly faded after a second; the early still shows how it looks.
  item.psiEarly = Simulate(hge, source, kEarlyStill);
  item.psi = Simulate(hge, source, 1.0f);
  const hgeParticleSystemInfo& in = source->info;
  int alive = item.psi->GetParticlesAlive();

  float sw = 0, sh = 0;
  std::string spriteName = "sprite";
  if (in.sprite) {
    sw = in.sprite->GetWidth();
    sh = in.sprite->GetHeight();
    auto it = spriteNames.find(in.sprite);
    if (it != spriteNames.end()) spriteName = it->second;
  } else {
    item.faults.push_back("no particle sprite: draws nothing");
  }
  // A negative lifetime stands for a system that does not stop emitting.
  std::string life = in.fLifetime < 0 ? std::string("endless") : Format("%g s", in.fLifetime);
  item.info.push_back(Format("%d/s, emits %s, particles live %g-%g s", in.nEmission, life.c_str(),
                             in.fParticleLifeMin, in.fParticleLifeMax));
  item.info.push_back(Format("%s %gx%g · %d particles after %g s, %d after 1 s", spriteName.c_str(),
                             sw, sh, item.psiEarly->GetParticlesAlive(), kEarlyStill, alive));
  // A fault only when both stills are empty: a burst that has faded after one second but shows
  // early is fine.
  if (alive == 0 && item.psiEarly->GetParticlesAlive() == 0)
    item.faults.push_back("no particles to see");

  // A box around where the particles went, with room for the sprite drawn at its largest.
  float grow = std::max(sw, sh) * std::max(in.fSizeStart, in.fSizeEnd) * (1 + in.fSizeVar) + 8;
  // The emitter is at (0,0), and at least 70 pixels around it are shown, even when the particles
  // stay close or there are none.
  float left = -70, right = 70, top = -70, bottom = 70;
  for (const hgeParticleSystem* ps : {item.psiEarly.get(), item.psi.get()}) {
    hgeRect box;
    ps->GetBoundingBox(&box);
    // A still without live particles, or with a box that was never filled, would add meaningless
    // corners.
    if (ps->GetParticlesAlive() > 0 && !box.IsClean()) {
      left = std::min(left, box.x1 - grow);
      right = std::max(right, box.x2 + grow);
      top = std::min(top, box.y1 - grow);
      bottom = std::max(bottom, box.y2 + grow);
    }
  }
  // Limits a still to 360x360 around the emitter. Particles that fly further are cut off by the
  // clipping in DrawItem.
  constexpr float kMaxHalf = 180;
  left = std::max(left, -kMaxHalf);
  top = std::max(top, -kMaxHalf);
  right = std::min(right, kMaxHalf);
  bottom = std::min(bottom, kMaxHalf);
  // left and top are zero or below, so their negatives give the emitter's place inside the still:
  // with left at -70 it lies 70 pixels in.
  item.psiX = std::round(-left);
  item.psiY = std::round(-top);
  item.stillW = std::round(right - left);
  item.boxW = 2 * item.stillW + kFramePad;
  item.boxH = std::round(bottom - top);
  return item;
}

Item MakeLines(const std::string& heading,
               const std::vector<std::pair<std::string, uint32_t>>& lines, const Painter& painter) {
  Item item;
  item.kind = Item::Lines;
  item.name = heading;
  item.lines = lines;
  float w = 0;
  for (const auto& l : lines) w = std::max(w, Painter::Width(painter.info.get(), l.first));
  // At least 200 wide for short lists and no wider than the content area; a longer line does not
  // widen the cell.
  item.boxW = std::min(kContentW, std::max(w, 200.0f));
  item.boxH = lines.size() * Painter::LineH(painter.info.get());
  return item;
}

// Splits a long list into cells that each fit on a page.
void AddLines(std::vector<Item>& items, const std::string& heading,
              const std::vector<std::pair<std::string, uint32_t>>& lines, const Painter& painter) {
  // A list of 100 lines gives cells of 48, 48 and 4. An empty list adds no cell at all, so a
  // script without notes starts right with its pictures.
  for (size_t i = 0; i < lines.size(); i += kLinesPerNote) {
    std::vector<std::pair<std::string, uint32_t>> part(
        lines.begin() + i, lines.begin() + std::min(lines.size(), i + kLinesPerNote));
    items.push_back(MakeLines(i == 0 ? heading : heading + " (continued)", part, painter));
  }
}

float LabelHeight(const Item& item, const Painter& p) {
  // Lines cells carry their words in the box; their name is the heading above it.
  if (item.kind == Item::Lines) return 0;
  // The sum must match the steps at the end of DrawItem: 4 pixels, the name if there is one, then
  // one line for each info and fault text. If they differ, labels run into the cells below.
  return 4 + (item.name.empty() ? 0 : Painter::LineH(p.name.get())) +
         (item.info.size() + item.faults.size()) * Painter::LineH(p.info.get());
}

float LabelWidth(const Item& item, const Painter& p) {
  float w = Painter::Width(p.name.get(), item.name);
  for (const std::string& s : item.info) w = std::max(w, Painter::Width(p.info.get(), s));
  for (const std::string& s : item.faults) w = std::max(w, Painter::Width(p.info.get(), s));
  return w;
}

// Info lines wider than the cell's picture break at their " · " parts, so that a narrow picture
// does not get a wide cell.
void WrapLabel(Item& item, const Painter& p) {
  if (item.kind == Item::Lines) return;
  // A line may be as wide as the picture, the name or 160 pixels, whichever is most, since the
  // cell has at least the first and last of these anyway. Faults are not wrapped and can still
  // widen a cell.
  float limit = std::max({item.boxW, 160.0f, Painter::Width(p.name.get(), item.name)});
  std::vector<std::string> lines;
  for (const std::string& line : item.info) {
    std::string current;
    size_t start = 0;
    for (;;) {
      size_t sep = line.find(" · ", start);
      std::string part =
          line.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
      std::string joined = current.empty() ? part : current + " · " + part;
      // Parts are collected until the next one would pass the limit. A part that is too wide by
      // itself is kept whole, on a line of its own.
      if (!current.empty() && Painter::Width(p.info.get(), joined) > limit) {
        lines.push_back(current);
        current = part;
      } else {
        current = joined;
      }
      if (sep == std::string::npos) break;
      // The size is taken from the string because the middle dot is more than one byte in UTF-8;
      // adding 3 would land inside the separator.
      start = sep + std::string(" · ").size();
    }
    lines.push_back(current);
  }
  item.info = lines;
}

// Places the cells page by page, each as high up and then as far left as it fits over those
// already placed (a skyline), so that short cells fill in beside tall ones. A cell that no longer
// fits waits for the next page while later, smaller ones may still fill this one. Returns the
// number of pages.
int Layout(std::vector<Item>& items, const Painter& p) {
  // Each cell is reserved with a gap at its right. One extra gap in the total lets the last cell
  // of a row end exactly at the margin: 1568 + 22 = 1590 columns.
  const int width = static_cast<int>(kContentW + kGap);
  for (Item& item : items) {
    // Wrapping changes the number and width of the info lines, so it has to come before the cell
    // is measured. Texts added to an item after this point would have no room.
    WrapLabel(item, p);
    float heading = item.kind == Item::Lines ? Painter::LineH(p.name.get()) + 4 : 0;
    item.cellW = std::min(kContentW, std::max(item.boxW, LabelWidth(item, p)));
    item.cellH = heading + item.boxH + LabelHeight(item, p);
    // Marks the cell as not placed yet; the loop below sets the real page.
    item.page = -1;
  }
  size_t placed = 0;
  int page = 0;
  // This ends because each round places at least one cell: the first one left meets an empty page
  // and is accepted there, whatever its height.
  while (placed < items.size()) {
    std::vector<float> sky(static_cast<size_t>(width), kTop);  // lowest free y per column
    bool pageEmpty = true;
    for (Item& item : items) {
      if (item.page >= 0) continue;
      float heading = item.kind == Item::Lines ? Painter::LineH(p.name.get()) + 4 : 0;
      int w = std::min(width, static_cast<int>(std::ceil(item.cellW + kGap)));
      // Only where the skyline steps can a cell sit lower than one column to its left.
      std::vector<std::pair<int, float>> spots;
      float lowest = 1e9f;
      for (int x = 0; x + w <= width; ++x) {
        // Inside a level stretch, moving right gains nothing over the column before. Column 0 is
        // always tried, so there is at least one spot for each cell.
        if (x > 0 && sky[x] == sky[x - 1]) continue;
        // The cell rests on the lowest-reaching neighbour under its whole width, hence the maximum
        // of the columns it spans.
        float y = *std::max_element(sky.begin() + x, sky.begin() + x + w);
        spots.push_back({x, y});
        lowest = std::min(lowest, y);
      }
      // Nearly as high counts as as high: the leftmost such spot keeps the reading order.
      int bestX = 0;
      float bestY = lowest;
      for (const auto& [x, y] : spots) {
        // With spots at x = 0, y = 130 and x = 300, y = 100, the lowest value is 100, and 130 is
        // within 40 of it, so the cell goes to x = 0.
        if (y <= lowest + kRowSlack) {
          bestX = x;
          bestY = y;
          break;
        }
      }
      // A cell taller than a page still gets one of its own.
      if (bestY + item.cellH > kPageH - kMargin && !pageEmpty) continue;
      item.x = kMargin + bestX;
      // Moves the box down by the heading's height, so that DrawItem can put the heading above it.
      item.y = bestY + heading;
      item.page = page;
      // The cell now blocks these columns down to its bottom edge and the row gap. Any hole left
      // above it is not used again.
      std::fill(sky.begin() + bestX, sky.begin() + bestX + w, bestY + item.cellH + kRowGap);
      pageEmpty = false;
      ++placed;
    }
    ++page;
  }
  // An empty list still gives one page, which then shows the title alone.
  return std::max(1, page);
}

void DrawStrip(Painter& p, const Item& item) {
  // The same rounding as in LayoutStrip; with another one the frames would drift out of the box
  // reserved for them.
  float dw = std::round(item.fw * item.scale), dh = std::round(item.fh * item.scale);
  std::vector<hgeAnimation*> layers;
  for (const auto& l : item.layers) layers.push_back(l.get());
  // An assembled creature draws its layers in order, the first at the bottom; an ordinary strip
  // has none and draws its one animation.
  if (layers.empty()) layers.push_back(item.anim);
  for (size_t i = 0; i < item.shown.size(); ++i) {
    int col = static_cast<int>(i) % item.cols, row = static_cast<int>(i) / item.cols;
    float fx = item.x + col * (dw + kFramePad);
    float fy = item.y + row * (dh + kFrameNumberH + kFramePad);
    p.Backdrop(fx, fy, dw, dh, false);
    for (hgeAnimation* a : layers) {
      a->SetFrame(item.shown[i]);
      a->RenderStretch(fx, fy, fx + dw, fy + dh);
      // Left at frame 0, not at the last one drawn: a script's animation can also be the sprite of
      // a particle system on the same pages.
      a->SetFrame(0);
    }
    p.Outline(fx - 0.5f, fy - 0.5f, dw, dh, kFrameLine);
    // A strip with a single frame gets no number. This reads item.anim, so a layered strip must
    // have it set too.
    if (item.anim->GetFrames() > 1)
      p.Text(p.small.get(), fx + dw / 2, fy + dh, kInfoInk, std::to_string(item.shown[i]),
             HGETEXT_CENTER);
  }
}

void DrawLoadScreen(Painter& p, const Item& item) {
  HGE* hge = p.hge();
  float s = item.scale;
  hgeSprite bg(item.tex, 0, 0, 800, 600);
  bg.RenderStretch(item.x, item.y, item.x + 800 * s, item.y + 600 * s);
  // The fill's size is used for all parts of the bar, so without it there is nothing to lay the
  // others out by.
  if (!item.fill) return;
  // As the loading screen draws its bar: the back, the fill up to the share done, the front.
  float bw = static_cast<float>(hge->Texture_GetWidth(item.fill, false));
  float bh = static_cast<float>(hge->Texture_GetHeight(item.fill, false));
  // The bar's place in the 800x600 window, scaled with the background: at 0.625 it lies 125 pixels
  // right of and 333.75 below the picture's corner.
  float bx = item.x + 200 * s, by = item.y + 534 * s;
  if (item.back) {
    hgeSprite back(item.back, 0, 0, bw, bh);
    back.RenderStretch(bx, by, bx + bw * s, by + bh * s);
  }
  // Texture rectangle and target are cut by the same share, so the fill is cropped and not
  // squeezed: of a bar 400 wide the left 240 pixels are drawn.
  hgeSprite fill(item.fill, 0, 0, bw * kBarFill, bh);
  fill.RenderStretch(bx, by, bx + bw * kBarFill * s, by + bh * s);
  if (item.front) {
    hgeSprite front(item.front, 0, 0, bw, bh);
    front.RenderStretch(bx, by, bx + bw * s, by + bh * s);
  }
}

// Paints the box by kind, then the label below it. All kinds but Lines leave the switch by break
// to reach the label; Lines returns because its words are in the box already.
void DrawItem(Painter& p, Item& item) {
  HGE* hge = p.hge();
  switch (item.kind) {
    case Item::Picture:
      p.Backdrop(item.x, item.y, item.boxW, item.boxH, false);
      if (item.tex) {
        int w = hge->Texture_GetWidth(item.tex, true), h = hge->Texture_GetHeight(item.tex, true);
        hgeSprite s(item.tex, 0, 0, static_cast<float>(w), static_cast<float>(h));
        s.RenderStretch(item.x, item.y, item.x + item.boxW, item.y + item.boxH);
        if (item.framed) p.Outline(item.x, item.y, item.boxW, item.boxH, kInfoInk);
        // Outlines the region only where it differs from the picture's size, drawn at the
        // picture's scale.
        if (item.regionW > 0 && (item.regionW != w || item.regionH != h))
          p.Outline(item.x, item.y, item.regionW * item.scale, item.regionH * item.scale,
                    kRegionLine);
      } else {
        hge->Gfx_RenderLine(item.x, item.y, item.x + item.boxW, item.y + item.boxH, kRed);
        hge->Gfx_RenderLine(item.x + item.boxW, item.y, item.x, item.y + item.boxH, kRed);
      }
      break;
    case Item::Strip:
      DrawStrip(p, item);
      break;
    case Item::Sprite: {
      p.Backdrop(item.x, item.y, item.boxW, item.boxH, false);
      item.sprite->RenderStretch(item.x, item.y, item.x + item.boxW, item.y + item.boxH);
      float hx, hy;
      item.sprite->GetHotSpot(&hx, &hy);
      // A hot spot outside the sprite would put the cross onto a neighbouring cell, so it is then
      // given in the label only; one at (0,0) is not marked either.
      if ((hx != 0 || hy != 0) && hx >= 0 && hy >= 0 && hx <= item.sprite->GetWidth() &&
          hy <= item.sprite->GetHeight())
        p.Cross(item.x + hx * item.scale, item.y + hy * item.scale, 4, kHotSpot);
      break;
    }
    case Item::Font:
      p.Backdrop(item.x, item.y, item.boxW, item.boxH, false);
      if (item.font->IsValid()) {
        float scale = item.font->GetScale();
        // Taken before the scale is changed, because LineH reads the font's current scale and the
        // shrinking would otherwise count twice.
        float lineH = Painter::LineH(item.font) * item.fontScale;
        item.font->SetScale(scale * item.fontScale);
        // In the font's own colour, as the script sets it.
        item.font->Render(item.x + 8, item.y + 6, HGETEXT_LEFT, kSampleText);
        item.font->Render(item.x + 8, item.y + 6 + lineH, HGETEXT_LEFT, kSampleText2);
        // The font belongs to the manager and may be drawn and measured again, so its own scale is
        // put back.
        item.font->SetScale(scale);
      }
      break;
    case Item::Particle: {
      int n = 0;
      for (hgeParticleSystem* ps : {item.psiEarly.get(), item.psi.get()}) {
        float sx = item.x + n * (item.stillW + kFramePad);
        p.Backdrop(sx, item.y, item.stillW, item.boxH, true);
        // Keeps particles that fly beyond the still from painting over its twin and the cells
        // around it.
        hge->Gfx_SetClipping(static_cast<int>(sx), static_cast<int>(item.y),
                             static_cast<int>(item.stillW), static_cast<int>(item.boxH));
        // The system was run around (0,0); this moves the finished particles to the emitter's
        // place in the still without running it further.
        ps->Transpose(sx + item.psiX, item.y + item.psiY);
        ps->Render();
        // Clipping must be lifted before anything else is drawn, or the labels and the next cells
        // would be cut to this still.
        hge->Gfx_SetClipping();
        p.Cross(sx + item.psiX, item.y + item.psiY, 3, 0x60FFFFFF);
        p.Text(p.small.get(), sx + 4, item.y + 2, 0xB0FFFFFF,
               n == 0 ? Format("%g s", kEarlyStill) : std::string("1 s"));
        ++n;
      }
      break;
    }
    case Item::Lines: {
      // The heading goes into the space that Layout reserved above the box, one name line plus 4
      // pixels, so the two must change together.
      p.Text(p.name.get(), item.x, item.y - Painter::LineH(p.name.get()) - 4, kInk, item.name);
      float lh = Painter::LineH(p.info.get());
      for (size_t i = 0; i < item.lines.size(); ++i)
        p.Text(p.info.get(), item.x, item.y + i * lh, item.lines[i].second, item.lines[i].first);
      return;
    }
    case Item::LoadScreen:
      DrawLoadScreen(p, item);
      break;
  }
  // Info lines come in grey and faults in red, with the same offsets that LabelHeight added up.
  float y = item.y + item.boxH + 4;
  if (!item.name.empty()) {
    p.Text(p.name.get(), item.x, y, kInk, item.name);
    y += Painter::LineH(p.name.get());
  }
  for (const std::string& s : item.info) {
    p.Text(p.info.get(), item.x, y, kInfoInk, s);
    y += Painter::LineH(p.info.get());
  }
  for (const std::string& s : item.faults) {
    p.Text(p.info.get(), item.x, y, kRed, s);
    y += Painter::LineH(p.info.get());
  }
}

// Draws the pages and writes them as <stem>-<n>.png; returns the file names, empty on failure.
std::vector<std::string> RenderPages(Painter& p, std::vector<Item>& items, const std::string& title,
                                     const std::string& outDir, const std::string& stem,
                                     std::string& error) {
  HGE* hge = p.hge();
  // Layout looks at all cells before the first page is drawn, since the title needs the number of
  // pages.
  int pages = Layout(items, p);
  std::vector<std::string> files;
  for (int page = 0; page < pages; ++page) {
    hge->Gfx_BeginScene();
    p.Fill(0, 0, kPageW, kPageH, kPageBg);
    p.Fill(0, 0, kPageW, kTitleH, kTitleBg);
    p.Text(p.title.get(), kMargin, 12, kTitleInk, title);
    if (pages > 1)
      p.Text(p.title.get(), kPageW - kMargin, 12, kTitleInk, Format("%d/%d", page + 1, pages),
             HGETEXT_RIGHT);
    for (Item& item : items)
      if (item.page == page) DrawItem(p, item);
    // The scene is closed before the snapshot, so that the file shows the finished page.
    hge->Gfx_EndScene();
    // The overview is "00-overview.png" (more pages of it, if ever, "-2" and on); every other
    // stem numbers all its pages.
    bool overview = stem == "00-overview";
    std::string file =
        overview && page == 0 ? stem + ".png" : Format("%s-%d.png", stem.c_str(), page + 1);
    std::string path = (fs::path(outDir) / file).string();
    if (!hge->System_Snapshot(path.c_str())) {
      // Setting the error makes Run skip its remaining passes. Pages written before this one stay
      // on disk, though their names are not returned.
      error = "cannot write " + path;
      return {};
    }
    files.push_back(file);
  }
  return files;
}

// --- what the pictures hold ----------------------------------------------------------------
// The engine keeps no pixels for us to read back, so the pictures' files are read once more to
// find what is blank: a part sheet that draws nothing looks fine in a list of names.

struct Pixels {
  int w = 0, h = 0;
  // One value per pixel, row by row from the top, with alpha in the highest byte.
  std::vector<uint32_t> argb;
  // Looks for a pixel with any alpha at all; an alpha of 1 already counts as content. The
  // rectangle is cut to the picture first, so one that lies wholly outside it is empty.
  bool Empty(int x, int y, int rw, int rh) const {
    for (int yy = std::max(0, y); yy < std::min(h, y + rh); ++yy)
      for (int xx = std::max(0, x); xx < std::min(w, x + rw); ++xx)
        if (argb[static_cast<size_t>(yy) * w + xx] >> 24) return false;
    return true;
  }
};

class PixelCache {
 public:
  const Pixels* Get(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
      Pixels p;
      bool ok = image::Load(path, p.w, p.h, p.argb);
      // A failed load is stored as well, as an empty optional, so that a bad file is not read
      // again for each cell that uses it. The pointers handed out stay valid while the cache
      // lives, because map nodes do not move.
      it = cache_.emplace(path, ok ? std::make_optional(std::move(p)) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  std::map<std::string, std::optional<Pixels>> cache_;
};

// "texture NAME ... file=PATH" of a script, joined over continued lines: the picture behind
// each texture name.
std::map<std::string, std::string> TextureFiles(const std::string& scriptPath) {
  std::map<std::string, std::string> files;
  std::ifstream in(scriptPath, std::ios::binary);
  std::string line, joined;
  // Group 1 is the name, group 2 a quoted path, which may contain spaces, and group 3 an unquoted
  // one that ends at the next space.
  static const std::regex decl(R"re(^\s*texture\s+(\S+)\s.*?\bfile=(?:"([^"]*)"|(\S+)))re");
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.back() == '\\') {
      // The backslash becomes a space, so that words on either side of the line break do not run
      // together.
      joined += line.substr(0, line.size() - 1) + " ";
      continue;
    }
    joined += line;
    std::smatch m;
    if (std::regex_search(joined, m, decl)) files[m[1]] = m[2].matched ? m[2].str() : m[3].str();
    joined.clear();
  }
  return files;
}

std::string Ranges(const std::vector<int>& frames) {
  std::string out;
  for (size_t i = 0; i < frames.size();) {
    size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
    // Expects ascending numbers: 0, 1, 2, 5, 7, 8 becomes "0-2, 5, 7-8".
    out += (out.empty() ? "" : ", ") + std::to_string(frames[i]) +
           (j > i ? "-" + std::to_string(frames[j]) : "");
    i = j + 1;
  }
  return out;
}

// Adds its findings to the labels, so it has to run before Layout measures them.
void CheckPixels(Item& item, const Pixels& px) {
  if (item.kind == Item::Picture) {
    if (px.Empty(0, 0, px.w, px.h)) item.faults.push_back("fully transparent: shows nothing");
  } else if (item.kind == Item::Sprite && item.sprite) {
    float x, y, w, h;
    item.sprite->GetTextureRect(&x, &y, &w, &h);
    if (px.Empty(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                 static_cast<int>(h)))
      item.faults.push_back("its rectangle is fully transparent: shows nothing");
  } else if (item.kind == Item::Strip && item.ownAnim && item.fw > 0 && item.fh > 0) {
    // Follows the layout of a sheet that starts at (0,0): with five frames to a row, frame 7 is in
    // column 2 of row 1. The lower bound of 1 keeps the divisions valid for a picture narrower
    // than a frame.
    int perRow = std::max(1, px.w / item.fw);
    std::vector<int> empty;
    int frames = item.ownAnim->GetFrames();
    for (int n = 0; n < frames; ++n)
      if (px.Empty((n % perRow) * item.fw, (n / perRow) * item.fh, item.fw, item.fh))
        empty.push_back(n);
    // A wholly blank sheet is a fault, while single blank frames are listed as information and do
    // not count as a problem.
    if (static_cast<int>(empty.size()) == frames)
      item.faults.push_back("every frame is fully transparent: shows nothing");
    else if (!empty.empty())
      item.info.push_back("empty frames: " + Ranges(empty));
  }
}

// Creatures are five part sheets drawn over one another with the same frame: these show every
// part variant at least once on a whole creature, so that parts that do not register stand out.
void AddAssembledCreatures(hgeResourceManager& res, const std::string& script,
                           const Expectations& expect, std::vector<Item>& items) {
  struct Part {
    const char* prefix;
    int variants;
  };
  // The order is the drawing order, body first. The longest row of variants has 16, which is why
  // 16 creatures are enough to show each part once.
  static const Part kParts[] = {
      {"texBody", 5}, {"texEyes", 4}, {"texTop", 16}, {"texSide", 10}, {"texNose", 3}};
  // The first body decides the layout for all parts. Without a known frame or region size for it
  // there is nothing to cut the sheets by, and no creature is added.
  const Expectation* body = expect.Find(script, "texBody1");
  if (!body || (body->frames == 0 && body->regionW == 0)) return;
  // Without frames the parts count as single pictures, each one frame as large as the region.
  int frames = body->frames > 0 ? body->frames : 1;
  int fw = body->frames > 0 ? body->fw : body->regionW;
  int fh = body->frames > 0 ? body->fh : body->regionH;
  for (int i = 0; i < 16; ++i) {
    Item item;
    item.kind = Item::Strip;
    item.fw = fw;
    item.fh = fh;
    std::string what;
    for (const Part& part : kParts) {
      // Shorter rows start over: creature 6, with i = 5, gets body 1, eyes 2, top 6, side 6 and
      // nose 3.
      int v = i % part.variants + 1;
      std::string name = std::string(part.prefix) + std::to_string(v);
      HTEXTURE t = res.GetTexture(name.c_str());
      what += (what.empty() ? "" : " + ") + name.substr(3);
      // A part that is not there is named as a fault and the others are still drawn, so the
      // creature shows what is left.
      if (!t) {
        item.faults.push_back(name + " is missing");
        continue;
      }
      item.layers.push_back(std::make_unique<hgeAnimation>(
          t, frames, 1.0f, 0.0f, 0.0f, static_cast<float>(fw), static_cast<float>(fh)));
    }
    // No part could be found at all, so there is neither an animation to point to nor anything to
    // draw.
    if (item.layers.empty()) return;
    item.name = Format("assembled creature %d", i + 1);
    item.info.push_back(what);
    // Gives DrawStrip and LayoutStrip a frame count to read; the layers stay the owners.
    item.anim = item.layers.front().get();
    item.shown = ShownFrames(frames);
    LayoutStrip(item);
    items.push_back(std::move(item));
  }
}

// --- one script ------------------------------------------------------------------------------

struct Summary {
  std::string script;
  bool present = false;
  int textures = 0, sprites = 0, animations = 0, fonts = 0, particles = 0;
  std::vector<std::string> pages;
  std::vector<std::string> logFaults;  // the engine's log lines while it loaded
  std::vector<std::string> missing;    // required names not declared (or of another kind)
  std::vector<std::string> problems;   // "name: what is wrong" of the drawn resources
};

// Copies the log from the given count on. The count is capped at the log's length, so a log that
// has become shorter gives an empty list instead of an invalid range.
std::vector<std::string> LogSince(HGE* hge, size_t mark) {
  const std::vector<std::string>& log = hge->Debug_LogLines();
  return std::vector<std::string>(log.begin() + std::min(mark, log.size()), log.end());
}

std::vector<std::pair<std::string, uint32_t>> NoteLines(const Summary& s) {
  std::vector<std::pair<std::string, uint32_t>> lines;
  for (const std::string& l : s.logFaults) lines.push_back({"log: " + l, kRed});
  for (const std::string& l : s.missing) lines.push_back({l, kRed});
  return lines;
}

// Must see the items before their page's pass ends, and after CheckPixels, which still adds
// faults.
void CollectProblems(const std::vector<Item>& items, Summary& s) {
  for (const Item& item : items)
    for (const std::string& f : item.faults) s.problems.push_back(item.name + ": " + f);
}

Summary DoScript(Painter& p, const Options& o, const Expectations& expect, int index,
                 const std::string& script, std::string& error) {
  HGE* hge = p.hge();
  Summary s;
  s.script = script;
  s.present = fs::is_regular_file(fs::path(o.gameDir) / script);
  // A missing script gives no pages; Run lists it as missing from the present flag alone.
  if (!s.present) return s;

  // Noted before the manager is made, so that the lines it logs while loading belong to this
  // script.
  size_t mark = hge->Debug_LogLines().size();
  // The items below hold pointers to what this manager hands out, so it has to live until
  // RenderPages has returned.
  hgeResourceManager res(script.c_str());
  std::vector<std::string> names = res.GetNames();
  std::set<std::string> declared(names.begin(), names.end());

  // The kind of each name: the manager never lets one kind stand in for another.
  enum Kind { kTex, kSpr, kAnim, kFont, kPsi };
  std::vector<std::pair<std::string, Kind>> kinds;
  std::map<HTEXTURE, std::string> texNames;
  std::set<HTEXTURE> wholeCovered;  // textures that a sprite shows whole (helpers)
  for (const std::string& n : names) {
    Kind k;
    if (res.GetParticleSystem(n.c_str()))
      k = kPsi;
    else if (res.GetFont(n.c_str()))
      k = kFont;
    else if (hgeAnimation* a = res.GetAnimation(n.c_str())) {
      k = kAnim;
      (void)a;
    } else if (hgeSprite* sp = res.GetSprite(n.c_str())) {
      k = kSpr;
      float x, y, w, h;
      sp->GetTextureRect(&x, &y, &w, &h);
      HTEXTURE t = sp->GetTexture();
      if (t && x == 0 && y == 0 && w == hge->Texture_GetWidth(t, true) &&
          h == hge->Texture_GetHeight(t, true))
        wholeCovered.insert(t);
    } else {
      // Whatever is none of the other kinds counts as a texture. A name for which no texture can
      // be had also ends here, and MakePicture then shows it as one that cannot be loaded.
      k = kTex;
      HTEXTURE t = res.GetTexture(n.c_str());
      // When several names share a handle, the first one names it in the labels and in the search
      // for its file.
      if (t && !texNames.count(t)) texNames[t] = n;
    }
    kinds.push_back({n, k});
  }

  // Sprites that only serve particle systems are shown with them (their atlas stays).
  std::map<const hgeSprite*, std::string> spriteNames;
  std::set<const hgeSprite*> particleSprites;
  for (const auto& [n, k] : kinds) {
    if (k == kSpr) spriteNames[res.GetSprite(n.c_str())] = n;
    if (k == kAnim) spriteNames[res.GetAnimation(n.c_str())] = n;
    if (k == kPsi) particleSprites.insert(res.GetParticleSystem(n.c_str())->info.sprite);
  }
  // A helper is used by a particle system and not asked for by name. It is counted in the totals
  // but gets no cell of its own.
  auto particleHelper = [&](const std::string& n, const hgeSprite* sp) {
    return particleSprites.count(sp) && !expect.Find(script, n);
  };
  // A texture only shown whole by such a helper is no helper texture: it is the picture.
  std::set<HTEXTURE> shownWhole;
  for (const auto& [n, k] : kinds) {
    if (k != kSpr) continue;
    hgeSprite* sp = res.GetSprite(n.c_str());
    if (particleHelper(n, sp)) continue;
    if (HTEXTURE t = sp->GetTexture(); wholeCovered.count(t)) shownWhole.insert(t);
  }

  int pictures = 0;
  for (const auto& [n, k] : kinds) {
    const Expectation* e = expect.Find(script, n);
    // Sheets do not count here, as they get their frame size from LayoutStrip and not from the
    // picture box.
    if (k == kTex && !(e && e->frames > 0)) ++pictures;
  }
  float box = pictures > kManyPictures ? kSmallBox : 0;

  std::vector<Item> sprites, pictureItems, sheets, animations, fonts, particles;
  for (const auto& [n, k] : kinds) {
    const Expectation* e = expect.Find(script, n);
    switch (k) {
      case kTex: {
        ++s.textures;
        HTEXTURE t = res.GetTexture(n.c_str());
        // A texture the expectations name keeps its own cell even if a sprite shows it whole,
        // because the checks on its size are made there.
        if (!e && t && shownWhole.count(t)) break;  // shown by its sprite
        if (e && e->frames > 0 && t)
          sheets.push_back(MakeSheet(hge, n, t, *e));
        else
          pictureItems.push_back(MakePicture(hge, n, t, e, box));
        break;
      }
      case kSpr:
        ++s.sprites;
        if (!particleHelper(n, res.GetSprite(n.c_str())))
          sprites.push_back(MakeSprite(hge, n, res.GetSprite(n.c_str()), e, texNames));
        break;
      case kAnim:
        ++s.animations;
        if (!particleHelper(n, res.GetAnimation(n.c_str())))
          animations.push_back(MakeAnimation(hge, n, res.GetAnimation(n.c_str()), texNames));
        break;
      case kFont:
        ++s.fonts;
        fonts.push_back(MakeFont(n, res.GetFont(n.c_str())));
        break;
      case kPsi:
        ++s.particles;
        particles.push_back(MakeParticle(hge, n, res.GetParticleSystem(n.c_str()), spriteNames));
        break;
    }
  }
  // Read after each name has been asked for and its cell made, so that faults logged at that time
  // are included.
  s.logFaults = LogSince(hge, mark);
  // The script is known to be bad but nothing was logged; this line makes sure the summary still
  // says so.
  if (!res.IsScriptValid() && s.logFaults.empty())
    s.logFaults.push_back(script + ": the script has faults");

  static const char* const kKindNames[] = {"texture", "sprite", "animation", "font",
                                           "particle system"};
  if (const ScriptExpectations* list = expect.For(script)) {
    for (const Expectation& e : *list) {
      // Names that are not required may be absent or of another kind without a note.
      if (!e.required) continue;
      auto it = std::find_if(kinds.begin(), kinds.end(),
                             [&](const auto& k) { return k.first == e.name; });
      if (it == kinds.end()) {
        s.missing.push_back(
            Format("missing %s '%s' (%s)", e.kind.c_str(), e.name.c_str(), e.geometry.c_str()));
      } else if (e.kind != kKindNames[it->second]) {
        s.missing.push_back(Format("'%s' is a %s, the game asks for a %s", e.name.c_str(),
                                   kKindNames[it->second], e.kind.c_str()));
      }
    }
  }

  // Blank pictures, sprites and frames, from the files behind the textures.
  {
    std::map<std::string, std::string> files =
        TextureFiles((fs::path(o.gameDir) / script).string());
    PixelCache pixels;
    // Goes from handle to texture name to file. An empty result means that the handle has no name
    // here or the script no file for it, and the pixel check is then skipped.
    auto fileOf = [&](HTEXTURE t) -> std::string {
      auto name = texNames.find(t);
      if (name == texNames.end()) return "";
      auto file = files.find(name->second);
      return file == files.end() ? "" : (fs::path(o.gameDir) / file->second).string();
    };
    // Only these three groups are checked: fonts and particles have no single picture behind them,
    // and CheckPixels looks at strips only when they own their animation.
    for (auto* group : {&sprites, &pictureItems, &sheets}) {
      for (Item& item : *group) {
        HTEXTURE t = item.kind == Item::Sprite ? item.sprite->GetTexture() : item.tex;
        std::string file = t ? fileOf(t) : "";
        if (const Pixels* px = file.empty() ? nullptr : pixels.Get(file)) CheckPixels(item, *px);
      }
    }
  }

  std::vector<Item> assembled;

  // The shop's icons are single parts by design; the sheets and the big pictures are layered.
  if (script.find("creatures") != std::string::npos && script.find("small") == std::string::npos)
    AddAssembledCreatures(res, script, expect, assembled);

  std::vector<Item> items;
  // The notes have to be complete by now, as their text is copied into the cells.
  AddLines(items, "Faults and missing names", NoteLines(s), p);
  // Kind by kind; tallest first within a kind, so that rows hold cells of like height.
  for (auto* group :
       {&sprites, &pictureItems, &sheets, &animations, &fonts, &particles, &assembled}) {
    // A stable sort keeps names of equal height in the order in which the manager listed them.
    std::stable_sort(group->begin(), group->end(),
                     [](const Item& a, const Item& b) { return a.boxH > b.boxH; });
    // The groups hand over their items here and must not be read afterwards.
    for (Item& item : *group) items.push_back(std::move(item));
  }
  CollectProblems(items, s);

  std::string title = Format("%s  ·  %zu names", script.c_str(), names.size());
  // Numbered from 1, as 0 belongs to the overview: "res/grass_puzzle.res" at index 2 gives
  // "03-grass_puzzle-1.png" for its first page.
  s.pages = RenderPages(p, items, title, o.outDir,
                        Format("%02d-%s", index + 1, Slug(script).c_str()), error);
  return s;
}

// The pages of a summary: its notes (the red ones count as missing) before its items.
void RenderNotedPages(Painter& p, const Options& o, const std::string& heading,
                      const std::vector<std::pair<std::string, uint32_t>>& notes,
                      std::vector<Item>& items, const std::string& title, const std::string& name,
                      Summary& s, std::string& error) {
  std::vector<Item> all;
  AddLines(all, heading, notes, p);
  // The caller's items are moved from, so they are used up after this call.
  for (Item& item : items) all.push_back(std::move(item));
  for (const auto& n : notes)
    if (n.second == kRed) s.missing.push_back(n.first);
  CollectProblems(all, s);
  s.pages = RenderPages(p, all, title, o.outDir, name, error);
}

// --- the pictures loaded by path ---------------------------------------------------------------

struct Loose {
  std::string path;
  bool required = true;
  int frames = 0, fw = 0, fh = 0;  // a sheet
  int regionW = 0, regionH = 0;
};

// The text of each child of the root of an XML file, and the "w"/"h" attributes when asked.
bool XmlPictures(const std::string& file, std::vector<Loose>& out, bool regions,
                 std::string& error) {
  TiXmlDocument doc;
  if (!doc.LoadFile(file.c_str())) {
    error = doc.ErrorDesc();
    return false;
  }
  const TiXmlElement* root = doc.FirstChildElement();
  for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e;
       e = e->NextSiblingElement()) {
    // Elements without text name no picture and are passed over.
    if (!e->GetText()) continue;
    Loose l;
    l.path = e->GetText();
    if (regions) {
      // Sizes written with a decimal point are accepted and cut to whole pixels. An absent
      // attribute leaves 0, which later means that no region is checked.
      double w = 0, h = 0;
      e->QueryDoubleAttribute("w", &w);
      e->QueryDoubleAttribute("h", &h);
      l.regionW = static_cast<int>(w);
      l.regionH = static_cast<int>(h);
    }
    out.push_back(l);
  }
  return true;
}

Summary DoLoose(Painter& p, const Options& o, std::string& error) {
  HGE* hge = p.hge();
  Summary s;
  s.script = "pictures loaded by path";
  s.present = true;
  // The fields are path, required, frames, frame width and height, region width and height. The
  // pause button is thus one picture with a region of 180x55, and the vertical arrow a sheet of
  // ten 40x80 frames.
  std::vector<Loose> list = {
      {"res/gui/bg/LoadBg.png"},
      {"res/gui/buttons/LoadB.png"},
      {"res/gui/buttons/LoadS.png"},
      {"res/gui/buttons/LoadT.png"},
      {"res/gui/buttons/pause.png", true, 0, 0, 0, 180, 55},
      {"res/gui/buttons/arrowVertical.png", true, 10, 40, 80},
      {"res/gui/buttons/arrowHorizontal.png", true, 10, 80, 40},
      {"res/icon.png", false},
      {"fsdata/logo_na.png", false},
      {"fsdata/logo_a.png", false},
  };
  std::vector<std::pair<std::string, uint32_t>> notes;
  for (const auto& [xml, regions] :
       {std::pair<std::string, bool>{"res/splashes/splashes.xml", false},
        std::pair<std::string, bool>{"res/xml_data/help_puzzle.xml", true}}) {
    std::string why;
    std::string path = (fs::path(o.gameDir) / xml).string();
    if (!fs::is_regular_file(path)) {
      notes.push_back({"missing " + xml, kRed});
    } else if (!XmlPictures(path, list, regions, why)) {
      notes.push_back({xml + " cannot be read: " + why, kRed});
    }
  }

  std::vector<Item> items;
  // The cells keep bare handles, so the textures are collected here and freed after the pages are
  // drawn.
  std::vector<HTEXTURE> loaded;
  std::map<std::string, HTEXTURE> byPath;
  size_t mark = hge->Debug_LogLines().size();
  for (const Loose& l : list) {
    if (!fs::is_regular_file(fs::path(o.gameDir) / l.path)) {
      if (l.required)
        notes.push_back({"missing " + l.path, kRed});
      else
        notes.push_back({"not shipped (optional): " + l.path, kInfoInk});
      continue;
    }
    HTEXTURE t = hge->Texture_Load(l.path.c_str());
    if (t) loaded.push_back(t);
    byPath[l.path] = t;
    // Built by hand so that these files pass through the same checks as the scripts' names; zero
    // fields switch the matching check off.
    Expectation e;
    e.frames = l.frames;
    e.fw = l.fw;
    e.fh = l.fh;
    e.regionW = l.regionW;
    e.regionH = l.regionH;
    e.fullOpaque = l.path == "res/gui/bg/LoadBg.png";
    if (t && l.frames > 0)
      items.push_back(MakeSheet(hge, l.path, t, e));
    else
      items.push_back(MakePicture(hge, l.path, t, &e, 0));
    Pixels px;
    if (t && image::Load((fs::path(o.gameDir) / l.path).string(), px.w, px.h, px.argb))
      CheckPixels(items.back(), px);
  }
  s.logFaults = LogSince(hge, mark);
  for (const std::string& l : s.logFaults) notes.push_back({"log: " + l, kRed});

  // The loading screen as a player sees it.
  if (HTEXTURE bg = byPath["res/gui/bg/LoadBg.png"]) {
    Item screen;
    screen.kind = Item::LoadScreen;
    screen.name = "the loading screen";
    screen.tex = bg;
    screen.back = byPath["res/gui/buttons/LoadB.png"];
    screen.fill = byPath["res/gui/buttons/LoadS.png"];
    screen.front = byPath["res/gui/buttons/LoadT.png"];
    // The 800x600 window at 500 / 800 = 0.625 becomes a box of 500x375.
    screen.scale = kBigW / 800;
    screen.boxW = kBigW;
    screen.boxH = 600 * screen.scale;
    screen.info.push_back(
        Format("LoadBg with the bar at (200,534), %d%% done", static_cast<int>(kBarFill * 100)));
    // DrawLoadScreen uses the fill's size for the back and the front too, so parts of another size
    // would not be shown as they are.
    if (screen.fill && screen.back &&
        (hge->Texture_GetWidth(screen.back) != hge->Texture_GetWidth(screen.fill) ||
         hge->Texture_GetHeight(screen.back) != hge->Texture_GetHeight(screen.fill)))
      screen.faults.push_back("LoadB and LoadS differ in size");
    if (screen.fill && screen.front &&
        (hge->Texture_GetWidth(screen.front) != hge->Texture_GetWidth(screen.fill) ||
         hge->Texture_GetHeight(screen.front) != hge->Texture_GetHeight(screen.fill)))
      screen.faults.push_back("LoadT and LoadS differ in size");
    items.insert(items.begin(), std::move(screen));
  }

  // The scripts take the numbers from 1 on, this pass the one after them; Run starts the languages
  // at the next.
  int index = static_cast<int>(ScriptNames().size()) + 1;
  RenderNotedPages(p, o, "Faults and missing files", notes, items,
                   "Pictures the game loads by path", Format("%02d-loose", index), s, error);
  for (HTEXTURE t : loaded) hge->Texture_Free(t);
  return s;
}

// --- the languages --------------------------------------------------------------------------

// Every picture with words, in one language: beside its size, whether it is the default
// language's size and whether a text of it touches its frame's edge. The default language's
// pictures are on their scripts' pages; its summary holds only the texts' faults.
Summary DoLanguage(Painter& p, const Options& o, const std::vector<textreport::DrawnText>& texts,
                   const std::string& code, int index, std::string& error) {
  HGE* hge = p.hge();
  Summary s;
  s.present = true;
  const bool isDefault = code == "en";
  s.script = "words in " + code + (isDefault ? " (default: on the scripts' pages)" : "");
  std::set<std::string> worded;  // default paths
  std::map<std::string, std::vector<std::string>> edgeFaults;
  for (const textreport::DrawnText& t : texts) {
    // The list of pictures comes from the default language's records, whichever language is being
    // done, so a picture that lacks its translation is noticed.
    if (t.language == "en") worded.insert(t.picture);
    if (t.language != code) continue;
    std::string fault = textreport::EdgeFault(t);
    // Kept by the path of the picture in its own language, since that is what the lookup below
    // uses.
    if (!fault.empty()) edgeFaults[t.picture].push_back(fault);
  }
  std::vector<std::pair<std::string, uint32_t>> notes;
  notes.push_back({Format("%zu pictures carry words", worded.size()), kInfoInk});
  std::vector<Item> items;
  std::vector<HTEXTURE> loaded;
  for (const std::string& picture : worded) {
    const std::string path = textreport::LanguagePath(picture, code);
    for (const std::string& fault : edgeFaults[path]) notes.push_back({path + ": " + fault, kRed});
    // The default language stops at the notes: no picture is loaded, and its summary counts no
    // textures.
    if (isDefault) continue;
    if (!fs::is_regular_file(fs::path(o.gameDir) / path)) {
      notes.push_back({"missing " + path, kRed});
      continue;
    }
    HTEXTURE t = hge->Texture_Load(path.c_str());
    // The default picture is loaded for its size alone. Both handles are collected and freed after
    // rendering.
    HTEXTURE d = hge->Texture_Load(picture.c_str());
    if (t) loaded.push_back(t);
    if (d) loaded.push_back(d);
    items.push_back(MakePicture(hge, path, t, nullptr, kSmallBox));
    // Compared only when both loaded; a translated picture that failed already carries its own
    // fault.
    if (t && d &&
        (hge->Texture_GetWidth(t, true) != hge->Texture_GetWidth(d, true) ||
         hge->Texture_GetHeight(t, true) != hge->Texture_GetHeight(d, true)))
      items.back().faults.push_back("not the size of " + picture);
    for (const std::string& fault : edgeFaults[path]) items.back().faults.push_back(fault);
  }
  s.textures = static_cast<int>(items.size());
  RenderNotedPages(p, o, "Faults and missing pictures", notes, items,
                   "The pictures' words in " + code, Format("%02d-lang-%s", index, code.c_str()), s,
                   error);
  for (HTEXTURE t : loaded) hge->Texture_Free(t);
  return s;
}

// --- the whole run ---------------------------------------------------------------------------

void RemoveOldPages(const std::string& outDir) {
  // Two digits, a dash and ".png" mark a page of an earlier run. Removing these keeps pages of
  // scripts that have since become shorter from staying behind; files with other names are left
  // alone.
  static const std::regex page(R"(\d\d-.*\.png)");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(outDir, ec)) {
    if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), page))
      fs::remove(entry.path(), ec);
  }
}

std::string Counts(const Summary& s) {
  std::vector<std::string> parts;
  auto add = [&](int n, const char* one, const char* many) {
    // Kinds with a count of 0 are left out: three textures and one font read "3 textures, 1 font".
    if (n) parts.push_back(Format("%d %s", n, n == 1 ? one : many));
  };
  add(s.textures, "texture", "textures");
  add(s.sprites, "sprite", "sprites");
  add(s.animations, "animation", "animations");
  add(s.fonts, "font", "fonts");
  add(s.particles, "particle system", "particle systems");
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
  return out.empty() ? "nothing declared" : out;
}

// Empty when nothing was found, which Run uses to decide whether a script gets a red line.
std::string Trouble(const Summary& s) {
  std::vector<std::string> parts;
  if (!s.logFaults.empty()) parts.push_back(Format("%zu log faults", s.logFaults.size()));
  if (!s.missing.empty()) parts.push_back(Format("%zu missing", s.missing.size()));
  if (!s.problems.empty()) parts.push_back(Format("%zu problems", s.problems.size()));
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? " · " : "") + parts[i];
  return out;
}

std::string PageList(const Summary& s) {
  if (s.pages.empty()) return "";
  // Several pages are given as a range from the first file name to the last.
  std::string first = s.pages.front(), last = s.pages.back();
  return s.pages.size() == 1 ? first : first + " .. " + last;
}

void WriteSummary(const Options& o, const std::vector<Summary>& all, const std::string& notes) {
  std::ofstream out(fs::path(o.outDir) / "contact-sheets.txt");
  out << "Contact sheets of " << o.gameDir << "\n" << notes << "\n";
  for (const Summary& s : all) {
    out << "\n" << s.script << ": ";
    if (!s.present) {
      out << "MISSING\n";
      continue;
    }
    out << Counts(s) << "; pages " << PageList(s) << "\n";
    for (const std::string& l : s.logFaults) out << "  log: " << l << "\n";
    for (const std::string& l : s.missing) out << "  " << l << "\n";
    for (const std::string& l : s.problems) out << "  " << l << "\n";
  }
}

}  // namespace

// Returns 0 when the pages were written and 1 when the folder, the engine or a page failed. Faults
// found in the game's pictures are reported but do not change the result.
int Run(const Options& o) {
  std::error_code ec;
  fs::create_directories(o.outDir, ec);
  // Tests the folder itself and not the error code, since what counts is that it exists, whether
  // made now or before.
  if (!fs::is_directory(o.outDir)) {
    std::fprintf(stderr, "contact-sheets: cannot make the folder %s\n", o.outDir.c_str());
    return 1;
  }
  RemoveOldPages(o.outDir);

  HGE* hge = hgeCreate(HGE_VERSION);
  LaunchOptions launch;
  launch.headless = true;
  launch.dataDir = o.gameDir;
  launch.snapshotDir = o.outDir;
  launch.logFile = (fs::path(o.outDir) / "contact-sheets.log").string();
  // The launch options and the screen size are given before System_Initiate, which starts the
  // engine with them.
  hge->System_Configure(launch);
  hge->System_SetState(HGE_SCREENWIDTH, kPageW);
  hge->System_SetState(HGE_SCREENHEIGHT, kPageH);
  hge->System_SetState(HGE_TITLE, "Morpa contact sheets");
  if (!hge->System_Initiate()) {
    std::fprintf(stderr, "contact-sheets: the engine cannot start: %s\n",
                 hge->System_GetErrorMessage());
    hge->Release();
    return 1;
  }

  int status = 0;
  {
    // Lives in its own block so that its fonts, sprites and textures are gone before the engine is
    // shut down below.
    Painter painter(hge);
    if (!painter.Init(o.gameDir))
      std::fprintf(stderr, "contact-sheets: a label font is missing; the pages have no words\n");

    std::vector<std::pair<std::string, uint32_t>> setup;
    Expectations expect;
    std::string why;
    if (o.inventory.empty()) {
      setup.push_back(
          {"no inventory: sheets are shown as whole pictures, no names are checked", kInfoInk});
    } else if (!expect.LoadInventory(o.inventory, why)) {
      setup.push_back({why + ": sheets are shown as whole pictures", kRed});
    } else {
      setup.push_back({"names and frame layouts from " + o.inventory, kInfoInk});
    }
    std::string planets = (fs::path(o.gameDir) / "res/xml_data/planets.xml").string();
    if (!fs::is_regular_file(planets)) {
      setup.push_back(
          {"no res/xml_data/planets.xml: object sheets are shown as whole pictures", kRed});
    } else if (!expect.LoadCatalogue(planets, why)) {
      setup.push_back({why, kRed});
    } else {
      setup.push_back({"object sheets from res/xml_data/planets.xml", kInfoInk});
    }

    std::vector<Summary> all;
    std::string error;
    const std::vector<std::string>& scripts = ScriptNames();
    // The first page that cannot be written ends the loop, and the passes below are skipped by the
    // same test.
    for (size_t i = 0; i < scripts.size() && error.empty(); ++i)
      all.push_back(DoScript(painter, o, expect, static_cast<int>(i), scripts[i], error));
    if (error.empty()) all.push_back(DoLoose(painter, o, error));
    std::vector<textreport::DrawnText> texts;
    if (!o.textReport.empty() && error.empty()) {
      std::string why;
      if (!textreport::Read(o.textReport, &texts, &why)) {
        setup.push_back({why + ": the languages are not checked", kRed});
      } else {
        // A set gives each language once and in sorted order, so the page numbers do not depend on
        // the order of the report.
        std::set<std::string> codes;
        for (const textreport::DrawnText& t : texts) codes.insert(t.language);
        int index = static_cast<int>(ScriptNames().size()) + 2;
        for (const std::string& code : codes) {
          if (error.empty()) all.push_back(DoLanguage(painter, o, texts, code, index++, error));
        }
        setup.push_back({"the pictures' words from " + o.textReport, kInfoInk});
      }
    }

    if (error.empty()) {
      std::vector<std::pair<std::string, uint32_t>> lines = setup;
      lines.push_back({"", kInk});
      for (size_t i = 0; i < all.size(); ++i) {
        const Summary& s = all[i];
        // The number equals the prefix of the page files, because the summaries are added in the
        // order in which the passes number themselves.
        std::string head = Format("%02zu  %s", i + 1, s.script.c_str());
        if (!s.present) {
          lines.push_back({head + "  ·  missing: the game cannot load it", kRed});
          continue;
        }
        lines.push_back({head + "  ·  " + Counts(s) + "  ·  " + PageList(s), kInk});
        std::string trouble = Trouble(s);
        if (!trouble.empty()) lines.push_back({"        " + trouble, kRed});
      }
      std::vector<Item> items;
      AddLines(items, "Scripts and pages", lines, painter);
      // At full width nothing can be placed beside the list, so the first thumbnail starts
      // underneath.
      for (Item& item : items) item.boxW = kContentW;  // the thumbnails go below the list
      // Every page in small, to find one at a glance.
      std::vector<HTEXTURE> thumbs;
      for (const Summary& s : all) {
        for (const std::string& page : s.pages) {
          // Reads the pages just written back in as textures, so this has to follow all the other
          // passes.
          HTEXTURE t = hge->Texture_Load((fs::path(o.outDir) / page).c_str());
          if (!t) continue;
          thumbs.push_back(t);
          items.push_back(MakePicture(hge, "", t, nullptr, kThumb));
          // Replaces the size line that MakePicture wrote with the page's name, such as
          // "03-grass_puzzle-1".
          items.back().info = {fs::path(page).stem().string()};
          items.back().framed = true;
        }
      }
      std::vector<std::string> pages = RenderPages(
          painter, items, "Morpa contact sheets  ·  " + o.gameDir, o.outDir, "00-overview", error);
      // The thumbnails are needed until the overview is drawn and are freed even if writing it
      // failed.
      for (HTEXTURE t : thumbs) hge->Texture_Free(t);
      std::string setupText;
      for (const auto& l : setup) setupText += l.first + "\n";
      WriteSummary(o, all, setupText);
      int count = static_cast<int>(pages.size());
      for (const Summary& s : all) count += static_cast<int>(s.pages.size());
      std::printf("contact-sheets: %d pages in %s\n", count, o.outDir.c_str());
      for (const Summary& s : all) {
        // A script that is not there has no faults to count, so it is named here in a word of its
        // own.
        std::string trouble = s.present ? Trouble(s) : "MISSING";
        if (!trouble.empty()) std::printf("  %s: %s\n", s.script.c_str(), trouble.c_str());
      }
    }
    if (!error.empty()) {
      std::fprintf(stderr, "contact-sheets: %s\n", error.c_str());
      status = 1;
    }
  }
  // Reached after a failed page too, so the engine is shut down and released on this path whatever
  // the status.
  hge->System_Shutdown();
  hge->Release();
  return status;
}

}  // namespace contact
