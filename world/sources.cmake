list(APPEND MORPA_GAME_SOURCES
  world/PlanetCatalogue.cpp
  world/LookCode.cpp
  world/LookCatalogue.cpp
  world/InhabitantGeometry.cpp
  world/Inhabitant.cpp
  world/PlanetObject.cpp
  world/Creature.cpp
  world/Population.cpp
  world/CloudLayer.cpp
  world/SavedPopulation.cpp
)
