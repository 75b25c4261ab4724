# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(editor_tests
  ${CMAKE_CURRENT_LIST_DIR}/EditorFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorKeysFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorKeysTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopTest.cpp
)
