// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's data is: the folder the player names, else the one beside the executable (the
// build folder, a portable copy), else the one the installation put it in.
#pragma once

#include <string>
#include <vector>

namespace files {

enum class DataSource { CommandLine, Environment, ExecutableFolder, Installed, None };

// The places to look, in the order they are tried. An empty string is not a place.
struct DataPlaces {
  std::string commandLine;             // --data
  std::string environment;             // MORPA_DATA
  std::string executable;              // the executable's own folder
  std::vector<std::string> installed;  // beside the executable as installed, then the prefix's
};

struct DataSearch {
  std::string folder;  // absolute, with a trailing '/'; empty when no place holds the data
  DataSource source = DataSource::None;
  std::vector<std::string> tried;  // each place looked at, with why it was passed over
  bool Found() const { return !folder.empty(); }
  // The one message for the player when nothing was found: what is missing, where it was looked
  // for, and how to point the game at its data.
  std::string Problem() const;
};

// The file without which the game cannot start at all, relative to the data folder. Besides it
// a folder must hold the files the caller names as required (the resource scripts the game
// loads); every other missing file is reported by the game as it loads it and the game goes on.
const char* DataMarker();

// Why `folder` does not hold the game data (the marker and every required file, regular files
// the game can read), or "" when it does.
std::string WhyNotData(const std::string& folder, const std::vector<std::string>& required = {});

// A folder the player names is the only one tried: silently playing other data than the one asked
// for would hide the mistake. Without one, the executable's folder and then the installed ones
// are tried.
// `required`: the files besides the marker that a folder must hold (see WhyNotData).
DataSearch FindData(const DataPlaces& places, const std::vector<std::string>& required = {});

// The places of this process: `commandLine`, $MORPA_DATA, the executable's folder and the folders
// the installation uses (MORPA_INSTALL_DATA_FROM_EXE and MORPA_INSTALL_DATA_DIR at build time).
DataPlaces DefaultDataPlaces(const std::string& commandLine);

}  // namespace files
