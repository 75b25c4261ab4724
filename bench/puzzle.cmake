# SPDX-License-Identifier: GPL-3.0-or-later
morpa_bench(puzzle_bench ${CMAKE_CURRENT_LIST_DIR}/PuzzleBench.cpp
  ${CMAKE_SOURCE_DIR}/tools/level-validator/LevelBot.cpp)
morpa_bench(suspend_bench ${CMAKE_CURRENT_LIST_DIR}/SuspendBench.cpp)
