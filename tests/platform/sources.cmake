morpa_test(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineRefTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedrawGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedrawTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamageTest.cpp
)

# The data search needs only the file services: no engine, no generated data.
morpa_rules_test(platform_base_tests ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp)
target_link_libraries(platform_base_tests PRIVATE platform-base)

# The picture caches' tests run the tool that writes them.
target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PictureCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPictureCacheTest.cpp)
target_compile_definitions(platform_tests PRIVATE
  MORPA_PICTURES_TOOL="$<TARGET_FILE:morpa-pictures>")
add_dependencies(platform_tests morpa-pictures)
if(MORPA_SANITIZE)
  target_compile_definitions(platform_tests PRIVATE MORPA_SANITIZED=1)
endif()
