# SPDX-License-Identifier: GPL-3.0-or-later
morpa_bench(kit_bench ${CMAKE_CURRENT_LIST_DIR}/KitBench.cpp)
