# SPDX-License-Identifier: GPL-3.0-or-later
# The languages the game has: each code has its table lang/<code>.txt. English (en) is the
# default and comes first. A new language is its table and its code here (docs/languages.md).
set(MORPA_LANGUAGES en ru)
set(MORPA_LANG_DIR ${CMAKE_SOURCE_DIR}/lang)
set(MORPA_LANG_TABLES)
foreach(code IN LISTS MORPA_LANGUAGES)
  list(APPEND MORPA_LANG_TABLES ${MORPA_LANG_DIR}/${code}.txt)
endforeach()
# Where the drawing tools write the boxes of the texts they draw, for the content check.
set(MORPA_TEXT_REPORT_DIR ${CMAKE_BINARY_DIR}/text-report)
