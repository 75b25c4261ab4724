# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(kit_tests
  ${CMAKE_CURRENT_LIST_DIR}/RectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontAtlasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuiTest.cpp
)
