# The random-play soak: a short session over the real game that must reach every screen, and
# stand-ins for a broken game that it must catch. CI's long session is in .ci/run.
set(MORPA_SCREENS
    CreateUserScreen,CreditsScreen,HelpScreen,MessageBoxScreen,OptionsScreen,PlanetChangeScreen,PlanetScreen,ProfileScreen)
add_test(NAME MonkeySession
  COMMAND monkey --morpa $<TARGET_FILE:morpa> --data ${MORPA_GAME_DIR}
          --work ${CMAKE_CURRENT_BINARY_DIR}/monkey-session --seed 7 --hours 0.5 --chunk-minutes 15
          --stuck-pictures 4 --require-screens ${MORPA_SCREENS})
add_test(NAME MonkeyFindsFaults
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/monkey-finds.sh $<TARGET_FILE:monkey>)
