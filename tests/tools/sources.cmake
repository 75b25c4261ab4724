# SPDX-License-Identifier: GPL-3.0-or-later
# The random-play soak: a short session over the real game that must reach every screen, and
# stand-ins for a broken game that it must catch. CI's long session is in .ci/run.
add_test(NAME MonkeySession
  COMMAND monkey --morpa $<TARGET_FILE:morpa> --data ${MORPA_GAME_DIR}
          --work ${CMAKE_CURRENT_BINARY_DIR}/monkey-session --seed 8 --hours 0.5 --chunk-minutes 15
          --stuck-pictures 4 --require-every-screen)
add_test(NAME MonkeyFindsFaults
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/monkey-finds.sh $<TARGET_FILE:monkey>)

# The layer check over a fixture whose lower layer reaches up once in each way an include can be
# written (quoted, angled, indented, spaced after the #): all four are faults, the upper layer's
# includes of the lower one and the commented-out line are not.
add_test(NAME LayerCheckCatchesEveryInclude
  COMMAND ${CMAKE_COMMAND} -DLAYERS=${CMAKE_CURRENT_LIST_DIR}/layer-fixture/layers.txt
          -DSOURCE=${CMAKE_CURRENT_LIST_DIR}/layer-fixture -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
set_tests_properties(LayerCheckCatchesEveryInclude PROPERTIES
  PASS_REGULAR_EXPRESSION "2 layers checked, 4 faults")
