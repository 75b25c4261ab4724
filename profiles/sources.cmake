list(APPEND MORPA_GAME_SOURCES
  profiles/SaveFile.cpp
  profiles/SaveXml.cpp
  profiles/XmlLimits.cpp
  profiles/SavedBoard.cpp
  profiles/UserOptions.cpp
  profiles/PlanetRecord.cpp
  profiles/SavedPuzzleRecord.cpp
  profiles/UserProfile.cpp
  profiles/UserStore.cpp
)
