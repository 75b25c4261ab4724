# SPDX-License-Identifier: GPL-3.0-or-later
morpa_bench(save_bench ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp)
