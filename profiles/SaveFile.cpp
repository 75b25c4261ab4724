// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/XmlLimits.h"

namespace savefile {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
const char kDefaultDocument[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<Users DefaultUser=\"0\" MaxCreatures=\"10\" MaxObjects=\"50\" MaxLevel=\"85\">\n"
    "</Users>\n";

namespace {

// The library prints a declaration back as it read it, even one it read from broken text (an
// unquoted "encoding=utf-8&#" comes out as encoding="utf-8&#", which it then refuses to read), so
// the file's declarations are left out and the game's own is written instead.
class DeclarationlessPrinter : public TiXmlPrinter {
 public:
  using TiXmlPrinter::Visit;
  // True lets the walk go on to the nodes after the declaration; false would end the printing
  // there.
  bool Visit(const TiXmlDeclaration&) override { return true; }
};

std::string Reason(const char* what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

// The folder SyncFolder has to open: "a/Save.xml" gives "a", "/Save.xml" gives "/", and a bare
// "Save.xml" gives ".".
std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes the whole buffer, going on after short writes; a write of nothing counts as a full disk.
bool WriteAll(int fd, const std::string& bytes, int* error) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = Calls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    if (n == 0) {
      *error = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new file holding bytes, on disk when sync is set. On failure nothing is left at path.
// Whatever stands at path is removed first and the file is made afresh: an entry left there (a
// link planted out of the folder, one to nothing) is never opened, so no file outside the save
// folder can be written through it. A name taken again between the two steps fails the save.
bool WriteNewFile(const std::string& path, const std::string& bytes, bool sync,
                  std::string* error) {
  if (Calls().unlink(path.c_str()) != 0 && errno != ENOENT) {
    *error = Reason("cannot remove", path, errno);
    return false;
  }
  int fd = Calls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = Reason("cannot create", path, errno);
    return false;
  }
  int failure = 0;
  const char* step = nullptr;
  if (!WriteAll(fd, bytes, &failure)) {
    step = "cannot write";
  } else if (sync && Calls().fsync(fd) != 0) {
    failure = errno;
    step = "cannot sync";
  }
  // close() reports late write errors on some file systems, so it is checked like the rest.
  if (Calls().close(fd) != 0 && !step) {
    failure = errno;
    step = "cannot close";
  }
  if (step) {
    Calls().unlink(path.c_str());
    *error = Reason(step, path, failure);
    return false;
  }
  return true;
}

// Makes backup hold what path holds now: a hard link when the file system has them, else a copy.
bool RefreshBackup(const std::string& path, const std::string& backup, bool sync,
                   std::string* error) {
  std::string pending = backup + kTemporarySuffix;
  if (Calls().unlink(pending.c_str()) != 0 && errno != ENOENT) {
    *error = Reason("cannot remove", pending, errno);
    return false;
  }
  if (Calls().link(path.c_str(), pending.c_str()) != 0) {
    int linkError = errno;
    std::optional<std::string> old = files::ReadAll(path);
    if (!old) {
      *error = Reason("cannot link or read", path, linkError);
      return false;
    }
    if (!WriteNewFile(pending, *old, sync, error)) return false;
  }
  if (Calls().rename(pending.c_str(), backup.c_str()) != 0) {
    *error = Reason("cannot rename to", backup, errno);
    Calls().unlink(pending.c_str());
    return false;
  }
  // When the backup already was this very file (an earlier save failed after this step), the
  // rename does nothing and leaves the pending link behind.
  Calls().unlink(pending.c_str());
  return true;
}

bool SyncFolder(const std::string& folder, std::string* error) {
  int fd = Calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    *error = Reason("cannot open folder", folder, errno);
    return false;
  }
  bool ok = Calls().fsync(fd) == 0;
  int failure = errno;
  Calls().close(fd);
  if (!ok) *error = Reason("cannot sync folder", folder, failure);
  return ok;
}

// A signal arriving while the file is opened or read is no reason to give up on it.
bool ReadBytes(const std::string& path, std::string* bytes, int* error) {
  int fd;
  do {
    fd = Calls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = Calls().read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      Calls().close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  Calls().close(fd);
  return true;
}

}  // namespace

std::string Folder(const std::string& saveDir) {
  if (!saveDir.empty()) return saveDir;
  return files::Join(files::DataHome(), "Morpa");
}

bool EntryExists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link to nothing still counts as an entry.
  return lstat(path.c_str(), &st) == 0;
}

std::string ResolveLink(const std::string& path) {
  struct stat st;
  // Renaming over a link would replace the link itself; writing to the resolved target keeps it.
  // Anything but a link to a regular file comes back unchanged.
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return path;
  if (stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) return path;
  return resolved;
}

bool IsValidUtf8(const std::string& bytes) {
  return xmllimits::IsValidUtf8(bytes);
}

// The first check that fails sets the status and leaves doc empty. The result keeps the bytes as
// given, byte order mark included, whatever the outcome.
ReadResult Parse(const std::string& bytes, TiXmlDocument& doc) {
  ReadResult result;
  doc.Clear();
  doc.ClearError();
  result.bytes = bytes;
  result.bom = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  // The body without the mark serves the blank and UTF-8 checks, so a file holding only a mark
  // counts as Empty; the parser below gets the full bytes.
  std::string body = result.bom ? bytes.substr(3) : bytes;
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
    result.status = ReadStatus::Empty;
    result.detail = bytes.empty() ? "the file is empty" : "the file holds only blanks";
    return result;
  }
  if (!IsValidUtf8(body)) {
    result.status = ReadStatus::NotUtf8;
    result.detail = "the file is not UTF-8 text";
    return result;
  }
  if (!xmllimits::Parse(bytes, doc, &result.detail)) {
    result.status = ReadStatus::Malformed;
    doc.Clear();
    return result;
  }
  if (!doc.RootElement()) {
    result.status = ReadStatus::NoRoot;
    result.detail = "the document holds no element";
    doc.Clear();
    return result;
  }
  // A damaged declaration can swallow the start of <Users>, which leaves the first <User> as the
  // root: read as it stands, the file would hold no players, and the next save would cut it up.
  if (doc.RootElement()->ValueStr() != kRootName) {
    // The detail quotes the root's name, so it must be built before Clear deletes that element.
    result.status = ReadStatus::Malformed;
    result.detail =
        "the first element is <" + doc.RootElement()->ValueStr() + ">, not <" + kRootName + ">";
    doc.Clear();
    return result;
  }
  result.status = ReadStatus::Ok;
  return result;
}

ReadResult Read(const std::string& path, TiXmlDocument& doc) {
  ReadResult result;
  doc.Clear();
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.detail = Reason("cannot look at", path, errno);
    return result;
  }
  bool link = S_ISLNK(st.st_mode);
  if (stat(path.c_str(), &st) != 0) {
    // Only a link that leads nowhere is not a file; one whose target cannot be looked at now
    // may still lead to the players.
    bool nowhere = link && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP);
    result.status = nowhere ? ReadStatus::NotAFile : ReadStatus::Unreadable;
    result.detail =
        nowhere ? path + " is a link to nothing" : Reason("cannot look at", path, errno);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = ReadStatus::NotAFile;
    result.detail = path + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file");
    return result;
  }
  std::string bytes;
  int error = 0;
  if (!ReadBytes(path, &bytes, &error)) {
    result.status = ReadStatus::Unreadable;
    result.detail = Reason("cannot read", path, error);
    return result;
  }
  result = Parse(bytes, doc);
  if (!result.ok()) result.detail = path + ": " + result.detail;
  return result;
}

std::string Print(const TiXmlDocument& doc, bool bom) {
  DeclarationlessPrinter printer;
  doc.Accept(&printer);
  return (bom ? "\xEF\xBB\xBF" : "") + std::string(kDeclaration) + "\n" + printer.Str();
}

bool WriteAtomically(const std::string& path, const std::string& bytes, const WriteOptions& options,
                     std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::string temporary = path + kTemporarySuffix;
  if (!WriteNewFile(temporary, bytes, options.sync, error)) return false;
  struct stat st;
  if (options.keepBackup && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (!RefreshBackup(path, path + kBackupSuffix, options.sync, error)) {
      Calls().unlink(temporary.c_str());
      return false;
    }
  }
  if (Calls().rename(temporary.c_str(), path.c_str()) != 0) {
    *error = Reason("cannot rename over", path, errno);
    Calls().unlink(temporary.c_str());
    return false;
  }
  if (options.sync && !SyncFolder(FolderOf(path), error)) return false;
  return true;
}

std::vector<std::string> RemoveTemporaries(const std::string& path) {
  std::vector<std::string> lines;
  for (const std::string& leftover :
       {path + kTemporarySuffix, path + kBackupSuffix + kTemporarySuffix}) {
    if (!EntryExists(leftover)) continue;
    if (Calls().unlink(leftover.c_str()) == 0)
      lines.push_back("A temporary file left by an unfinished save was removed: " + leftover);
    else
      lines.push_back(Reason(
          "A temporary file left by an unfinished save cannot be removed:", leftover, errno));
  }
  return lines;
}

bool MoveAside(const std::string& path, std::string* newPath, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  for (int n = 1; n < 100000; ++n) {
    std::string target = path + kCorruptSuffix + std::to_string(n);
    if (Calls().renameNoReplace(path.c_str(), target.c_str()) == 0) {
      if (newPath) *newPath = target;
      return true;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      *error = Reason("cannot move aside", path, errno);
      return false;
    }
    // A file system without no-replace renames: look first, then rename.
    if (EntryExists(target)) continue;
    if (Calls().rename(path.c_str(), target.c_str()) == 0) {
      if (newPath) *newPath = target;
      return true;
    }
    *error = Reason("cannot move aside", path, errno);
    return false;
  }
  *error = "no free name to move " + path + " aside";
  return false;
}

}  // namespace savefile
