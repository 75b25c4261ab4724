# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(resources_tests
  ${CMAKE_CURRENT_LIST_DIR}/ResourceScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleTest.cpp
)
# Fixture pictures and scripts; the tests use this folder as the game folder.
target_compile_definitions(resources_tests PRIVATE RESOURCES_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
