# SPDX-License-Identifier: GPL-3.0-or-later
morpa_bench(particle_bench ${CMAKE_CURRENT_LIST_DIR}/ParticleBench.cpp)
