morpa_test(profiles_tests
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp
)
morpa_rules_test(profiles_rules_tests
  ${CMAKE_CURRENT_LIST_DIR}/SavedBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlLimitsTest.cpp)
target_link_libraries(profiles_rules_tests PRIVATE profiles-rules PkgConfig::TINYXML)
