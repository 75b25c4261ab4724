// SPDX-License-Identifier: GPL-3.0-or-later
// The game's resource scripts in loading order: the game data loads them, tools read them.
#pragma once

inline constexpr const char* kResourceScripts[] = {
    "res.res",
    "common.res",
    "res/creatures.res",
    "res/creatures_big.res",
    "res/creatures_small.res",
    "res/grass_gui.res",
    "res/grass_objects.res",
    "res/grass_planet.res",
    "res/grass_puzzle.res",
    "res/grass_objects_small.res",
    "res/sand_gui.res",
    "res/sand_objects.res",
    "res/sand_planet.res",
    "res/sand_puzzle.res",
    "res/sand_objects_small.res",
    "res/snow_gui.res",
    "res/snow_objects.res",
    "res/snow_planet.res",
    "res/snow_puzzle.res",
    "res/snow_objects_small.res",
    "res/help.res",  // last: its pages load when first shown
};

inline constexpr int kResourceScriptCount = sizeof kResourceScripts / sizeof kResourceScripts[0];
