// A game killed at any moment while it saves leaves Save.xml as either the old or the new
// document. A child process saves in a loop and is killed at random moments.
// MORPA_KILL_ROUNDS sets the number of kills (default 300).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <random>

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
