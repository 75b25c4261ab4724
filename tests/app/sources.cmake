# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(app_tests
  ${CMAKE_CURRENT_LIST_DIR}/ScreenSlotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShutdownTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFolderRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowStartTest.cpp
)
