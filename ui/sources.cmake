list(APPEND MORPA_GAME_SOURCES
  ui/ProgressBar.cpp
  ui/MainMenuScreen.cpp
)
