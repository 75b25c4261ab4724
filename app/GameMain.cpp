// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameMain.h"

#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "app/Splash.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/ResourceScripts.h"
#include "core/Screen.h"
#include "core/Shell.h"
#include "platform/CommandLine.h"
#include "platform/DataFolder.h"
#include "platform/DesktopIdentity.h"
#include "platform/EngineRef.h"
#include "platform/Files.h"
#include "platform/PictureCache.h"
#include "platform/hgeSprite.h"
#include "profiles/UserStore.h"
#include "world/PlanetCatalogue.h"

namespace {

// Loading time in each frame of a standing splash picture: long enough to finish in the first
// picture's show, short enough that a click to skip is still seen at once.
constexpr double kSplashLoadBudget = 0.05;

// What the engine's frame and render functions drive while the game runs: the splashes, then the
// application (the loading screen and the screens after it), and the pause badge while the
// pointer is outside the window. The engine calls plain functions, so the loop that runs is
// reached through one static pointer.
class GameLoop {
 public:
  explicit GameLoop(SplashSequence& splashes) : splash(splashes) { running = this; }
  // The screens close and the pause badge goes while the engine still runs.
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  // Opens the window, loads the players and runs the engine until the game ends; the exit status.
  int Run(TopScreenFactory topScreen);

  static bool FrameFunc() { return running && running->Frame(); }
  static bool RenderFunc() { return running && running->Render(); }

 private:
  bool Frame();
  bool Render();
  void ToggleFullScreen();

  static GameLoop* running;

  EngineRef hge;
  SplashSequence& splash;
  std::unique_ptr<hgeSprite> pauseSprite;
  std::unique_ptr<Application> app;
  // True while the pointer is outside the window: no screen updates, the sound is held.
  bool paused = false;
  bool pauseDrawPending = false;
  // Whether Ctrl was held when P went down: players often let go of both keys at once, so the
  // state of Ctrl by the time P comes up says nothing.
  bool snapshotChord = false;
};

GameLoop* GameLoop::running = nullptr;

GameLoop::~GameLoop() {
  app.reset();
  if (pauseSprite) {
    hge->Texture_Free(pauseSprite->GetTexture());
    pauseSprite.reset();
  }
  running = nullptr;
}

// F11 and Alt+Enter are the full-screen box under another name: the current player's choice is
// stored and applied as the box would. Without a player there is nothing to store.
void GameLoop::ToggleFullScreen() {
  UserStore* users = app->Data()->Users();
  bool windowed = hge->System_GetState(HGE_WINDOWED);
  if (users->UserCount() >= 1) {
    users->Profile().Options().SetFullScreen(windowed ? 1 : 0);
    app->Data()->ApplyDisplayMode();
  } else {
    hge->System_SetState(HGE_WINDOWED, !windowed);
  }
}

bool GameLoop::Frame() {
  try {
    float dt = hge->Timer_GetDelta();
    paused = !hge->Input_IsMouseOver();
    if (hge->Input_KeyDown(HGEK_P)) snapshotChord = !paused && hge->Input_GetKeyState(HGEK_CTRL);
    if (!paused) {
      if (hge->Input_FullScreenToggle()) ToggleFullScreen();
      if (snapshotChord && hge->Input_KeyUp(HGEK_P)) {
        snapshotChord = false;
        hge->System_Snapshot(nullptr);
      }
      if (splash.Active()) {
        splash.Update(dt);
        // A picture standing still hides how long its frames take: the loading goes on behind
        // it. A player who skipped a picture waits for the game, not for a smooth fade: the
        // loading goes on behind its fade-out too. A headless run keeps its frames alike and
        // loads after the splashes.
        if ((splash.Steady() || splash.Skipping()) && !hge->System_GetLaunchOptions().headless)
          app->LoadFor(kSplashLoadBudget);
        return false;
      }
      if (app->Update(dt) == ScreenCode::Quit) return true;
    }
    if (app->Data()->Loaded()) app->Data()->Sound().Update(paused);
  } catch (const std::exception& e) {
    // One failed frame is logged and the game goes on: the next frame may well succeed. The
    // log's Russian lines here and below are the game's own and kept to the letter.
    hge->System_Log("Ошибка при апдейте!");
    hge->System_Log("%s", e.what());
  } catch (...) {
    hge->System_Log("Ошибка при апдейте!");
  }
  return false;
}

bool GameLoop::Render() {
  bool begun = false;
  try {
    float dt = hge->Timer_GetDelta();
    begun = hge->Gfx_BeginScene(0);
    if (!paused) {
      if (splash.Active()) {
        if (splash.Sprite()) splash.Sprite()->RenderStretch(0, 0, 800, 600);
      } else {
        app->Render(dt);
      }
      pauseDrawPending = true;
    }
    if (paused && pauseDrawPending) {
      if (pauseSprite) pauseSprite->Render(310, 270);
      pauseDrawPending = false;
    }
    hge->Gfx_EndScene();
  } catch (...) {
    hge->System_Log("Ошибка при отрисовке!");
    // Close the scene so the engine's next frame starts cleanly.
    if (begun) hge->Gfx_EndScene();
  }
  return false;
}

int GameLoop::Run(TopScreenFactory topScreen) {
  if (!hge->System_Initiate()) {
    // Without a display there is no box to show: the reason goes to the terminal as well.
    std::fprintf(stderr, "morpa: %s\n", hge->System_GetErrorMessage());
    hge->System_MessageBox(hge->System_GetErrorMessage(), "Error", true);
    return 1;
  }
  HTEXTURE pauseTex =
      hge->Texture_Load((ExeFolder() + "res/gui/buttons/pause.png").c_str(), 0, false);
  pauseSprite = std::make_unique<hgeSprite>(pauseTex, 0, 0, 180, 55);
  if (!pauseTex) pauseSprite->SetColor(0);  // nothing rather than a blank rectangle
  app = std::make_unique<Application>(topScreen);
  if (!app->Data()->Planets()->Loaded()) {
    // Without its planets the game has nothing to play; the catalogue has told the player why.
    hge->System_Log("The game cannot run without its planet catalogue: %s",
                    app->Data()->Planets()->Error().c_str());
    return 1;
  }
  UserStore* users = app->Data()->Users();
  bool opened = users->Open();
  // A damaged save whose backup was good has lost nothing but the latest changes. "User are
  // loaded." is the game's own line, searched for as it stands: keep its grammar.
  hge->System_Log(opened                        ? "User are loaded."
                  : users->RestoredFromBackup() ? "Users are restored from the backup."
                                                : "Can't load saves!");
  if (users->CannotRead()) {
    // The players are in a file that could not be read this time (the store has told the player
    // which and why): a run without them would only invite a new player whose progress is lost,
    // so the game ends before anything is written.
    hge->System_Log("The game ends without playing: %s", users->ReadProblem().c_str());
    std::fprintf(stderr, "morpa: the saved players cannot be read: %s\n",
                 users->ReadProblem().c_str());
    return 1;
  }
  app->Data()->ApplyDisplayMode();
  splash.Start();
  try {
    hge->System_Start();
  } catch (...) {
    // The game's own line, kept to the letter.
    hge->System_Log("Ошибка в HGE - %s", hge->System_GetErrorMessage());
  }
  return hge->System_GetExitStatus();
}

}  // namespace

// An installed game's folder is shared by every player and often not theirs to write: the log,
// the snapshots and the pictures' caches go to the player's own folders, even when the folder
// happens to be writable (a game started as root, a staged installation).
static void KeepWritesOutOfInstalledData(LaunchOptions& options) {
  picture_cache::SetPlayerFolder(files::Join(files::CacheHome(), "morpa"));
  if (options.logFile.empty()) {
    std::string state = files::Join(files::StateHome(), "morpa");
    files::MakeDirectories(state);
    options.logFile = files::Join(state, "log.txt");
  }
  if (options.snapshotDir.empty())
    options.snapshotDir = files::Join(files::DataHome(), "Morpa/screenshots");
}

// Nothing to play: the reason goes to the terminal and, as a player starting the game from the
// desktop menu has none, into a message box (the log in a headless run).
static int ReportMissingData(HGE* hge, const files::DataSearch& data) {
  std::string problem = data.Problem();
  std::fprintf(stderr, "morpa: %s\n", problem.c_str());
  hge->System_SetState(HGE_TITLE, "Morpa");
  if (hge->System_GetLaunchOptions().headless || hge->System_Initiate())
    hge->System_MessageBox(problem.c_str(), "Morpa", true);
  hge->System_Shutdown();
  return 1;
}

static void LaunchIfPresent(HGE* hge, const char* relative) {
  std::string path = ExeFolder() + relative;
  if (files::Exists(path)) hge->System_Launch(path.c_str());
}

int RunGame(int argc, const char* const* argv, TopScreenFactory topScreen) {
  LaunchOptions options;
  std::string message;
  switch (ParseCommandLine(argc, argv, options, message)) {
    case CommandLineResult::Help:
      std::fputs(CommandLineUsage(), stdout);
      return 0;
    case CommandLineResult::Version:
      std::printf("Morpa %s\n", MORPA_VERSION);
      return 0;
    case CommandLineResult::Error:
      std::fprintf(stderr, "morpa: %s\n", message.c_str());
      return 2;
    case CommandLineResult::Run:
      break;
  }

  // The scripts every menu draws with: without them the main menu has no picture, button or
  // cursor and the loading screen would stay up for good. Any other script missing leaves only
  // its planet or page without pictures, which loading reports as it goes.
  const std::vector<std::string> scripts = {kResourceScripts[0], kResourceScripts[1]};
  files::DataSearch data = files::FindData(files::DefaultDataPlaces(options.dataDir), scripts);
  if (data.Found()) options.dataDir = data.folder;
  if (data.source == files::DataSource::Installed) KeepWritesOutOfInstalledData(options);
  DeclareDesktopIdentity(MORPA_APP_ID, "Morpa");

  EngineRef hge;
  if (!hge->System_Configure(options)) {
    std::fprintf(stderr, "morpa: %s\n", hge->System_GetErrorMessage());
    return 2;
  }
  if (!data.Found()) return ReportMissingData(hge, data);
  hge->System_SetState(HGE_FRAMEFUNC, GameLoop::FrameFunc);
  hge->System_SetState(HGE_RENDERFUNC, GameLoop::RenderFunc);
  hge->System_SetState(HGE_TITLE, "Morpa");
  hge->System_SetState(HGE_WINDOWED, true);
  hge->System_SetState(HGE_SCREENWIDTH, 800);
  hge->System_SetState(HGE_SCREENHEIGHT, 600);
  hge->System_SetState(HGE_SCREENBPP, 32);
  hge->System_SetState(HGE_ZBUFFER, false);
  hge->System_SetState(HGE_SHOWSPLASH, false);
  hge->System_SetState(HGE_LOGFILE, "log.txt");
  hge->System_SetState(HGE_ICON, 102);
  hge->System_SetState(HGE_USESOUND, false);
  // After the log's name: naming the log starts it afresh.
  hge->System_Log("Game data: %s", data.folder.c_str());
  // Before the first picture, so that every one is read in the language the game speaks.
  std::string problem;
  if (!GameLanguage::Start(hge, &problem)) {
    std::fprintf(stderr, "morpa: %s\n", problem.c_str());
    hge->System_Shutdown();
    return 2;
  }

  int status = 0;
  {
    SplashSequence splash;
    GameLoop loop(splash);
    status = loop.Run(topScreen);
  }
  LaunchIfPresent(hge, "play.url");
  LaunchIfPresent(hge, "fscommand/wgame.exe");
  hge->System_Shutdown();
  return status;
}
