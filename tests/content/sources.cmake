morpa_test(content_tests ${CMAKE_CURRENT_LIST_DIR}/ContentCheckTest.cpp)
target_compile_definitions(content_tests PRIVATE MORPA_INVENTORY="${CMAKE_CURRENT_LIST_DIR}/inventory.txt")
target_link_libraries(content_tests PRIVATE PkgConfig::VORBISFILE)
