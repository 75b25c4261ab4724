// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RendererChoice.h"

#include <array>
#include <cctype>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool NeedsOpenGlProbe(const RendererFacts& facts) {
  return facts.forced.empty() && facts.sdlDriver.empty();
}

bool IsSoftwareOpenGl(std::string_view glRenderer) {
  // Mesa's rasterisers (llvmpipe, softpipe, the old swrast "Software Rasterizer", OpenSWR),
  // Google's SwiftShader and Windows' fallback all name themselves so.
  static constexpr std::array<std::string_view, 6> kSoftware = {
      "llvmpipe", "softpipe", "software", "swiftshader", "swr", "basic render"};
  const std::string name = Lower(glRenderer);
  for (std::string_view word : kSoftware)
    if (name.find(word) != std::string::npos) return true;
  return false;
}

RendererKind ChooseRenderer(const RendererFacts& facts) {
  if (!facts.forced.empty())
    return Lower(facts.forced) == "software" ? RendererKind::Software : RendererKind::Accelerated;
  if (!facts.sdlDriver.empty())
    return Lower(facts.sdlDriver) == "software" ? RendererKind::Software
                                                : RendererKind::Accelerated;
  // No answer from OpenGL: SDL's accelerated renderers are tried, and its software renderer is
  // what remains when none of them starts.
  return IsSoftwareOpenGl(facts.glRenderer) ? RendererKind::Software : RendererKind::Accelerated;
}

std::string DescribeChoice(const RendererFacts& facts, RendererKind kind) {
  std::string out = kind == RendererKind::Software ? "software" : "accelerated";
  if (!facts.forced.empty()) return out + " (MORPA_RENDERER=" + facts.forced + ")";
  if (!facts.sdlDriver.empty()) return out + " (SDL_RENDER_DRIVER=" + facts.sdlDriver + ")";
  if (facts.glRenderer.empty()) return out + " (OpenGL gave no answer)";
  return out + " (OpenGL renderer \"" + facts.glRenderer + "\")";
}
