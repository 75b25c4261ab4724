// SPDX-License-Identifier: GPL-3.0-or-later
// Save.xml on disk: where it lives, the document a first run starts with, reading it without ever
// trusting its bytes, and writing it so that a crash or a full disk at any moment leaves either the
// old or the new file, never a broken one. No engine calls here: callers log what is returned.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/SystemCalls.h"

class TiXmlDocument;

namespace savefile {

// The three lines a first run writes.
extern const char kDefaultDocument[];
// The first line of every file the game writes, whatever declaration the file was read with.
extern const char kDeclaration[];
constexpr const char* kRootName = "Users";
constexpr const char* kFileName = "Save.xml";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kCorruptSuffix = ".corrupt-";

// saveDir when it is set (--save-dir), else $XDG_DATA_HOME/Morpa.
std::string Folder(const std::string& saveDir);

enum class ReadStatus {
  Ok,
  Missing,     // no directory entry at all
  NotAFile,    // a directory, a device, a link to nothing
  Unreadable,  // it is there, but looking at it, opening it or reading it failed (I/O error,
               // no permission, no memory, no descriptors): not a bad file, one to try again
  Empty,
  NotUtf8,
  Malformed,  // the XML parser refused it, it nests too deep, or its first element is not Users
  NoRoot,     // parsed, but holds no element
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  bool bom = false;    // the bytes began with a UTF-8 byte-order mark
  std::string detail;  // why it was refused, for the log
  std::string bytes;   // what was read (empty unless it was read)
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the file's bytes and parses them into doc (cleared first). Never hands the path to the
// XML library: its file loader aborts on a directory.
ReadResult Read(const std::string& path, TiXmlDocument& doc);
// The same checks on bytes already in memory.
ReadResult Parse(const std::string& bytes, TiXmlDocument& doc);

// True for well-formed UTF-8 without NUL bytes, overlong forms or surrogates.
bool IsValidUtf8(const std::string& bytes);

// The whole document as the library prints it, under the game's own declaration (after a
// byte-order mark when bom is set).
std::string Print(const TiXmlDocument& doc, bool bom);

struct WriteOptions {
  bool keepBackup = true;  // the file being replaced becomes path + ".bak"
  bool sync = true;        // fsync the file and the folder (off only for benchmarks and tests)
};

// Writes bytes to path + ".tmp" (made afresh: whatever entry stood there is removed, never
// followed), flushes and syncs it, keeps the current file as path + ".bak",
// renames the temporary over path and syncs the folder. False, with the reason in *error, when any
// step fails; the file at path is then as it was (except when only the last folder sync failed:
// the new file is in place but may not survive a power cut).
bool WriteAtomically(const std::string& path, const std::string& bytes, const WriteOptions& options,
                     std::string* error);

// Removes the temporaries a save killed midway leaves beside path (path + ".tmp" and the
// backup's path + ".bak.tmp"); whatever entry stands there, a link is removed, not followed. A
// line each for the log: what was removed, and what could not be.
std::vector<std::string> RemoveTemporaries(const std::string& path);

// Renames path to the first free path + ".corrupt-N" (N from 1). False when nothing could be moved.
bool MoveAside(const std::string& path, std::string* newPath, std::string* error);

// True when a directory entry exists at path (a dangling link counts).
bool EntryExists(const std::string& path);
// path with its links resolved when it is a link to a regular file; otherwise path itself.
std::string ResolveLink(const std::string& path);

// The system calls the reader and the writer go through (platform/SystemCalls.h).
using files::Calls;
using files::ResetCalls;
using files::SystemCalls;

}  // namespace savefile
