// SPDX-License-Identifier: GPL-3.0-or-later
// Which of SDL's renderers the game draws with in a window. SDL's software renderer paints
// straight into the window and is several times cheaper than OpenGL running on the CPU (Mesa's
// llvmpipe, as under Xvfb or on a machine without a GPU driver); where OpenGL is a GPU's, the
// accelerated renderer draws the scene as textured quads and costs the CPU next to nothing.
// Pure: what SDL and OpenGL report goes in, the choice comes out.
#pragma once

#include <string>
#include <string_view>

struct RendererFacts {
  // MORPA_RENDERER: "software" or "accelerated" (any other name counts as accelerated); empty
  // when not set.
  std::string forced;
  // SDL_RENDER_DRIVER, the player's own choice of SDL's driver ("software", "opengl",
  // "opengles2", ...); empty when not set.
  std::string sdlDriver;
  // What a throw-away OpenGL context said it is (GL_RENDERER); empty when there was no
  // context or no answer in time.
  std::string glRenderer;
};

enum class RendererKind { Software, Accelerated };

// Whether the choice waits on the OpenGL probe: only when neither variable decides it.
bool NeedsOpenGlProbe(const RendererFacts& facts);
// Whether an OpenGL renderer string names an implementation that runs on the CPU.
bool IsSoftwareOpenGl(std::string_view glRenderer);
RendererKind ChooseRenderer(const RendererFacts& facts);
// For the log: the choice and what made it.
std::string DescribeChoice(const RendererFacts& facts, RendererKind kind);
