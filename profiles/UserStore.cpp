#include "profiles/UserStore.h"

#include "platform/Files.h"
#include "platform/hge.h"
#include "profiles/SaveFile.h"
#include "profiles/SaveXml.h"

namespace {
const char* const kDefaultUser = "DefaultUser";
const char* const kMaxLevel = "MaxLevel";
const char* const kName = "Name";
const char* const kBoxCaption = "Авторизация";
const char* const kBoxText = "Не загружается файл с пользователями!";
}  // namespace

UserStore::UserStore() : hge(hgeCreate(HGE_VERSION)) {}

UserStore::~UserStore() {
  hge->Release();
}

void UserStore::Log(const std::string& line) {
  hge->System_Log("%s", line.c_str());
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

  if (read.status == savefile::ReadStatus::Missing) {
    // No Save.xml but a backup: the file was lost after a good save; the backup is the progress.
    if (savefile::EntryExists(backup)) {
      Log("Save.xml is missing; trying " + backup);
      if (RestoreFromBackup(file)) return true;
    }
    if (StartNewDocument(file)) return true;
    hge->System_MessageBox(kBoxText, kBoxCaption, false);
    return false;
  }

  hge->System_MessageBox(kBoxText, kBoxCaption, false);
  Log("Save.xml cannot be used: " + read.detail);
  std::string aside, error;
  if (!savefile::MoveAside(file, &aside, &error)) {
    document.Clear();
    Log("The unreadable save is left as it is (" + error +
        "); nothing will be saved during this run");
    return false;
  }
  Log("The unreadable save is kept as " + aside);
  if (savefile::EntryExists(backup) && RestoreFromBackup(file)) return false;
  StartNewDocument(file);
  return false;
}

bool UserStore::RestoreFromBackup(const std::string& file) {
  std::string backup = file + savefile::kBackupSuffix;
  savefile::ReadResult read = savefile::Read(backup, document);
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
  if (savexml::ChildCount(root) >= 1) SelectUser(DefaultUser());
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
