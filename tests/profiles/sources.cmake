# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(profiles_tests
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFlowTest.cpp
)
morpa_rules_test(profiles_rules_tests
  ${CMAKE_CURRENT_LIST_DIR}/SavedBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlLimitsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp)
target_link_libraries(profiles_rules_tests PRIVATE profiles-rules PkgConfig::TINYXML)

# Preloaded into the real game by the save flow tests, to fail the opening of one file.
add_library(open-failure MODULE ${CMAKE_CURRENT_LIST_DIR}/OpenFailurePreload.cpp)
target_compile_options(open-failure PRIVATE -fno-sanitize=all -U_FORTIFY_SOURCE)
target_link_options(open-failure PRIVATE -fno-sanitize=all)
target_link_libraries(open-failure PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(profiles_tests open-failure)
target_compile_definitions(profiles_tests PRIVATE
  MORPA_OPEN_FAILURE="$<TARGET_FILE:open-failure>")
