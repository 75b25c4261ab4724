/*
 * Finds the game's data by testing candidate folders for one marker file. The candidates are
 * gathered from the command line, the environment, the executable's location and build-time
 * settings, then tried in order until one passes. Each folder that fails is kept with its reason,
 * and the message for the player is built from that list.
 */
#include "platform/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"

namespace files {

namespace {

// Absolute and without "." or "..", so that two spellings of one folder compare equal and the
// folder stays right if the game ever changes its working folder.
std::string Normalised(const std::string& folder) {
  // Works on the text alone, so the folder need not exist and symbolic links are not resolved.
  // With "/opt" as the working folder, "./a/../b" becomes "/opt/b/". If the working folder can't
  // be read, the path stays relative.
  std::filesystem::path path(folder);
  if (path.is_relative()) {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec) path = here / path;
  }
  std::string text = path.lexically_normal().string();
  // The closing '/' makes "/opt/b" and "/opt/b/" the same string for the duplicate check in
  // FindData.
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

const char* DataMarker() {
  return "res/xml_data/planets.xml";
}

std::string WhyNotData(const std::string& folder) {
  // "file/" names no file at all, so the trailing '/' would hide what the name really is.
  std::string name = folder;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  // The tests go from the folder inwards, so the reason names the first thing that is wrong. The
  // loop above stops at one character to keep "/" itself.
  if (!Exists(name)) return "no such folder";
  if (!IsDirectory(name)) return "not a folder";
  std::string marker = Join(folder, DataMarker());
  if (!IsFile(marker)) return std::string(DataMarker()) + " is missing";
  // A file can exist and still be closed to this process, which the test before does not show.
  if (access(marker.c_str(), R_OK) != 0) return std::string(DataMarker()) + " cannot be read";
  return "";
}

DataSearch FindData(const DataPlaces& places) {
  DataSearch search;
  std::vector<std::string> seen;
  // Does nothing for an empty place or once a folder is found, so the calls below need no checks
  // of their own. A folder reached by two routes is tested and listed once.
  auto tryPlace = [&](const std::string& place, DataSource source) {
    if (place.empty() || search.Found()) return;
    std::string folder = Normalised(place);
    for (const std::string& other : seen) {
      if (other == folder) return;
    }
    seen.push_back(folder);
    std::string why = WhyNotData(folder);
    if (why.empty()) {
      search.folder = folder;
      search.source = source;
    } else {
      search.tried.push_back(folder + " (" + why + ")");
    }
  };
  // A named folder ends the search whether or not it passes, and the command line hides the
  // environment.
  if (!places.commandLine.empty()) {
    tryPlace(places.commandLine, DataSource::CommandLine);
    return search;
  }
  if (!places.environment.empty()) {
    tryPlace(places.environment, DataSource::Environment);
    return search;
  }
  tryPlace(places.executable, DataSource::ExecutableFolder);
  for (const std::string& place : places.installed) tryPlace(place, DataSource::Installed);
  return search;
}

std::string DataSearch::Problem() const {
  std::string text = std::string("The game's data (") + DataMarker() + ") was not found.";
  text += tried.size() == 1 ? " Folder tried:" : " Folders tried:";
  for (const std::string& place : tried) text += "\n  " + place;
  text += "\nReinstall the game, or name its data folder with --data DIR or MORPA_DATA.";
  return text;
}

DataPlaces DefaultDataPlaces(const std::string& commandLine) {
  DataPlaces places;
  places.commandLine = commandLine;
  // getenv gives null for an unset variable, which a std::string must not be assigned from. A
  // variable set to nothing leaves the place empty, the same as unset.
  const char* environment = std::getenv("MORPA_DATA");
  if (environment) places.environment = environment;
  places.executable = ExecutableFolder();
#ifdef MORPA_INSTALL_DATA_FROM_EXE
  // A relocated installation (another prefix, a staging folder) keeps this relation.
  places.installed.push_back(Join(places.executable, MORPA_INSTALL_DATA_FROM_EXE));
#endif
#ifdef MORPA_INSTALL_DATA_DIR
  places.installed.push_back(MORPA_INSTALL_DATA_DIR);
#endif
  return places;
}

}  // namespace files
