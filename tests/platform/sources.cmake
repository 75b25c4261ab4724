morpa_test(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineTest.cpp
)
