list(APPEND MORPA_GAME_SOURCES
  puzzle/AnimSpec.cpp
  puzzle/BoardBonuses.cpp
  puzzle/BoardCells.cpp
  puzzle/BoardFalls.cpp
  puzzle/BoardFrame.cpp
  puzzle/BoardInput.cpp
  puzzle/BoardMatching.cpp
  puzzle/BoardPictures.cpp
  puzzle/BoardSetup.cpp
  puzzle/BoardSnapshot.cpp
  puzzle/LevelCatalogue.cpp
  puzzle/PuzzleGame.cpp
)
