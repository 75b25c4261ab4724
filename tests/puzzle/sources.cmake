# SPDX-License-Identifier: GPL-3.0-or-later
# The board's rules and the level reader: no engine and no game folder, so a change to a rule
# rebuilds and reruns these in seconds.
morpa_rules_test(puzzle_rules_tests
  ${CMAKE_CURRENT_LIST_DIR}/LevelCatalogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FallTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeysTest.cpp
)
target_link_libraries(puzzle_rules_tests PRIVATE puzzle-rules)

# The game object on a headless engine, and the level bot playing whole levels.
morpa_test(puzzle_tests
  ${CMAKE_CURRENT_LIST_DIR}/PuzzleGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedPuzzleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PuzzleHintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PuzzleFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PuzzleKeysFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tools/level-validator/LevelBot.cpp
)
target_compile_definitions(puzzle_tests PRIVATE
  PUZZLE_DATA="${CMAKE_CURRENT_LIST_DIR}/data"
  LEVEL_VALIDATOR="$<TARGET_FILE:level-validator>")
# The tests run the validator program.
add_dependencies(puzzle_tests level-validator)
