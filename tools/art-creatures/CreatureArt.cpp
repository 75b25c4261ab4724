// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-creatures/CreatureArt.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "tools/art/Draw.h"

namespace creatures {

// Turns each look part variant into three kinds of picture (sheet, big preview and icon) plus the
// scripts that name them, and can also draw whole looks side by side on one page. The name
// functions and ForEachVariant decide which files exist, and both the script texts and the picture
// jobs are built from them, so the two agree. All drawing ends in DrawPartAt, which puts a part's
// ground point on a chosen pixel; parts drawn with the same point and scale therefore fit over one
// another. WriteCreatures makes the folders first, then runs the picture jobs on several threads,
// and writes the scripts after the threads have joined.
std::string TextureName(Part part, int variant) {
  // The enum value is the index, so the rows of kParts must stay in the order of Part.
  return std::string(kParts[static_cast<int>(part)].prefix) + std::to_string(variant);
}

std::string SheetFile(Part part, int variant) {
  return "res/creatures/parts/" + std::string(kParts[static_cast<int>(part)].file) +
         std::to_string(variant) + ".png";
}

std::string BigFile(Part part, int variant) {
  return "res/creatures/big/" + std::string(kParts[static_cast<int>(part)].file) +
         std::to_string(variant) + ".png";
}

std::string IconFile(Part part, int variant) {
  return "res/creatures/small/" + std::string(kParts[static_cast<int>(part)].file) +
         std::to_string(variant) + ".png";
}

namespace {

// Upper bounds are inclusive: bodies run from 0 to 5 and eyes from 1 to 4, which makes 39 calls
// over all five parts, in kParts order.
template <typename Fn>
void ForEachVariant(Fn fn) {
  for (const PartInfo& info : kParts) {
    for (int v = FirstVariant(info.part); v <= info.variants; ++v) fn(info.part, v);
  }
}

// Only the path function differs between the scripts; the texture names are the same in all three.
// With SheetFile, top 12 gives "texture texTop12 file=res/creatures/parts/top12.png".
std::string ScriptText(const char* header, std::string (*file)(Part, int)) {
  std::string text = header;
  ForEachVariant([&](Part part, int v) {
    text += "texture " + TextureName(part, v) + " file=" + file(part, v) + "\n";
  });
  return text;
}

}  // namespace

// Gives 39 variants times three pictures plus three scripts, 120 paths. WriteCreatures queues its
// jobs separately, so a new kind of picture has to be added in both places.
std::vector<std::string> OutputFiles() {
  std::vector<std::string> files;
  ForEachVariant([&](Part part, int v) {
    files.push_back(SheetFile(part, v));
    files.push_back(BigFile(part, v));
    files.push_back(IconFile(part, v));
  });
  files.push_back(kSheetScript);
  files.push_back(kBigScript);
  files.push_back(kIconScript);
  return files;
}

std::string SheetScriptText() {
  return ScriptText(
      "# The creatures' look parts on the planet and in the world editor. Each picture holds 55\n"
      "# frames of 128x128, eight to a row: 0-9 walking towards the viewer, 10-19 right, 20-29\n"
      "# left, 30-39 away, 40-52 the turn (a pose every third frame), 53-54 the cheer.\n",
      SheetFile);
}

std::string BigScriptText() {
  return ScriptText(
      "# The shop's big creature preview: one 470x385 picture per look part, all on the same\n"
      "# canvas so that the parts stack into one creature. texBody0 is the undressed stand-in.\n",
      BigFile);
}

std::string IconScriptText() {
  return ScriptText("# The shop's variant icons: one 128x128 picture per look part.\n", IconFile);
}

// ------------------------------------------------------------------------------------ drawing

void DrawPartAt(cairo_t* cr, Part part, int variant, int frame, double x, double y,
                double pixelsPerUnit) {
  // Cairo applies the transforms to the drawing last call first: the ground point moves to the
  // origin, then the lean turns the part about it, then it is scaled and moved to (x, y). Leaning
  // therefore never shifts the ground point off its pixel.
  Pose pose = FramePose(frame);
  Pt ground = Screen({0, kGround, 0});
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
  cairo_rotate(cr, pose.lean);
  cairo_translate(cr, -ground.x, -ground.y);
  DrawPart(cr, part, variant, pose);
  cairo_restore(cr);
}

void DrawSheet(cairo_t* cr, Part part, int variant) {
  // Each distinct pose is drawn once on its own frame-sized picture and copied into place, so
  // the frames the game shows in place of one another (a direction's first walking frame and
  // its standing pose, frame 0 in the special action) are the same pixels.
  auto original = [](int frame) {
    switch (frame) {
      case 40:
      case 52:
        return 0;
      case 49:
        return 10;
      case 43:
        return 20;
      case 46:
        return 30;
      default:
        return frame;
    }
  };
  cairo_surface_t* cells[kFrames] = {};
  for (int f = 0; f < kFrames; ++f) {
    int from = original(f);
    if (from != f) {
      // Each repeated frame maps to a lower number, so its source cell is already drawn. The extra
      // reference lets the loop at the end destroy each entry once, shared or not.
      cells[f] = cairo_surface_reference(cells[from]);
      continue;
    }
    cells[f] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameSize, kFrameSize);
    cairo_t* cell = cairo_create(cells[f]);
    cairo_set_antialias(cell, CAIRO_ANTIALIAS_GOOD);
    DrawPartAt(cell, part, variant, f, kFrameGroundX, kFrameGroundY, kFrameScale);
    cairo_destroy(cell);
  }
  cairo_save(cr);
  // SOURCE copies the cell's transparent pixels too, instead of blending them over what the target
  // already holds.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int f = 0; f < kFrames; ++f) {
    // Frame 43 lands in column 3, row 5, at pixel (384, 640). The 55 frames leave the last of the
    // 56 cells untouched.
    double x = (f % kSheetColumns) * kFrameSize;
    double y = (f / kSheetColumns) * kFrameSize;
    cairo_set_source_surface(cr, cells[f], x, y);
    cairo_rectangle(cr, x, y, kFrameSize, kFrameSize);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  for (cairo_surface_t* s : cells) cairo_surface_destroy(s);
}

void DrawBig(cairo_t* cr, Part part, int variant) {
  // One fixed ground point, (235, 348), and one scale serve every part, without any fitting to its
  // size; that is what keeps separate previews aligned when stacked.
  DrawPartAt(cr, part, variant, 0, kBigWidth / 2.0, 348, 104);
}

namespace {

struct Box {
  // The box starts inside out, so the first point or box added sets all four edges, and adding an
  // empty box changes nothing.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  bool Empty() const { return x1 < x0; }
  void Add(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

// What a part covers in frame 0, in rig units from the ground point.
Box InkBox(Part part, int variant) {
  // At 40 pixels per unit this canvas reaches 4 units to either side of the ground point, 6.25
  // above and 1.75 below. Ink beyond that is cut off and not measured.
  const int size = 320;
  const double ox = 160, oy = 250, scale = 40;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  DrawPartAt(cr, part, variant, 0, ox, oy, scale);
  cairo_destroy(cr);
  // Cairo needs the flush before the pixel memory is read directly.
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Box box;
  for (int y = 0; y < size; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      // The top byte of an ARGB32 pixel is its alpha; values up to 12 of 255 are ignored so that
      // faint edges don't widen the box.
      if ((row[x] >> 24) > 12) {
        box.x0 = std::min(box.x0, (x - ox) / scale);
        // The far edges use x + 1 and y + 1 because a pixel has width: column 200 spans 1.0 to
        // 1.025 units.
        box.x1 = std::max(box.x1, (x + 1 - ox) / scale);
        box.y0 = std::min(box.y0, (y - oy) / scale);
        box.y1 = std::max(box.y1, (y + 1 - oy) / scale);
      }
    }
  }
  cairo_surface_destroy(s);
  return box;
}

}  // namespace

void DrawIcon(cairo_t* cr, Part part, int variant) {
  const double mid = kIconSize / 2.0;
  if (part == Part::Eyes || part == Part::Nose) {
    // Faces are shown close up in a round window onto a plain face, all at one size so that
    // the variants compare at a glance.
    const double r = mid - 4;
    // Whiskers need room beside the nose.
    double scale = part == Part::Eyes ? 72 : variant == 3 ? 92 : 135;
    Pt face = Screen(SurfacePoint(FramePose(0), 0, part == Part::Eyes ? kEyeLat - 0.05 : -0.05));
    Pt ground = Screen({0, kGround, 0});
    // DrawPartAt takes the ground point, so this works back from the face: offset by the scaled
    // distance between the two, the face point falls on the icon's middle, before any lean.
    double gx = mid - scale * (face.x - ground.x);
    double gy = mid - scale * (face.y - ground.y);
    cairo_save(cr);
    // The current path is not part of what cairo_save keeps, so a leftover one would otherwise
    // join the clip.
    cairo_new_path(cr);
    art::Circle(cr, mid, mid, r);
    cairo_clip(cr);
    DrawPartAt(cr, Part::Body, -1, 0, gx, gy, scale);
    DrawPartAt(cr, part, variant, 0, gx, gy, scale);
    // A soft shade inside the rim, so the window reads as a round lens.
    cairo_new_path(cr);
    art::Circle(cr, mid, mid, r);
    art::Radial(mid, mid, r * 0.7, mid, mid, r,
                {{0, Color{0.3, 0.35, 0.5, 0}}, {1, Color{0.3, 0.35, 0.5, 0.22}}})
        .Use(cr);
    cairo_fill(cr);
    // Lifts the round clip before the rim is stroked; with it in place, the outer half of the 3
    // pixel line would be cut away.
    cairo_restore(cr);
    cairo_new_path(cr);
    art::Circle(cr, mid, mid, r);
    art::SetColor(cr, Color::Rgb(0x9AA6C0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return;
  }
  // The others frame their part: a body whole, tops on the crown of a plain head, sides beside
  // a plain body.
  Box ink = InkBox(part, variant);
  // InkBox and the fixed boxes share the same units and origin, so they can be merged. A part that
  // reaches past the fixed box widens the view, and one inside it leaves the view as it is.
  Box view = ink;
  double zoom = 54;
  const Box wholeBody{-1.2, -2.2, 1.2, 0.12};
  if (part == Part::Body) {
    view = wholeBody;
    zoom = 46;
  } else if (part == Part::Top) {
    view.Add({-0.85, -2.25, 0.85, -1.5});
    zoom = 60;
  } else {
    view.Add(wholeBody);
    zoom = 50;
  }
  if (view.Empty()) view = wholeBody;
  const double room = kIconSize - 14;
  // The zoom is an upper limit, lowered when the view would not fit in 114 pixels. A body is 2.4
  // units wide and would allow 47.5, so its 46 stands; a side part starts at 50 and gets at most
  // 47.5.
  double scale = std::min({zoom, room / (view.x1 - view.x0), room / (view.y1 - view.y0)});
  double gx = mid - scale * (view.x0 + view.x1) / 2;
  double gy = mid - scale * (view.y0 + view.y1) / 2;
  if (part != Part::Body) DrawPartAt(cr, Part::Body, -1, 0, gx, gy, scale);
  DrawPartAt(cr, part, variant, 0, gx, gy, scale);
}

// ------------------------------------------------------------------------------------ writing

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the check brings out errors that appear only when buffered text is flushed.
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-art-creatures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Runs every job even after one fails, and returns false if any did. The job list must not change
// while this runs.
bool RunJobs(const std::vector<std::function<bool()>>& jobs, int threads) {
  if (threads <= 0) {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of one.
    threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto work = [&] {
    // The atomic increment hands each index to exactly one thread, in queue order, so a slow job
    // holds up only the thread that took it.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i]()) ok = false;
    }
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works as well; with one thread no other is
  // started.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return ok;
}

}  // namespace

bool WriteCreatures(const std::string& gameDir, int threads) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* dir : {"res/creatures/parts", "res/creatures/big", "res/creatures/small"}) {
    fs::create_directories(fs::path(gameDir) / dir, ec);
    if (ec) {
      std::fprintf(stderr, "morpa-art-creatures: cannot make %s/%s: %s\n", gameDir.c_str(), dir,
                   ec.message().c_str());
      return false;
    }
  }
  std::vector<std::function<bool()>> jobs;
  auto picture = [&](std::string file, int w, int h, std::function<void(cairo_t*)> draw) {
    // The sheets are the slow ones; they are queued first so the pool ends together.
    jobs.push_back([=] {
      art::Canvas canvas(w, h);
      draw(canvas.cr());
      return canvas.WritePng(gameDir + "/" + file);
    });
  };
  ForEachVariant([&](Part part, int v) {
    picture(SheetFile(part, v), kSheetWidth, kSheetHeight,
            [=](cairo_t* cr) { DrawSheet(cr, part, v); });
  });
  ForEachVariant([&](Part part, int v) {
    picture(BigFile(part, v), kBigWidth, kBigHeight, [=](cairo_t* cr) { DrawBig(cr, part, v); });
    picture(IconFile(part, v), kIconSize, kIconSize, [=](cairo_t* cr) { DrawIcon(cr, part, v); });
  });
  bool ok = RunJobs(jobs, threads);
  // The write stands before "&& ok" so that it still happens when something earlier has failed.
  ok = WriteText(gameDir + "/" + kSheetScript, SheetScriptText()) && ok;
  ok = WriteText(gameDir + "/" + kBigScript, BigScriptText()) && ok;
  ok = WriteText(gameDir + "/" + kIconScript, IconScriptText()) && ok;
  return ok;
}

bool WriteLooks(const std::string& path, const std::vector<std::array<int, 5>>& looks) {
  // The turn frames 40, 43, 46, 49 and 52 are left out because the sheets fill them with copies of
  // frames 0, 20, 30, 10 and 0.
  static const int kShown[] = {0,  2,  5,  7,  12, 16, 22, 26, 32, 36,
                               41, 42, 44, 45, 47, 48, 50, 51, 53, 54};
  const int columns = static_cast<int>(std::size(kShown));
  const int half = kFrameSize / 2;
  const int count = static_cast<int>(looks.size());
  art::Canvas canvas(columns * kFrameSize + 2 * half + 16, count * kFrameSize);
  cairo_t* cr = canvas.cr();
  art::SetColor(cr, Color::Rgb(0xBFE6A8));
  cairo_paint(cr);
  for (int row = 0; row < count; ++row) {
    const std::array<int, 5>& look = looks[static_cast<size_t>(row)];
    auto drawLook = [&](int frame, double x, double y, double scale) {
      for (int p = 0; p < 5; ++p) {
        // Zero means "none" for every part but the body, where it is a variant of its own. The
        // loop index is cast to Part, so a look's numbers must follow the enum order, which is
        // also the layering order.
        if (look[p] != 0 || p == 0) {
          DrawPartAt(cr, static_cast<Part>(p), look[p], frame, x, y, scale);
        }
      }
    };
    for (int c = 0; c < columns; ++c) {
      drawLook(kShown[c], c * kFrameSize + kFrameGroundX, row * kFrameSize + kFrameGroundY,
               kFrameScale);
    }
    // The size the planet mostly shows them at.
    drawLook(0, columns * kFrameSize + half / 2.0 + 8, row * kFrameSize + 60, kFrameScale / 2);
    // The two half-size figures stand 64 pixels apart to the right of the 20 full-size columns, at
    // x = 2600 and 2664, with the label below them.
    drawLook(14, columns * kFrameSize + half * 1.5 + 8, row * kFrameSize + 60, kFrameScale / 2);
    std::string label;
    for (int v : look) label += std::to_string(v) + "_";
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    art::SetColor(cr, Color::Rgb(0x2E4A20));
    cairo_move_to(cr, columns * kFrameSize + 8, row * kFrameSize + 118);
    cairo_show_text(cr, label.c_str());
  }
  return canvas.WritePng(path);
}

bool WriteCombinations(const std::string& path, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::array<int, 5>> looks;
  for (int row = 0; row < count; ++row) {
    std::array<int, 5> look{};
    for (int p = 0; p < 5; ++p) {
      // Bodies are picked from 1, so the undressed one never appears, while the other parts may
      // draw 0 and be left out. All picks share one generator, so changing the loop order or a
      // variant count changes the looks a seed gives.
      std::uniform_int_distribution<int> pick(p == 0 ? 1 : 0, kParts[p].variants);
      look[static_cast<size_t>(p)] = pick(random);
    }
    looks.push_back(look);
  }
  return WriteLooks(path, looks);
}

}  // namespace creatures
