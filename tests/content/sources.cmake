morpa_test(content_tests ${CMAKE_CURRENT_LIST_DIR}/ContentCheckTest.cpp
  ${CMAKE_SOURCE_DIR}/tools/test-support/TextReport.cpp)
list(JOIN MORPA_LANGUAGES "," content_languages)
target_compile_definitions(content_tests PRIVATE MORPA_INVENTORY="${CMAKE_CURRENT_LIST_DIR}/inventory.txt"
  MORPA_TEXT_REPORT_DIR="${MORPA_TEXT_REPORT_DIR}" MORPA_LANG_DIR="${MORPA_LANG_DIR}"
  MORPA_LANGUAGES="${content_languages}")
target_link_libraries(content_tests PRIVATE PkgConfig::VORBISFILE)
