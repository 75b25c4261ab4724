# SPDX-License-Identifier: GPL-3.0-or-later
# The inhabitants' geometry and their grid alone: no engine, no game folder.
morpa_rules_test(world_rules_tests ${CMAKE_CURRENT_LIST_DIR}/InhabitantGeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopulationGridTest.cpp)
target_link_libraries(world_rules_tests PRIVATE world-rules)

morpa_test(world_tests
  ${CMAKE_CURRENT_LIST_DIR}/PlanetCatalogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanetFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookCodeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopulationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopulationIndexTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreatureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedPopulationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlideRestTest.cpp
)
