# SPDX-License-Identifier: GPL-3.0-or-later
# The tests encode their own small Ogg Vorbis files.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
morpa_test(sound_tests
  ${CMAKE_CURRENT_LIST_DIR}/SoundManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggFixture.cpp
)
target_link_libraries(sound_tests PRIVATE PkgConfig::VORBISENC)
