// SPDX-License-Identifier: GPL-3.0-or-later
// The game's only way into Save.xml: owns the loaded document, knows the current player and hands
// out the views on that player. Only Save touches the disk.
#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

#include "platform/EngineRef.h"
#include "profiles/UserProfile.h"

class UserStore {
 public:
  UserStore();
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  // Reads Save.xml from the save folder (--save-dir, else $XDG_DATA_HOME/Morpa), writing the
  // default document first when there is none, and selects the default user.
  //
  // True when Save.xml was read or newly created (a missing Save.xml next to a readable
  // Save.xml.bak is restored from it). Bytes that are not UTF-8 are read as U+FFFD, with a copy
  // of the file as it was kept as Save.xml.corrupt-N. False, after a message box, when it could
  // not be read:
  // the unreadable file is renamed Save.xml.corrupt-N (never written over), and the store goes on
  // with Save.xml.bak when that reads, else with a new default document, so that the run can
  // still be saved. Also false when a first run cannot write the new file; the store then keeps
  // the default document in memory and every save tries again. When a bad file cannot be moved
  // aside the store stays without a document: it reads as empty and never writes.
  //
  // A file that is there but cannot be read now (an I/O error, no permission, no memory or no
  // descriptors left; a signal is retried) is not a bad file: it and its backup are left exactly
  // as they are, the player is told which file and why in a box, and Open returns false with
  // CannotRead() set and no document, so the game quits before anything is written.
  bool Open();
  bool Open(const std::string& folder);

  // Writes the whole document back (atomically, keeping the previous file as Save.xml.bak). A
  // failure is logged, leaves the file on disk as it was and changes nothing in memory, so the
  // next save point tries again. False when nothing was written.
  bool Save();

  int UserCount() const;
  int DefaultUser() const;
  void SetDefaultUser(int n);
  // Binds the profile to the n-th user (1-based). False, with the profile unchanged, when there
  // is no such user.
  bool SelectUser(int n);
  // Appends a user, binds the profile to it, and makes it the default. Does not save. False
  // without a document.
  bool AddUser(const std::string& name, int score);
  // Removes the n-th user. A profile bound to that user is unbound. Does not save.
  bool RemoveUser(int n);
  int MaxLevel() const;
  UserProfile& Profile() { return profile; }

  // The name of the n-th user without selecting it ("" when there is none).
  std::string UserName(int n) const;
  // Every user's name in order ("" for a user without one), read in one walk of the users: the
  // profile list and the check for a taken name ask for all of them at once.
  std::vector<std::string> UserNames() const;
  // The position of the user the profile is bound to; 0 when it is bound to none.
  int CurrentUser() const;
  bool HasDocument() const { return root != nullptr; }
  // True after the last Open found Save.xml unreadable and took the players from Save.xml.bak.
  bool RestoredFromBackup() const { return restoredFromBackup; }
  // True after the last Open could not read Save.xml (or the backup it needed) at all;
  // ReadProblem() then names the file and the reason.
  bool CannotRead() const { return !readProblem.empty(); }
  const std::string& ReadProblem() const { return readProblem; }
  // The file saves are written to (a link to a file is followed); empty before Open.
  const std::string& Path() const { return path; }
  // Benchmarks measure saving without fsync; the game always syncs.
  void SetSyncToDisk(bool sync) { syncToDisk = sync; }

 private:
  void Adopt();
  bool StartNewDocument(const std::string& file);
  bool RestoreFromBackup(const std::string& file);
  bool ReadWithBadBytesReplaced(const std::string& file, const std::string& bytes);
  void RefuseUnreadable(const std::string& detail);
  void Log(const std::string& line);

  EngineRef hge;
  bool toldSaveFailure = false;  // the player has been told that saving fails
  TiXmlDocument document;
  TiXmlElement* root = nullptr;
  UserProfile profile;
  std::string path;
  bool bom = false;
  bool syncToDisk = true;
  bool restoredFromBackup = false;
  std::string readProblem;
};
