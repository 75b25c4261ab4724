# SPDX-License-Identifier: GPL-3.0-or-later
morpa_bench(shell_bench ${CMAKE_CURRENT_LIST_DIR}/ShellBench.cpp)

# Window CPU: our engine against a bare SDL program drawing the same scene (run under Xvfb by
# hand; see the comments at the top of each program).
add_executable(window_scene_bench ${CMAKE_CURRENT_LIST_DIR}/WindowSceneBench.cpp)
target_link_libraries(window_scene_bench PRIVATE game)
add_executable(bare_sdl_scene ${CMAKE_CURRENT_LIST_DIR}/BareSdlScene.cpp)
target_link_libraries(bare_sdl_scene PRIVATE SDL2::SDL2)

# Start-up: seconds from exec to the game's window being mapped (bench/startup.sh runs it).
find_package(X11)
if(X11_FOUND)
  add_executable(window_map_time ${CMAKE_CURRENT_LIST_DIR}/WindowMapTime.cpp)
  target_link_libraries(window_map_time PRIVATE X11::X11)
endif()
