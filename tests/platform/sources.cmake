# SPDX-License-Identifier: GPL-3.0-or-later
morpa_test(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PadInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineRefTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedrawGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedrawTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLifetimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RendererChoiceTest.cpp
)

# The data search needs only the file services: no engine, no generated data. Its tests run with
# the open-failure library preloaded (tests/profiles), which refuses the file a test names even
# to root, who reads every file whatever its permissions.
add_executable(platform_base_tests ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringTableTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LanguageTest.cpp)
target_link_libraries(platform_base_tests PRIVATE platform-base GTest::gtest GTest::gtest_main)
target_include_directories(platform_base_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(platform_base_tests open-failure)
gtest_discover_tests(platform_base_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT_MODIFICATION "LD_PRELOAD=set:$<TARGET_FILE:open-failure>")

# The picture caches' tests run the tool that writes them.
target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PictureCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPictureCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguagePicturesTest.cpp)
target_compile_definitions(platform_tests PRIVATE
  MORPA_PICTURES_TOOL="$<TARGET_FILE:morpa-pictures>")
add_dependencies(platform_tests morpa-pictures)

# The tint's sums are checked against SDL's own blending.
target_link_libraries(platform_tests PRIVATE SDL2::SDL2)
