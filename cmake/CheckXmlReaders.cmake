# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Run with -DLAYERS=<build>/layers.txt -DSOURCE=<source folder>: no file of the game but
# platform/XmlLimits.cpp hands text to the XML library itself. Every reader goes through
# xmllimits::Parse, which lets only well-formed UTF-8 of a bounded depth reach the parser.
file(STRINGS ${LAYERS} lines)
set(found)
foreach(line ${lines})
  string(REPLACE ":" ";" parts "${line}")
  list(GET parts 2 files)
  string(REPLACE "," ";" files "${files}")
  foreach(f ${files})
    if(f STREQUAL "platform/XmlLimits.cpp")
      continue()
    endif()
    file(READ ${SOURCE}/${f} text)
    # A call of the library's own parse or file load on an object (doc.Parse, doc->LoadFile),
    # or its stream reading (stream >> doc).
    string(REGEX MATCHALL "[.>](Parse|LoadFile)[ \t]*\\(|>>[ \t]*[A-Za-z_]*[Dd]oc" calls "${text}")
    if(calls AND text MATCHES "tinyxml")
      list(APPEND found "${f}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " names)
  message(FATAL_ERROR "These files parse XML without xmllimits::Parse:\n  ${names}")
endif()
