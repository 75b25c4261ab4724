// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// What keeps the file at `relative` from being read as the game's, or "" (ENOENT: "missing").
std::string FileProblem(const std::string& folder, const std::string& relative) {
  std::string path = Join(folder, relative);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "missing" : "cannot be looked at";
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (access(path.c_str(), R_OK) != 0) return "cannot be read";
  return "";
}

}  // namespace

std::string WhyNotData(const std::string& folder, const std::vector<std::string>& required) {
  // "file/" names no file at all, so the trailing '/' would hide what the name really is.
  std::string name = folder;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  if (!Exists(name)) return "no such folder";
  if (!IsDirectory(name)) return "not a folder";
  std::string marker = FileProblem(folder, DataMarker());
  if (!marker.empty())
    return std::string(DataMarker()) + (marker == "missing" ? " is missing" : " " + marker);
  std::vector<std::string> missing, reasons;
  for (const std::string& file : required) {
    std::string problem = FileProblem(folder, file);
    if (problem == "missing")
      missing.push_back(file);
    else if (!problem.empty())
      reasons.push_back(file + " " + problem);
  }
  if (!missing.empty()) {
    // The first few by name: a folder without any of them is told as plainly as one without one.
    constexpr size_t kNamed = 3;
    std::string text;
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i)
      text += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    if (missing.size() > kNamed)
      text += " and " + std::to_string(missing.size() - kNamed) + " other files";
    text += missing.size() == 1 ? " is missing" : " are missing";
    reasons.insert(reasons.begin(), text);
  }
  std::string why;
  for (const std::string& reason : reasons) why += (why.empty() ? "" : "; ") + reason;
  return why;
}

DataSearch FindData(const DataPlaces& places, const std::vector<std::string>& required) {
  DataSearch search;
  std::vector<std::string> seen;
  auto tryPlace = [&](const std::string& place, DataSource source) {
    if (place.empty() || search.Found()) return;
    std::string folder = Normalised(place);
    for (const std::string& other : seen) {
      if (other == folder) return;
    }
    seen.push_back(folder);
    std::string why = WhyNotData(folder, required);
    if (why.empty()) {
      search.folder = folder;
      search.source = source;
    } else {
      search.tried.push_back(folder + " (" + why + ")");
    }
  };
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
  std::string text = "The game's data is missing or incomplete.";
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
