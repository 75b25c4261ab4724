morpa_bench(shell_bench ${CMAKE_CURRENT_LIST_DIR}/ShellBench.cpp)

# Window CPU: our engine against a bare SDL program drawing the same scene (run under Xvfb by
# hand; see the comments at the top of each program).
add_executable(window_scene_bench ${CMAKE_CURRENT_LIST_DIR}/WindowSceneBench.cpp)
target_link_libraries(window_scene_bench PRIVATE game)
add_executable(bare_sdl_scene ${CMAKE_SOURCE_DIR}/platform/bench/BareSdlScene.cpp)
target_link_libraries(bare_sdl_scene PRIVATE SDL2::SDL2)
