// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's text file: the splash list.
#include "tools/art/ShellArt.h"

namespace art {

std::string SplashesXml() {
  // Short enough that a player who has seen them a hundred times does not mind.
  return R"(<?xml version="1.0" encoding="utf-8"?>
<Splashes>
  <Splash time_appearance="0.8" time_show="1.5" time_disappearance="0.8">res/splashes/splash1.png</Splash>
  <Splash time_appearance="0.8" time_show="1.5" time_disappearance="0.8">res/splashes/splash2.png</Splash>
</Splashes>
)";
}

}  // namespace art
