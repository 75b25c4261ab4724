# SPDX-License-Identifier: GPL-3.0-or-later
# The planet's inhabitants: frame cost and opening a planet; uses the tests' headless engine.
morpa_bench(world_bench ${CMAKE_CURRENT_LIST_DIR}/WorldBench.cpp)
target_include_directories(world_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(world_bench PRIVATE MORPA_EXE="$<TARGET_FILE:morpa>")
