# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the install: links in the game's fonts folder to the fonts of the Debian packages
# fonts-comfortaa and fonts-quicksand, whose licences travel with them. Relative when the
# installation shares /usr with them, as Debian wants; absolute for any other prefix.
set(fonts comfortaa/Comfortaa-Bold.ttf comfortaa/Comfortaa-Regular.ttf
          quicksand/Quicksand-Bold.ttf quicksand/Quicksand-Medium.ttf)
cmake_path(ABSOLUTE_PATH morpa_data_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE data)
set(folder "$ENV{DESTDIR}${data}/fonts")
file(MAKE_DIRECTORY "${folder}")
foreach(font IN LISTS fonts)
  set(target /usr/share/fonts/truetype/${font})
  if(NOT EXISTS "${target}")
    message(WARNING "${target} is missing: install the package fonts-comfortaa or fonts-quicksand")
  endif()
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "${data}/fonts" "${target}")
  endif()
  cmake_path(GET font FILENAME name)
  message(STATUS "Installing: ${folder}/${name} -> ${target}")
  file(CREATE_LINK "${target}" "${folder}/${name}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${data}/fonts/${name}")
endforeach()
