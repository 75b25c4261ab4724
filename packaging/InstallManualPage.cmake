# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the install: the manual page names the data folder under the prefix the install uses
# (cmake --install --prefix may differ from the prefix the build was configured with), and is
# installed compressed, as Debian keeps manual pages.
cmake_path(ABSOLUTE_PATH morpa_data_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE MORPA_DATA_PATH)
cmake_path(GET morpa_manual PARENT_PATH folder)
set(page "${folder}/install/morpa.6")
configure_file("${morpa_manual}" "${page}" @ONLY)
# -n leaves the time out, so the bytes only change with the text.
execute_process(COMMAND "${morpa_gzip}" -9nf "${page}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot compress ${page}")
endif()
file(INSTALL "${page}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${morpa_mandir}/man6")
