list(APPEND MORPA_GAME_SOURCES
  app/Shell.cpp
  app/Screen.cpp
  app/Splash.cpp
  app/GameData.cpp
  app/Application.cpp
  app/GameMain.cpp
)
