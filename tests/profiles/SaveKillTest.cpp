// SPDX-License-Identifier: GPL-3.0-or-later
// A game killed at any moment while it saves leaves Save.xml as either the old or the new
// document. A child process saves in a loop and is killed at random moments.
// MORPA_KILL_ROUNDS sets the number of kills of each test (default 300; 1000 or more for a long
// run, docs/testing.md).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "profiles/SaveFile.h"
#include "profiles/UserStore.h"
#include "tests/profiles/SaveTestSupport.h"

namespace {

TEST(SaveKill, SaveXmlIsAlwaysTheOldOrTheNewDocument) {
  int rounds = 300;
  if (const char* r = getenv("MORPA_KILL_ROUNDS")) rounds = atoi(r);
  savetest::TempFolder folder;
  std::string path = folder.File("Save.xml");
  const std::string small = savetest::SaveDocument(1, 1, 2, 1);
  const std::string large = savetest::SaveDocument(3, 3, 50, 10);
  ASSERT_TRUE(savefile::WriteAtomically(path, small, {}, nullptr));

  std::mt19937 random(20240531);
  int midSave = 0;
  for (int round = 0; round < rounds; ++round) {
    // Half the rounds without fsync, so that the kills also land in the quick steps.
    bool sync = round % 2 == 0;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i)
        savefile::WriteAtomically(path, i % 2 ? small : large, {true, sync}, nullptr);
    }
    usleep(static_cast<useconds_t>(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    std::string now = savetest::ReadFile(path);
    ASSERT_TRUE(now == small || now == large)
        << "round " << round << ": " << now.size() << " bytes";
    TiXmlDocument doc;
    ASSERT_TRUE(savefile::Parse(now, doc).ok()) << "round " << round;
    if (savetest::Exists(path + ".bak")) {
      std::string backup = savetest::ReadFile(path + ".bak");
      ASSERT_TRUE(backup == small || backup == large) << "round " << round;
    }
    for (const std::string& name : savetest::List(folder.path)) {
      ASSERT_TRUE(name == "Save.xml" || name == "Save.xml.bak" || name == "Save.xml.tmp" ||
                  name == "Save.xml.bak.tmp")
          << name;
    }
    if (savetest::Exists(path + ".tmp")) ++midSave;
  }
  std::printf("%d kills, %d of them in the middle of a save\n", rounds, midSave);
  EXPECT_GT(midSave, 0) << "no kill landed inside a save; the test proved nothing";

  // Whatever the kills left, the game starts on it, and its next save clears the leftovers.
  savetest::TestEngine engine(folder.path);
  UserStore store;
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.Profile().Name(), "Player0");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(savetest::Exists(path + ".tmp"));
}

}  // namespace

namespace {

// The documents of a session of the game's own saves: each save changes the score, and now and
// then places or clears objects and adds or removes a player, so that the file grows and shrinks.
std::vector<std::string> SessionDocuments(int count) {
  savetest::TempFolder scratch;
  savetest::TestEngine engine(scratch.path);
  UserStore store;
  store.SetSyncToDisk(false);
  std::vector<std::string> documents;
  if (!store.Open(scratch.path)) return documents;
  store.AddUser("Player0", 0);
  for (int i = 0; i < count; ++i) {
    UserProfile& p = store.Profile();
    p.SetScore(i * 7);
    if (i % 3 == 0) p.Planet().AddObject(i % 10, static_cast<float>(i), 0.5f * i);
    if (i % 25 == 24) p.Planet().ClearObjects();
    if (i % 10 == 9) store.AddUser("Player" + std::to_string(i), i);
    if (i % 40 == 39 && store.UserCount() > 1) {
      store.RemoveUser(1);
      store.SelectUser(store.UserCount());
    }
    if (!store.Save()) return {};
    documents.push_back(savetest::ReadFile(store.Path()));
  }
  return documents;
}

int Rounds() {
  const char* r = getenv("MORPA_KILL_ROUNDS");
  return r ? atoi(r) : 300;
}

TEST(SaveKill, EveryKillLeavesTheOldOrTheNewOfWhatTheGameWrote) {
  constexpr int kDocuments = 400;
  const std::vector<std::string> documents = SessionDocuments(kDocuments);
  ASSERT_EQ(documents.size(), static_cast<size_t>(kDocuments));
  for (int i = 1; i < kDocuments; ++i) ASSERT_NE(documents[i], documents[i - 1]) << i;

  savetest::TempFolder folder;
  const std::string path = folder.File("Save.xml");
  ASSERT_TRUE(savefile::WriteAtomically(path, savefile::kDefaultDocument, {}, nullptr));
  std::string before = savefile::kDefaultDocument;  // what the file held when the round began
  std::string backupBefore;

  const int rounds = Rounds();
  std::mt19937 random(20240601);
  int midSave = 0, longest = 0;
  for (int round = 0; round < rounds; ++round) {
    const bool sync = round % 2 == 0;
    int announce[2];
    ASSERT_EQ(pipe(announce), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(announce[0]);
      // Each save is announced before it starts, so the parent knows the old and the new.
      for (int32_t i = 0; i < kDocuments; ++i) {
        if (write(announce[1], &i, sizeof i) != sizeof i) _exit(1);
        savefile::WriteAtomically(path, documents[static_cast<size_t>(i)], {true, sync}, nullptr);
      }
      for (;;) pause();
    }
    close(announce[1]);
    usleep(static_cast<useconds_t>(random() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    int32_t last = -1;
    for (int32_t i; read(announce[0], &i, sizeof i) == sizeof i;) last = i;
    close(announce[0]);
    longest = std::max(longest, last + 1);
    ASSERT_LT(last + 1, kDocuments) << "the child ran out of documents; the test needs more";

    auto document = [&](int i) { return i < 0 ? before : documents[static_cast<size_t>(i)]; };
    const std::string now = savetest::ReadFile(path);
    ASSERT_TRUE(now == document(last) || now == document(last - 1))
        << "round " << round << ": Save.xml is neither save " << last << " nor the one before ("
        << now.size() << " bytes)";
    TiXmlDocument doc;
    ASSERT_TRUE(savefile::Parse(now, doc).ok()) << "round " << round;
    if (savetest::Exists(path + ".bak")) {
      // The backup is the file each save replaced: at most two saves behind.
      const std::string backup = savetest::ReadFile(path + ".bak");
      ASSERT_TRUE(backup == document(last - 1) || backup == document(last - 2) ||
                  (last < 2 && backup == backupBefore))
          << "round " << round << ": the backup is not a file the game had written";
    }
    for (const std::string& name : savetest::List(folder.path)) {
      ASSERT_TRUE(name == "Save.xml" || name == "Save.xml.bak" || name == "Save.xml.tmp" ||
                  name == "Save.xml.bak.tmp")
          << name;
    }
    if (savetest::Exists(path + ".tmp")) ++midSave;
    before = now;
    backupBefore = savetest::Exists(path + ".bak") ? savetest::ReadFile(path + ".bak") : "";
  }
  std::printf("%d kills, %d in the middle of a save, at most %d saves in a round\n", rounds,
              midSave, longest);
  EXPECT_GT(midSave, 0) << "no kill landed inside a save; the test proved nothing";

  savetest::TestEngine engine(folder.path);
  UserStore store;
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.Profile().Name().rfind("Player", 0), 0u);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(savetest::Exists(path + ".tmp"));
}

}  // namespace
