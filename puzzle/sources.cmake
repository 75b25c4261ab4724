list(APPEND MORPA_GAME_SOURCES
  puzzle/AnimSpec.cpp
  puzzle/LevelCatalogue.cpp
  puzzle/PuzzleBoard.cpp
  puzzle/PuzzleGame.cpp
)
