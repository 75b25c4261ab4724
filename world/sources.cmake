list(APPEND MORPA_GAME_SOURCES
  world/PlanetCatalogue.cpp
)
