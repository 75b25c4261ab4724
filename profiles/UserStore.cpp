// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/UserStore.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/hge.h"
#include "profiles/SaveFile.h"
#include "profiles/SaveXml.h"

namespace {
const char* const kDefaultUser = "DefaultUser";
const char* const kMaxLevel = "MaxLevel";
const char* const kName = "Name";
const char* const kBoxCaption = "Авторизация";
const char* const kBoxText = "Не загружается файл с пользователями!";
const char* const kRestoredBoxText =
    "Файл с пользователями был повреждён. Игроки восстановлены из резервной копии.";

// Each byte that does not start a well-formed UTF-8 sequence (and each NUL, which would end the
// text early) becomes U+FFFD; everything else is kept as it was.
std::string ReplaceBadUtf8(const std::string& bytes) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t length = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    std::string sequence = length > 0 ? bytes.substr(i, length) : std::string();
    if (c != 0 && sequence.size() == length && length > 0 && savefile::IsValidUtf8(sequence)) {
      out += sequence;
      i += length;
    } else {
      out += kReplacement;
      i += 1;
    }
  }
  return out;
}

// A copy of bytes at the first free path + ".corrupt-N"; the original file is left in place.
bool CopyAside(const std::string& path, const std::string& bytes, bool sync, std::string* copy,
               std::string* error) {
  for (int n = 1; n < 100000; ++n) {
    std::string target = path + savefile::kCorruptSuffix + std::to_string(n);
    if (savefile::EntryExists(target)) continue;
    if (!savefile::WriteAtomically(target, bytes, {false, sync}, error)) return false;
    *copy = target;
    return true;
  }
  *error = "no free name for a copy of " + path;
  return false;
}
}  // namespace

UserStore::UserStore() = default;

UserStore::~UserStore() = default;

void UserStore::Log(const std::string& line) {
  LogLine(line);
}

bool UserStore::Open() {
  return Open(savefile::Folder(hge->System_GetLaunchOptions().saveDir));
}

bool UserStore::Open(const std::string& folder) {
  profile.Unbind();
  root = nullptr;
  document.Clear();
  path.clear();
  bom = false;
  restoredFromBackup = false;
  readProblem.clear();
  if (!files::MakeDirectories(folder)) Log("Save folder " + folder + " cannot be created");
  std::string file = files::Join(folder, savefile::kFileName);
  std::string backup = file + savefile::kBackupSuffix;

  savefile::ReadResult read = savefile::Read(file, document);
  if (read.ok()) {
    path = savefile::ResolveLink(file);
    bom = read.bom;
    Adopt();
    return true;
  }

  if (read.status == savefile::ReadStatus::Unreadable) {
    RefuseUnreadable(read.detail);
    return false;
  }

  if (read.status == savefile::ReadStatus::Missing) {
    // No Save.xml but a backup: the file was lost after a good save; the backup is the progress.
    if (savefile::EntryExists(backup)) {
      Log("Save.xml is missing; trying " + backup);
      if (RestoreFromBackup(file)) return true;
      if (CannotRead()) return false;
    }
    if (StartNewDocument(file)) return true;
    hge->System_MessageBox(kBoxText, kBoxCaption, false);
    return false;
  }

  if (read.status == savefile::ReadStatus::NotUtf8 && ReadWithBadBytesReplaced(file, read.bytes))
    return true;

  Log("Save.xml cannot be used: " + read.detail);
  std::string aside, error;
  if (!savefile::MoveAside(file, &aside, &error)) {
    hge->System_MessageBox(kBoxText, kBoxCaption, false);
    document.Clear();
    Log("The unreadable save is left as it is (" + error +
        "); nothing will be saved during this run");
    return false;
  }
  Log("The unreadable save is kept as " + aside);
  bool restored = savefile::EntryExists(backup) && RestoreFromBackup(file);
  if (CannotRead()) return false;
  if (restored) {
    // The players are all there, only the latest changes may be missing: say so, rather than
    // that they could not be loaded.
    restoredFromBackup = true;
    hge->System_MessageBox(kRestoredBoxText, kBoxCaption, false);
    return false;
  }
  hge->System_MessageBox(kBoxText, kBoxCaption, false);
  StartNewDocument(file);
  return false;
}

bool UserStore::ReadWithBadBytesReplaced(const std::string& file, const std::string& bytes) {
  savefile::ReadResult repaired = savefile::Parse(ReplaceBadUtf8(bytes), document);
  if (!repaired.ok()) return false;
  // The players are read; the file as it was is kept beside, so that no byte of it is lost when
  // the next save writes the text back as UTF-8.
  std::string copy, error;
  if (CopyAside(file, bytes, syncToDisk, &copy, &error))
    Log("Save.xml holds bytes that are not UTF-8; they are read as U+FFFD and the file as it was "
        "is kept as " +
        copy);
  else
    Log("Save.xml holds bytes that are not UTF-8; they are read as U+FFFD, but no copy of the "
        "file could be kept (" +
        error + ")");
  path = savefile::ResolveLink(file);
  bom = repaired.bom;
  Adopt();
  return true;
}

void UserStore::RefuseUnreadable(const std::string& detail) {
  document.Clear();
  root = nullptr;
  path.clear();
  readProblem = detail;
  Log("The saves cannot be read (" + detail +
      "); the file is left as it is and nothing will be written");
  std::string text = "The saved players cannot be read: " + detail +
                     ". The file is left as it is. The game closes now so that nothing is "
                     "written over it; start it again once the file can be read.";
  hge->System_MessageBox(text.c_str(), "Morpa", true);
}

bool UserStore::RestoreFromBackup(const std::string& file) {
  std::string backup = file + savefile::kBackupSuffix;
  savefile::ReadResult read = savefile::Read(backup, document);
  if (read.status == savefile::ReadStatus::Unreadable) {
    // The backup may hold every player; a new document would replace it at the first save.
    RefuseUnreadable(read.detail);
    return false;
  }
  if (!read.ok()) {
    Log("The backup cannot be used either: " + read.detail);
    std::string aside, error;
    if (savefile::MoveAside(backup, &aside, &error))
      Log("The unreadable backup is kept as " + aside);
    else
      Log("The unreadable backup is left as it is: " + error);
    return false;
  }
  path = file;
  bom = read.bom;
  std::string error;
  if (savefile::WriteAtomically(path, read.bytes, {false, syncToDisk}, &error))
    Log("Save.xml restored from " + backup);
  else
    Log("Save.xml could not be restored from the backup (" + error +
        "); the backup's players are used and the next save tries again");
  Adopt();
  return true;
}

bool UserStore::StartNewDocument(const std::string& file) {
  savefile::Parse(savefile::kDefaultDocument, document);
  path = file;
  bom = false;
  std::string error;
  bool written =
      savefile::WriteAtomically(path, savefile::kDefaultDocument, {false, syncToDisk}, &error);
  if (written)
    Log("A new Save.xml was started in " + file);
  else
    Log("A new Save.xml cannot be written (" + error + "); the next save tries again");
  Adopt();
  return written;
}

void UserStore::Adopt() {
  root = document.RootElement();
  // The store writes from now on; what an unfinished save left is of no use to it.
  for (const std::string& line : savefile::RemoveTemporaries(path)) Log(line);
  if (savexml::ChildCount(root) < 1 || SelectUser(DefaultUser())) return;
  // Players exist but the default names none of them: play as the first rather than as nobody
  // while the menus offer everything a player has. The new default reaches the disk at the next
  // save point.
  int named = DefaultUser();
  SelectUser(1);
  SetDefaultUser(1);
  Log("DefaultUser " + std::to_string(named) + " names no player; the first player, " +
      profile.Name() + ", is chosen");
}

bool UserStore::Save() {
  if (!root) {
    Log("Save skipped: there is no save document to write");
    return false;
  }
  std::string error;
  if (!savefile::WriteAtomically(path, savefile::Print(document, bom), {true, syncToDisk},
                                 &error)) {
    Log("Save failed, the previous Save.xml is kept and the next save tries again: " + error);
    // Once a run: the player goes on playing, but must know that what they do is not kept
    // until the folder can be written again.
    if (!toldSaveFailure) {
      toldSaveFailure = true;
      std::string folder = path.substr(0, path.find_last_of('/') + 1);
      std::string text = "Your progress cannot be saved in " + folder + " (" + error +
                         "). You can keep playing; the game tries again each time it saves.";
      hge->System_MessageBox(text.c_str(), "Morpa", false);
    }
    return false;
  }
  return true;
}

int UserStore::UserCount() const {
  return savexml::ChildCount(root);
}
int UserStore::DefaultUser() const {
  return savexml::GetInt(root, kDefaultUser);
}
void UserStore::SetDefaultUser(int n) {
  savexml::SetInt(root, kDefaultUser, n);
}
int UserStore::MaxLevel() const {
  return savexml::GetInt(root, kMaxLevel);
}

bool UserStore::SelectUser(int n) {
  TiXmlElement* user = savexml::Child(root, n);
  if (!user) return false;
  return profile.Bind(user);
}

bool UserStore::AddUser(const std::string& name, int score) {
  TiXmlElement* user = savexml::Append(root, "User");
  if (!user) {
    Log("A user cannot be added: there is no save document");
    return false;
  }
  profile.Bind(user);
  profile.SetName(name);
  profile.SetScore(score);
  profile.SetLevelMaxPass(0);
  profile.SetSaveFlag(0);
  SetDefaultUser(UserCount());
  return true;
}

bool UserStore::RemoveUser(int n) {
  TiXmlElement* user = savexml::Child(root, n);
  if (!user) return false;
  if (profile.Element() == user) profile.Unbind();
  root->RemoveChild(user);
  return true;
}

std::string UserStore::UserName(int n) const {
  return savexml::GetString(savexml::Child(root, n), kName);
}

std::vector<std::string> UserStore::UserNames() const {
  std::vector<std::string> names;
  for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e;
       e = e->NextSiblingElement())
    names.push_back(savexml::GetString(e, kName));
  return names;
}

int UserStore::CurrentUser() const {
  if (!profile.Element() || !root) return 0;
  int n = 1;
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement(), ++n)
    if (e == profile.Element()) return n;
  return 0;
}
