# SPDX-License-Identifier: GPL-3.0-or-later
# One library per layer of a folder, each naming the layers it stands on. The layer check (a
# test) reads what is declared here and fails when a file includes a header of a layer that is
# not below its own.
set_property(GLOBAL PROPERTY MORPA_LAYERS "")

# morpa_layer(<name> SOURCES <files...> [DEPENDS <layers...>] [PRIVATE <libraries...>]
#             [PUBLIC <libraries...>])
function(morpa_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPENDS;PRIVATE;PUBLIC" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  set(files)
  foreach(source ${L_SOURCES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    list(APPEND files ${rel})
  endforeach()
  list(JOIN files "," file_list)
  list(JOIN L_DEPENDS "," dep_list)
  set_property(GLOBAL APPEND PROPERTY MORPA_LAYERS "${name}:${dep_list}:${file_list}")
endfunction()

# Writes the table the layer check reads: one line per layer, "name:deps:files".
function(morpa_write_layers path)
  get_property(layers GLOBAL PROPERTY MORPA_LAYERS)
  list(JOIN layers "\n" text)
  file(WRITE ${path} "${text}\n")
endfunction()

# Every file of every layer declared so far, relative to the source folder, into <var>.
function(morpa_layer_files var)
  get_property(layers GLOBAL PROPERTY MORPA_LAYERS)
  set(all)
  foreach(layer ${layers})
    string(REGEX REPLACE "^[^:]*:[^:]*:" "" files "${layer}")
    string(REPLACE "," ";" files "${files}")
    list(APPEND all ${files})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()
