morpa_test(world_tests
  ${CMAKE_CURRENT_LIST_DIR}/PlanetCatalogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanetFlowTest.cpp
)
