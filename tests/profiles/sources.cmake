morpa_test(profiles_tests
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlLimitsTest.cpp
)
