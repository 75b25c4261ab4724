# SPDX-License-Identifier: GPL-3.0-or-later
# Frame cost of the world editor and the shop, and buying on a crowded planet; reuses the
# editor tests' harness over the built game folder.
morpa_bench(editor_bench ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp)
target_include_directories(editor_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(editor_bench PRIVATE MORPA_EXE="$<TARGET_FILE:morpa>")
