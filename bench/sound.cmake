# SPDX-License-Identifier: GPL-3.0-or-later
# Generates its Ogg Vorbis files when the game folder has none yet.
pkg_check_modules(BENCH_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
morpa_bench(sound_bench ${CMAKE_CURRENT_LIST_DIR}/SoundBench.cpp
  ${CMAKE_SOURCE_DIR}/tests/sound/OggFixture.cpp)
target_link_libraries(sound_bench PRIVATE PkgConfig::BENCH_VORBISENC)
