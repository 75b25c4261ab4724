// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "platform/RendererParts.h"

namespace {

// Turns recorded draw commands into SDL calls. Draw sets the clip and sends each command by kind;
// a quad first goes through PlanQuad, which only picks a route and its numbers, and DrawQuad then
// carries that route out, handing DrawGeometry the shapes a rectangle copy can't show. Positions
// are multiplied by scale and moved by offX and offY on the way. The clip last set is remembered
// in currentClip and clipSet, so code that changes limit or the SDL clip behind Draw's back has to
// clear clipSet or call ApplyClip again.
SDL_BlendMode BlendOf(int blend) {
  return (blend & BLEND_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

}  // namespace

// Keeps the clip unscaled, as the command gave it, so Draw can compare the two directly. A clip
// whose width is not positive means no clip of its own; the picture area and limit still apply.
void Renderer::ApplyClip(const SDL_Rect& clip) {
  clipSet = true;
  currentClip = clip;
  SDL_Rect area = {static_cast<int>(offX), static_cast<int>(offY), direct ? dest.w : 0,
                   direct ? dest.h : 0};
  SDL_Rect r = area;
  bool clipped = direct;  // direct: keep the letterbox bars black
  if (clip.w > 0) {
    // The place rounds down and the size rounds up: with scale 1.5 and no offset, x 3 and width 5
    // give 4.5 and 7.5, so the clip starts at 4 and is 8 wide.
    r = {static_cast<int>(std::floor(clip.x * scale + offX)),
         static_cast<int>(std::floor(clip.y * scale + offY)),
         static_cast<int>(std::ceil(clip.w * scale)), static_cast<int>(std::ceil(clip.h * scale))};
    if (direct) SDL_IntersectRect(&r, &area, &r);
    clipped = true;
  }
  if (limit.w > 0) {
    // Repainting a box: nothing may land outside it. Only draws that reach into the box are
    // repainted, so the two always meet.
    if (!clipped)
      r = limit;
    else if (!SDL_IntersectRect(&r, &limit, &r))
      r = {-16, -16, 1, 1};  // off the surface: nothing is painted
    clipped = true;
  }
  SDL_RenderSetClipRect(sdl, clipped ? &r : nullptr);
}

void Renderer::Draw(const DrawCommand& cmd) {
  // Only a changed clip reaches SDL. A changed limit is not noticed here, which is why clipSet
  // must be false after limit is touched.
  if (!clipSet || cmd.clip.x != currentClip.x || cmd.clip.y != currentClip.y ||
      cmd.clip.w != currentClip.w || cmd.clip.h != currentClip.h)
    ApplyClip(cmd.clip);
  const hgeQuad& q = cmd.quad;
  switch (cmd.kind) {
    case DrawCommand::Clear: {
      uint32_t c = q.v[0].col;
      // Colours are packed as alpha, red, green, blue from the top byte down: 0x80FF0000 is red
      // 255 with alpha 128.
      SDL_SetRenderDrawColor(sdl, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
      if (direct) {
        // A clear ignores the clip rectangle; a filled rectangle keeps to the picture.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl, &dest);
      } else {
        SDL_RenderClear(sdl);
      }
      break;
    }
    case DrawCommand::Line: {
      uint32_t c = q.v[0].col;
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
      SDL_RenderDrawLineF(sdl, q.v[0].x * scale + offX, q.v[0].y * scale + offY,
                          q.v[1].x * scale + offX, q.v[1].y * scale + offY);
      break;
    }
    case DrawCommand::Triple:
      DrawGeometry(cmd, 3);
      break;
    case DrawCommand::Quad:
      DrawQuad(cmd);
      break;
  }
}

// Chooses how a quad is painted without painting it; false means nothing of it would show. The
// corners run round the quad: v[0] to v[1] is the top edge and v[0] to v[3] the left one. Cheap
// routes are tried first and geometry takes what they can't express.
bool Renderer::PlanQuad(const DrawCommand& cmd, QuadPlan& p) const {
  const hgeQuad& q = cmd.quad;
  const hgeVertex* v = q.v;
  // A rectangle copy has one tint and an upright source rectangle, so corners with differing
  // colours or a slanted texture mapping need triangles.
  bool uniform = v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col;
  bool texAligned =
      v[0].ty == v[1].ty && v[2].ty == v[3].ty && v[0].tx == v[3].tx && v[1].tx == v[2].tx;
  p = QuadPlan{};
  const TextureEntry* t = Texture(q.tex);
  if (!uniform || !texAligned || (q.blend & BLEND_COLORADD)) {
    p.route = QuadPlan::Geometry;
    return true;
  }
  uint32_t c = v[0].col;
  p.colour = c;
  uint8_t a = (c >> 24) & 0xFF;
  SDL_BlendMode mode = BlendOf(q.blend);

  float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;  // along the top edge
  float e2x = v[3].x - v[0].x, e2y = v[3].y - v[0].y;  // down the left edge
  bool axisAligned = e1y == 0 && e2x == 0 && v[2].x == v[1].x && v[2].y == v[3].y;
  int flip = SDL_FLIP_NONE;
  double angle = 0;
  SDL_FRect dst;
  if (axisAligned) {
    // A mirrored quad has its corners reversed: v[0].x 50 and v[1].x 10 give a rectangle at 10, 40
    // wide, flipped horizontally.
    dst = {std::min(v[0].x, v[1].x), std::min(v[0].y, v[3].y), std::fabs(e1x), std::fabs(e2y)};
    if (e1x < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if (e2y < 0) flip ^= SDL_FLIP_VERTICAL;
  } else {
    float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
    float dot = e1x * e2x + e1y * e2y;
    float cx = v[0].x + (e1x + e2x) * 0.5f, cy = v[0].y + (e1y + e2y) * 0.5f;
    // How far the fourth corner lies from where the two edges put it. More than 0.01 off, or edges
    // not at right angles, and the shape is no turned rectangle.
    float px = v[0].x + e1x + e2x - v[2].x, py = v[0].y + e1y + e2y - v[2].y;
    if (w < 1e-4f || h < 1e-4f || std::fabs(dot) > 1e-3f * w * h || std::fabs(px) > 0.01f ||
        std::fabs(py) > 0.01f) {
      p.route = QuadPlan::Geometry;
      return true;
    }
    // A negative cross product means the corners run the other way round, which no turn alone can
    // produce.
    if (e1x * e2y - e1y * e2x < 0) flip ^= SDL_FLIP_VERTICAL;
    angle = std::atan2(e1y, e1x) * 180.0 / M_PI;
    // The rectangle is placed unturned around the quad's centre, because SDL turns a copy about
    // the centre of its destination when given no other point. A top edge pointing straight down,
    // (0, 10), gives 90 degrees.
    dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  }
  dst.x = dst.x * scale + offX;
  dst.y = dst.y * scale + offY;
  dst.w *= scale;
  dst.h *= scale;
  p.dst = dst;
  p.mode = mode;
  if (!t) {
    // SDL's rectangle fill cannot turn. Mirroring is dropped, since it changes nothing in a single
    // colour.
    p.route = angle != 0 ? QuadPlan::Geometry : QuadPlan::Fill;
    return true;
  }
  float u0 = v[0].tx, u1 = v[1].tx, t0 = v[0].ty, t1 = v[3].ty;
  // The flip is toggled, not set: a quad mirrored in both its corners and its texture coordinates
  // comes out unflipped.
  if (u1 < u0) {
    std::swap(u0, u1);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (t1 < t0) {
    std::swap(t0, t1);
    flip ^= SDL_FLIP_VERTICAL;
  }
  SDL_Rect src = {static_cast<int>(std::lround(u0 * t->width)),
                  static_cast<int>(std::lround(t0 * t->height)),
                  static_cast<int>(std::lround((u1 - u0) * t->width)),
                  static_cast<int>(std::lround((t1 - t0) * t->height))};
  // A part that rounds to no texels has nothing to copy.
  if (src.w <= 0 || src.h <= 0) return false;
  if (angle == 0 && flip == SDL_FLIP_NONE && !t->opaque) {
    // Only the tiles with something visible are drawn: a sheet's frame is mostly empty, and the
    // software renderer's blending loop pays for every pixel, transparent or not.
    SDL_Rect part = t->VisiblePart(src);
    if (part.w <= 0 || part.h <= 0) return false;
    if (part.x != src.x || part.y != src.y || part.w != src.w || part.h != src.h) {
      // The destination shrinks in step with the source. If 64 texels are drawn 128 wide, sx is 2;
      // a visible part starting 16 in and 32 wide moves dst.x by 32 and makes it 64 wide.
      float sx = dst.w / src.w, sy = dst.h / src.h;
      dst.x += (part.x - src.x) * sx;
      dst.y += (part.y - src.y) * sy;
      dst.w = part.w * sx;
      dst.h = part.h * sy;
      src = part;
    }
  }
  // An opaque picture drawn whole over what is there needs no blending: the software renderer's
  // straight copy is several times cheaper than its per-pixel alpha loop.
  if (t->opaque && a == 255 && mode == SDL_BLENDMODE_BLEND) mode = SDL_BLENDMODE_NONE;
  p.src = src;
  p.dst = dst;
  p.angle = angle;
  p.flip = flip;
  p.mode = mode;
  bool plain = angle == 0 && flip == SDL_FLIP_NONE;
  // One texel to one pixel on whole pixels: the packed and banded routes split a picture into
  // several copies that must meet exactly.
  bool whole =
      dst.w == src.w && dst.h == src.h && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
  if (t->packed && plain && whole) {
    p.route = QuadPlan::Packed;
    return true;
  }
  if (plain && !t->opaque && a == 255 && mode == SDL_BLENDMODE_BLEND && whole) {
    // The opaque band of a picture drawn at its own size is copied, the rest blended: a ground
    // whose sky part is clear is mostly solid grass.
    p.band = t->SolidRows(src);
    // A thin band isn't worth the extra copies.
    if (p.band.h >= 2 * SurfaceFacts::kTile) {
      p.route = QuadPlan::Banded;
      return true;
    }
  }
  p.route = QuadPlan::Copy;
  if (plain && (direct || headless()) && !t->opaque) {
    // What the software renderer would cover: it truncates the place to whole pixels.
    int outW = static_cast<int>(dst.w), outH = static_cast<int>(dst.h);
    if ((outW != src.w || outH != src.h) && outW > 0 && outH > 0 &&
        outW <= render::kScaledMaxSide && outH <= render::kScaledMaxSide) {
      p.route = QuadPlan::Scaled;
      // DrawQuad goes back to this exact place when no scaled copy can be had. The truncated one
      // turns a width of 99.9 into 99.
      p.unscaledDst = dst;
      p.dst = {static_cast<float>(static_cast<int>(dst.x)),
               static_cast<float>(static_cast<int>(dst.y)), static_cast<float>(outW),
               static_cast<float>(outH)};
    }
  }
  return true;
}

// Carries out the plan. Tint, alpha and blend mode stay on an SDL texture between draws, so each
// textured route sets them again before copying.
void Renderer::DrawQuad(const DrawCommand& cmd) {
  QuadPlan p;
  if (!PlanQuad(cmd, p)) {
    Ready(cmd.quad.tex);
    return;
  }
  if (p.route == QuadPlan::Geometry) {
    DrawGeometry(cmd, 4);
    return;
  }
  uint32_t c = p.colour;
  uint8_t a = (c >> 24) & 0xFF, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  if (p.route == QuadPlan::Fill) {
    if (dumping) ++dumpedOther;
    SDL_SetRenderDrawBlendMode(sdl, p.mode);
    SDL_SetRenderDrawColor(sdl, r, g, b, a);
    SDL_RenderFillRectF(sdl, &p.dst);
    return;
  }
  const TextureEntry* t = Ready(cmd.quad.tex);
  if (!t || !t->texture) return;
  SDL_Rect src = p.src;
  SDL_FRect dst = p.dst;
  SDL_BlendMode mode = p.mode;
  if (dumping) DumpCopy(*t, cmd.quad.tex, src, dst, p.angle, p.flip, c, mode);
  SDL_Texture* texture = t->texture;
  if (p.route == QuadPlan::Packed) {
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    DrawPacked(*t, src, static_cast<int>(dst.x), static_cast<int>(dst.y));
    return;
  }
  if (p.route == QuadPlan::Banded) {
    const SDL_Rect& band = p.band;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, 255);
    // With src.y 0, height 100 and a band from 60 to 99, the top 60 rows are blended, the band is
    // copied and the last piece has height 0 and is skipped. Packed pictures don't come here, as
    // PlanQuad routes them to Packed first.
    auto copy = [&](const SDL_Rect& part, SDL_BlendMode how) {
      if (part.h <= 0) return;
      SDL_FRect to = {dst.x, dst.y + static_cast<float>(part.y - src.y), dst.w,
                      static_cast<float>(part.h)};
      SDL_SetTextureBlendMode(texture, how);
      SDL_RenderCopyF(sdl, texture, &part, &to);
    };
    copy(SDL_Rect{src.x, src.y, src.w, band.y - src.y}, SDL_BLENDMODE_BLEND);
    copy(band, SDL_BLENDMODE_NONE);
    copy(SDL_Rect{src.x, band.y + band.h, src.w, src.y + src.h - band.y - band.h},
         SDL_BLENDMODE_BLEND);
    return;
  }
  if (p.route == QuadPlan::Scaled) {
    if (SDL_Texture* copy =
            ScaledCopy(cmd.quad.tex, *t, src, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
      texture = copy;
      src = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
    } else {
      dst = p.unscaledDst;
    }
  }
  // A scaled copy is already in one piece. Otherwise a packed picture is put together first, and
  // the result holds just the part asked for, so src starts again at 0, 0.
  if (t->packed && texture == t->texture) {
    texture = Unpacked(cmd.quad.tex, *t, src);
    if (!texture) return;
    src = {0, 0, src.w, src.h};
  }
  if (DrawTinted(cmd.quad.tex, texture, src, p, dst)) return;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, mode);
  if (p.angle == 0 && p.flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(sdl, texture, &src, &dst);
  else
    SDL_RenderCopyExF(sdl, texture, &src, &dst, p.angle, nullptr,
                      static_cast<SDL_RendererFlip>(p.flip));
}

// Copies a packed picture at its own size, run by run; tiles that no run covers are left
// unpainted. The caller has already set tint and blend mode on the texture.
void Renderer::DrawPacked(const TextureEntry& t, const SDL_Rect& src, int x, int y) {
  const int tile = PackedRun::kTile;
  int ty0 = std::max(src.y, 0) / tile, ty1 = std::min(src.y + src.h, t.height) - 1;
  // Tested before dividing: -1 divided by the tile size truncates to 0 and would pass for the
  // first row.
  if (ty1 < 0 || src.w <= 0) return;
  ty1 /= tile;
  for (int ty = ty0; ty <= ty1; ++ty) {
    int top = std::max(ty * tile, src.y),
        bottom = std::min({(ty + 1) * tile, t.height, src.y + src.h});
    if (top >= bottom) continue;
    // Runs of one tile row lie together, from rowStart[ty] up to rowStart[ty + 1], so rowStart
    // needs one entry beyond the last row.
    for (uint32_t i = t.rowStart[ty]; i < t.rowStart[ty + 1]; ++i) {
      const PackedRun& run = t.runs[i];
      int runLeft = run.tileX0 * tile;
      int left = std::max(runLeft, src.x);
      int right = std::min({(run.tileX1 + 1) * tile, t.width, src.x + src.w});
      if (left >= right) continue;
      // If tiles were 16 wide, a run from tileX0 2 would start at 32; with src.x 40 it is read
      // from sheetX + 8 and lands at x.
      SDL_Rect from = {run.sheetX + left - runLeft, run.sheetY + top - ty * tile, right - left,
                       bottom - top};
      SDL_Rect to = {x + left - src.x, y + top - src.y, right - left, bottom - top};
      SDL_RenderCopy(sdl, t.texture, &from, &to);
    }
  }
}

// Paints 3 or 4 corners as triangles, each with its own colour. Four corners become two triangles
// sharing the diagonal from 0 to 2.
void Renderer::DrawGeometry(const DrawCommand& cmd, int count) {
  if (dumping) ++dumpedOther;
  const hgeQuad& q = cmd.quad;
  const TextureEntry* t = Ready(q.tex);
  SDL_Vertex verts[4];
  for (int i = 0; i < count; ++i) {
    const hgeVertex& v = q.v[i];
    verts[i].position = {v.x * scale + offX, v.y * scale + offY};
    verts[i].color = {static_cast<Uint8>((v.col >> 16) & 0xFF),
                      static_cast<Uint8>((v.col >> 8) & 0xFF), static_cast<Uint8>(v.col & 0xFF),
                      static_cast<Uint8>((v.col >> 24) & 0xFF)};
    verts[i].tex_coord = {v.tx, v.ty};
  }
  SDL_BlendMode mode = BlendOf(q.blend);
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = t ? t->texture : nullptr;
  if (t && t->packed) {
    // The part the corners reach, put together whole, with the corners moved onto it.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (int i = 0; i < count; ++i) {
      minU = std::min(minU, verts[i].tex_coord.x), maxU = std::max(maxU, verts[i].tex_coord.x);
      minV = std::min(minV, verts[i].tex_coord.y), maxV = std::max(maxV, verts[i].tex_coord.y);
    }
    int x0 = std::clamp(static_cast<int>(std::floor(minU * t->width)), 0, t->width);
    int x1 = std::clamp(static_cast<int>(std::ceil(maxU * t->width)), 0, t->width);
    int y0 = std::clamp(static_cast<int>(std::floor(minV * t->height)), 0, t->height);
    int y1 = std::clamp(static_cast<int>(std::ceil(maxV * t->height)), 0, t->height);
    if (x1 <= x0 || y1 <= y0) return;
    texture = Unpacked(q.tex, *t, SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    if (!texture) return;
    for (int i = 0; i < count; ++i) {
      // Coordinates move from the whole picture to the cut part: at width 256 with x0 64 and x1
      // 128, 0.375 is texel 96 and becomes 0.5.
      verts[i].tex_coord.x = (verts[i].tex_coord.x * t->width - x0) / (x1 - x0);
      verts[i].tex_coord.y = (verts[i].tex_coord.y * t->height - y0) / (y1 - y0);
    }
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(sdl, mode);
  }
  SDL_RenderGeometry(sdl, texture, verts, count, count == 4 ? kIndices : nullptr,
                     count == 4 ? 6 : 0);
}
