# SPDX-License-Identifier: GPL-3.0-or-later
# Frame cost of the menus; reuses the interface tests' game folder and harness.
morpa_bench(ui_bench ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
target_include_directories(ui_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(ui_bench PRIVATE MORPA_EXE="$<TARGET_FILE:morpa>")
