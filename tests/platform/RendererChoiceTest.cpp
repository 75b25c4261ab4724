// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer a window draws with, from what the player's variables and OpenGL say: SDL's
// software renderer where OpenGL itself runs on the CPU, the accelerated one on a GPU.
#include <gtest/gtest.h>

#include <string>

#include "platform/RendererChoice.h"

namespace {

constexpr RendererKind kSoftware = RendererKind::Software, kGpu = RendererKind::Accelerated;

TEST(RendererChoice, OpenGLOnTheCpuGetsTheSoftwareRendererAndAGpuTheAcceleratedOne) {
  struct Case {
    const char* glRenderer;
    RendererKind expected;
  } cases[] = {
      // What Mesa, Google and Microsoft call their rasterisers on the CPU.
      {"llvmpipe (LLVM 15.0.6, 256 bits)", kSoftware},
      {"softpipe", kSoftware},
      {"Software Rasterizer", kSoftware},
      {"Mesa X11 software rasterizer", kSoftware},
      {"SWR (LLVM 12.0.0, 256 bits)", kSoftware},
      {"Google SwiftShader", kSoftware},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
       "driver)",
       kSoftware},
      {"Microsoft Basic Render Driver", kSoftware},
      // GPUs, their drivers' own strings.
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kGpu},
      {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", kGpu},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", kGpu},
      {"virgl (Mesa Intel(R) Xe Graphics)", kGpu},  // a virtual machine's, passed to the host's
      {"Apple M1", kGpu},
      {"Mali-G78", kGpu},
      // No context, or no answer in time: the accelerated renderers are tried, SDL falling back
      // to its software one when none starts.
      {"", kGpu},
  };
  for (const Case& c : cases) {
    RendererFacts facts;
    facts.glRenderer = c.glRenderer;
    EXPECT_TRUE(NeedsOpenGlProbe(facts));
    EXPECT_EQ(ChooseRenderer(facts), c.expected) << c.glRenderer;
  }
}

TEST(RendererChoice, ThePlayersVariablesComeFirstAndSpareTheProbe) {
  struct Case {
    const char *forced, *sdlDriver, *glRenderer;
    RendererKind expected;
    const char* described;
  } cases[] = {
      {"software", "", "NVIDIA GeForce RTX 3060/PCIe/SSE2", kSoftware,
       "software (MORPA_RENDERER=software)"},
      {"accelerated", "", "llvmpipe (LLVM 15.0.6, 256 bits)", kGpu,
       "accelerated (MORPA_RENDERER=accelerated)"},
      {"opengl", "", "llvmpipe", kGpu, "accelerated (MORPA_RENDERER=opengl)"},
      {"Software", "opengl", "", kSoftware, "software (MORPA_RENDERER=Software)"},
      {"", "opengl", "llvmpipe", kGpu, "accelerated (SDL_RENDER_DRIVER=opengl)"},
      {"", "opengles2", "", kGpu, "accelerated (SDL_RENDER_DRIVER=opengles2)"},
      {"", "software", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kSoftware,
       "software (SDL_RENDER_DRIVER=software)"},
      {"", "", "llvmpipe (LLVM 15.0.6, 256 bits)", kSoftware,
       "software (OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\")"},
      {"", "", "Mali-G78", kGpu, "accelerated (OpenGL renderer \"Mali-G78\")"},
      {"", "", "", kGpu, "accelerated (OpenGL gave no answer)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.forced) + " / " + c.sdlDriver + " / " + c.glRenderer);
    RendererFacts facts{c.forced, c.sdlDriver, ""};
    EXPECT_EQ(NeedsOpenGlProbe(facts), !*c.forced && !*c.sdlDriver);
    facts.glRenderer = c.glRenderer;
    EXPECT_EQ(ChooseRenderer(facts), c.expected);
    EXPECT_EQ(DescribeChoice(facts, ChooseRenderer(facts)), c.described);
  }
}

}  // namespace
