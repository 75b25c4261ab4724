# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/ControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuScreensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardFlowTest.cpp
)
