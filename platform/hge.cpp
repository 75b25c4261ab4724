#include "platform/hge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/EngineInput.h"
#include "platform/Files.h"
#include "platform/ImagePrefetcher.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

extern char** environ;

namespace {

HGE* g_engine = nullptr;

constexpr size_t kLogMemoryLimit = 20000;

bool IsSoftwareOpenGL() {
  // The renderer string of a throw-away context tells whether OpenGL itself runs on the CPU,
  // where SDL's own software renderer is several times cheaper.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool software = false;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  if (context) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name) {
      std::string renderer = reinterpret_cast<const char*>(name);
      software = renderer.find("llvmpipe") != std::string::npos ||
                 renderer.find("softpipe") != std::string::npos ||
                 renderer.find("Software") != std::string::npos ||
                 renderer.find("SWR") != std::string::npos;
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return software;
}

// SDL's video drivers that open no window anyone can see.
bool IsInvisibleVideoDriver(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names the driver.
bool NamedVideoDriver(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  std::string list = std::string(",") + asked + ",";
  for (char& c : list) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return list.find(std::string(",") + driver + ",") != std::string::npos;
}

void SleepSeconds(double seconds) {
  if (seconds <= 0) return;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// The probe runs in a child of its own: the OpenGL libraries it maps (Mesa with LLVM: tens of
// megabytes and dozens of threads) go away with it, so the game keeps only what it draws with.
// It is started before the game opens its display and asked for its answer only once the
// window is up, so the window shows while Mesa starts in the child. A child that cannot be
// made, fails or takes longer than a few seconds counts as "not software".
struct RendererProbe {
  pid_t pid = -1;
  int answer = -1;  // read end of the pipe the child writes its one byte to
};

RendererProbe StartRendererProbe() {
  RendererProbe probe;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return probe;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    char software = SDL_Init(SDL_INIT_VIDEO) == 0 && IsSoftwareOpenGL() ? '1' : '0';
    ssize_t written = write(fds[1], &software, 1);
    _exit(written == 1 ? 0 : 1);  // no exit handlers: nothing of the parent's is the child's to end
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return probe;
  }
  probe.pid = pid;
  probe.answer = fds[0];
  return probe;
}

bool FinishRendererProbe(RendererProbe& probe) {
  if (probe.pid < 0) return false;
  char software = '0';
  pollfd wait{probe.answer, POLLIN, 0};
  int ready;
  do {
    ready = poll(&wait, 1, 2500);
  } while (ready < 0 && errno == EINTR);
  bool answered = ready == 1 && read(probe.answer, &software, 1) == 1;
  close(probe.answer);
  if (!answered) kill(probe.pid, SIGKILL);
  while (waitpid(probe.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  probe = RendererProbe();
  return answered && software == '1';
}

// Half a second of identical pictures makes the window quiet: it then runs a frame on each event
// and otherwise ten a second.
constexpr int kQuietAfterFrames = 30;
constexpr double kQuietTick = 0.1;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct HGE::Impl {
  // states
  hgeCallback frameFunc = nullptr, renderFunc = nullptr;
  bool windowed = true, zbuffer = false, textureFilter = true, useSound = false,
       dontSuspend = false, hideMouse = true, showSplash = false;
  int screenWidth = 800, screenHeight = 600, screenBpp = 32, icon = 0, fps = 0;
  std::string title = "Morpa", logName;

  LaunchOptions options;
  bool initiated = false;
  std::string error;
  int exitStatus = 0;
  std::string folder;  // game folder with trailing '/'
  std::string pathBuffer;

  // log
  FILE* logFile = nullptr;
  std::string logPath;
  bool logOpenTried = false;
  std::vector<std::string> logLines, messageBoxes, launches, snapshots;

  // SDL
  bool sdlVideo = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  SDL_Surface* headlessSurface = nullptr;
  Renderer renderer;
  ImagePrefetcher prefetcher;
  bool inScene = false;

  // time
  double startTime = 0, lastFrameTime = 0;
  double gameTime = 0;  // sum of the frame times, the clock of input scripts
  float delta = 0;
  long long frameCount = 0;
  int fpsValue = 0, fpsFrames = 0;
  double fpsTime = 0;
  double nextFrameDeadline = 0;
  int repeatedFrames = 0;  // frames in a row that drew the same picture as the one before

  std::mt19937 random;

  InputState input;
  std::vector<ScriptEvent> script;
  size_t scriptNext = 0;
  std::deque<ScriptEvent> afterFrame;  // snapshots due once this frame is drawn
  std::vector<int> releaseNextFrame;   // keys/buttons pressed by a click or key action
  std::string typing;                  // characters a "type" action still has to deliver
  bool quitRequested = false;
  FILE* record = nullptr;
  float recordX = -1, recordY = -1;
  bool systemPointerShown = true;  // what SDL was last told
  bool fullScreenToggle = false;
  std::vector<pid_t>
      launchers;         // xdg-open children not reaped yet   // F11 or Alt+Enter this frame
  bool looping = false;  // System_Start's loop runs: the command line's mode is set
  bool minimized = false;
  bool inactive = false;             // another window has the keyboard focus
  int windowedW = 0, windowedH = 0;  // the window's size before it went full screen

  std::string SnapshotFolder();
  void OpenLog();
  void ApplyScriptEvent(const ScriptEvent& e, HGE* hge);
  void RecordEvent(ScriptEvent::Kind kind, int key = 0, float x = 0, float y = 0,
                   const std::string& text = "", int amount = 0);
  void PumpEvents(HGE* hge);
  void FeedScript(HGE* hge);
  void StartFrame(HGE* hge);
  void UpdateFullscreen();
  bool IsFullScreenToggle(int key) const;
  void UpdateSystemPointer();
  void ReapLaunchers();
  bool RunFrame(HGE* hge);
  // Seconds the window may wait for an event before the next frame; 0: keep the display's rate.
  double QuietWait() const;
};

HGE* hgeCreate(int version) {
  if (version != HGE_VERSION) return nullptr;
  if (!g_engine) g_engine = new HGE();
  g_engine->refs_++;
  return g_engine;
}

namespace {

void LogToEngine(const char* line) {
  if (g_engine) g_engine->System_Log("%s", line);
}

}  // namespace

HGE::HGE() : impl_(new Impl) {
  KeepLargeBlocksReturnable();
  impl_->random.seed(static_cast<uint32_t>(std::time(nullptr)));
  impl_->folder = files::ExecutableFolder();
  files::SetGameFolder(impl_->folder);
  impl_->startTime = Now();
  SetLogSink(LogToEngine);
}

HGE::~HGE() {
  SetLogSink(nullptr);
  if (impl_->initiated) System_Shutdown();
  if (impl_->logFile) std::fclose(impl_->logFile);
  if (impl_->record) std::fclose(impl_->record);
  delete impl_;
}

void HGE::Release() {
  if (--refs_ <= 0) {
    g_engine = nullptr;
    delete this;
  }
}

// --- configuration and states ---------------------------------------------------------------

bool HGE::System_Configure(const LaunchOptions& options) {
  Impl& d = *impl_;
  d.options = options;
  if (!options.dataDir.empty()) {
    // Made absolute once, here: the game joins the folder to paths that Resource_MakePath would
    // otherwise prefix with a relative folder a second time.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(options.dataDir, error);
    if (!error) d.options.dataDir = folder.lexically_normal().string();
    d.folder = d.options.dataDir;
    if (d.folder.back() != '/') d.folder += '/';
  }
  files::SetGameFolder(d.folder);
  if (options.haveSeed) Random_Seed(options.seed);
  d.script.clear();
  d.scriptNext = 0;
  if (!options.scriptFile.empty()) {
    std::optional<std::string> text = files::ReadAll(options.scriptFile);
    if (!text) {
      d.error = "cannot read the input script " + options.scriptFile;
      return false;
    }
    if (!ParseInputScript(*text, options.scriptFile, d.script, d.error)) return false;
  }
  if (!options.recordFile.empty()) {
    if (d.record) std::fclose(d.record);
    d.record = std::fopen(options.recordFile.c_str(), "w");
    if (!d.record) {
      d.error = "cannot write the recording " + options.recordFile + ": " + std::strerror(errno);
      return false;
    }
    // Written through at once, so that a recording that cannot be written stops the run before
    // the player plays a session nobody keeps.
    if (std::fprintf(d.record, "# Morpa input recording; replay with --script\n") < 0 ||
        std::fflush(d.record) != 0) {
      d.error = "cannot write the recording " + options.recordFile + ": " + std::strerror(errno);
      std::fclose(d.record);
      d.record = nullptr;
      return false;
    }
  }
  if (options.windowMode == 1) d.windowed = true;
  if (options.windowMode == 2) d.windowed = false;
  return true;
}

const LaunchOptions& HGE::System_GetLaunchOptions() const {
  return impl_->options;
}

void HGE::System_SetState(hgeBoolState state, bool value) {
  Impl& d = *impl_;
  switch (state) {
    case HGE_WINDOWED:
      // The command line chooses the mode the game starts in; once the loop runs, the player's
      // own choices take effect.
      if (d.options.windowMode != 0 && !d.looping) value = d.options.windowMode == 1;
      if (d.windowed != value) {
        d.windowed = value;
        d.UpdateFullscreen();
      }
      break;
    case HGE_ZBUFFER:
      d.zbuffer = value;
      break;
    case HGE_TEXTUREFILTER:
      d.textureFilter = value;
      break;
    case HGE_USESOUND:
      d.useSound = value;
      break;
    case HGE_DONTSUSPEND:
      d.dontSuspend = value;
      break;
    case HGE_HIDEMOUSE:
      d.hideMouse = value;
      d.UpdateSystemPointer();
      break;
    case HGE_SHOWSPLASH:
      d.showSplash = value;
      break;
  }
}

void HGE::System_SetState(hgeFuncState state, hgeCallback value) {
  if (state == HGE_FRAMEFUNC)
    impl_->frameFunc = value;
  else
    impl_->renderFunc = value;
}

void HGE::System_SetState(hgeIntState state, int value) {
  Impl& d = *impl_;
  switch (state) {
    case HGE_SCREENWIDTH:
      if (!d.initiated) d.screenWidth = value;
      break;
    case HGE_SCREENHEIGHT:
      if (!d.initiated) d.screenHeight = value;
      break;
    case HGE_SCREENBPP:
      d.screenBpp = value;
      break;
    case HGE_ICON:
      d.icon = value;
      break;
    case HGE_FPS:
      d.fps = value;
      break;
  }
}

void HGE::System_SetState(hgeStringState state, const char* value) {
  Impl& d = *impl_;
  if (state == HGE_TITLE) {
    d.title = value ? value : "";
    if (d.window) SDL_SetWindowTitle(d.window, d.title.c_str());
  } else {
    d.logName = value ? value : "";
    if (d.logFile) {
      std::fclose(d.logFile);
      d.logFile = nullptr;
    }
    d.logOpenTried = false;
  }
}

bool HGE::System_GetState(hgeBoolState state) const {
  const Impl& d = *impl_;
  switch (state) {
    case HGE_WINDOWED:
      return d.windowed;
    case HGE_ZBUFFER:
      return d.zbuffer;
    case HGE_TEXTUREFILTER:
      return d.textureFilter;
    case HGE_USESOUND:
      return d.useSound;
    case HGE_DONTSUSPEND:
      return d.dontSuspend;
    case HGE_HIDEMOUSE:
      return d.hideMouse;
    case HGE_SHOWSPLASH:
      return d.showSplash;
  }
  return false;
}

hgeCallback HGE::System_GetState(hgeFuncState state) const {
  return state == HGE_FRAMEFUNC ? impl_->frameFunc : impl_->renderFunc;
}

int HGE::System_GetState(hgeIntState state) const {
  const Impl& d = *impl_;
  switch (state) {
    case HGE_SCREENWIDTH:
      return d.screenWidth;
    case HGE_SCREENHEIGHT:
      return d.screenHeight;
    case HGE_SCREENBPP:
      return d.screenBpp;
    case HGE_ICON:
      return d.icon;
    case HGE_FPS:
      return d.fps;
  }
  return 0;
}

const char* HGE::System_GetState(hgeStringState state) const {
  return state == HGE_TITLE ? impl_->title.c_str() : impl_->logName.c_str();
}

const char* HGE::System_GetErrorMessage() const {
  return impl_->error.c_str();
}
int HGE::System_GetExitStatus() const {
  return impl_->exitStatus;
}

const char* HGE::Resource_MakePath(const char* filename) {
  Impl& d = *impl_;
  if (!filename || !*filename)
    d.pathBuffer = d.folder;
  else if (filename[0] == '/')
    d.pathBuffer = filename;
  else
    d.pathBuffer = d.folder + filename;
  return d.pathBuffer.c_str();
}

// --- log, launching, message boxes, snapshots -----------------------------------------------

void HGE::Impl::OpenLog() {
  logOpenTried = true;
  std::string name = logName.empty() ? "log.txt" : logName;
  std::vector<std::string> candidates;
  if (!options.logFile.empty()) {
    candidates.push_back(options.logFile);
  } else if (name[0] == '/') {
    candidates.push_back(name);
  } else {
    // Next to the game when that folder is writable (a portable install), else the state folder.
    if (files::IsWritableDirectory(folder)) candidates.push_back(folder + name);
    std::string state = files::Join(files::StateHome(), "morpa");
    files::MakeDirectories(state);
    candidates.push_back(files::Join(state, name));
  }
  for (const std::string& path : candidates) {
    logFile = std::fopen(path.c_str(), "w");
    if (logFile) {
      logPath = path;
      return;
    }
  }
}

void HGE::System_Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  System_LogV(format, args);
  va_end(args);
}

void HGE::System_LogV(const char* format, va_list args) {
  Impl& d = *impl_;
  char buffer[2048];
  std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  if (!d.logOpenTried) d.OpenLog();
  if (d.logFile) {
    std::fprintf(d.logFile, "%s\n", buffer);
    std::fflush(d.logFile);
  }
  if (d.logLines.size() < kLogMemoryLimit) d.logLines.emplace_back(buffer);
}

bool HGE::System_Launch(const char* path) {
  Impl& d = *impl_;
  if (!path || !*path) return false;
  d.launches.emplace_back(path);
  if (d.options.headless) {
    System_Log("Launch (headless, not opened): %s", path);
    return true;
  }
  // Straight to xdg-open with the path as one argument: nothing in it reaches a shell.
  pid_t pid;
  const char* argv[] = {"xdg-open", path, nullptr};
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    System_Log("Cannot open %s: xdg-open could not be started (%s)", path, std::strerror(rc));
    return false;
  }
  // xdg-open may wait as long as a browser takes to start: the game goes on, and the child is
  // reaped by a later frame once it has ended, so that no zombie stays behind.
  d.launchers.push_back(pid);
  d.ReapLaunchers();
  return true;
}

void HGE::Impl::ReapLaunchers() {
  std::erase_if(launchers, [](pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

void HGE::System_MessageBox(const char* text, const char* caption, bool error) {
  Impl& d = *impl_;
  std::string entry = std::string(caption ? caption : "") + ": " + (text ? text : "");
  d.messageBoxes.push_back(entry);
  System_Log("Message box: %s", entry.c_str());
  if (!d.options.headless && d.sdlVideo) {
    if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption,
                                 text, d.window) == 0)
      return;
  }
  if (!d.options.headless) std::fprintf(stderr, "%s\n", entry.c_str());
}

bool HGE::System_GetDesktopMode(int* width, int* height) {
  Impl& d = *impl_;
  if (d.options.headless || !d.sdlVideo) {
    // A headless run has no desktop; it behaves as a common large one.
    *width = 1920;
    *height = 1080;
    return true;
  }
  SDL_DisplayMode mode;
  int display = d.window ? SDL_GetWindowDisplayIndex(d.window) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
  *width = mode.w;
  *height = mode.h;
  return true;
}

std::string HGE::Impl::SnapshotFolder() {
  if (!options.snapshotDir.empty()) return options.snapshotDir;
  if (files::IsWritableDirectory(folder)) return folder;
  return files::Join(files::DataHome(), "Morpa/screenshots");
}

bool HGE::System_Snapshot(const char* filename) {
  Impl& d = *impl_;
  if (!d.initiated) return false;
  std::string dir = d.SnapshotFolder();
  if (!files::MakeDirectories(dir)) {
    System_Log("Cannot make the snapshot folder %s", dir.c_str());
    return false;
  }
  std::string path;
  if (filename && *filename) {
    path = filename[0] == '/' ? std::string(filename) : files::Join(dir, filename);
  } else {
    for (int n = 1; n < 100000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "shot%03d.png", n);
      path = files::Join(dir, name);
      if (!files::Exists(path)) break;
    }
  }
  SDL_Surface* shot = d.renderer.Capture();
  if (!shot) {
    System_Log("Cannot take a snapshot: %s", SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(shot, path.c_str());
  SDL_FreeSurface(shot);
  if (rc != 0) {
    System_Log("Cannot write the snapshot %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  d.snapshots.push_back(path);
  System_Log("Snapshot %s", path.c_str());
  return true;
}

// --- life cycle -----------------------------------------------------------------------------

bool HGE::System_Initiate() {
  Impl& d = *impl_;
  if (d.initiated) return true;
  d.error.clear();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (d.options.headless) {
    // Headless: no video driver at all; a software renderer on a surface draws on demand.
    if (SDL_Init(0) != 0) {
      d.error = std::string("SDL could not start: ") + SDL_GetError();
      return false;
    }
    d.headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, d.screenWidth, d.screenHeight, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    d.sdlRenderer = d.headlessSurface ? SDL_CreateSoftwareRenderer(d.headlessSurface) : nullptr;
  } else {
    const char* forced = std::getenv("MORPA_RENDERER");
    RendererProbe probe = forced ? RendererProbe() : StartRendererProbe();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      d.error = std::string("No display to open the game's window on (") + SDL_GetError() +
                "). Run it on a desktop, or with --headless.";
      FinishRendererProbe(probe);
      SDL_Quit();
      return false;
    }
    // With no desktop to reach SDL settles on a driver that draws nowhere, and the game would
    // run unseen for ever; only a player (or a test) who names such a driver gets it.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && IsInvisibleVideoDriver(driver) && !NamedVideoDriver(driver)) {
      d.error =
          "No display to open the game's window on (no X11 or Wayland display was found). Run "
          "it on a desktop, or with --headless.";
      FinishRendererProbe(probe);
      SDL_Quit();
      return false;
    }
    d.sdlVideo = true;
    // A plain window, not an OpenGL one, so that the game maps no OpenGL library before the
    // probe has said it will draw with it; an OpenGL renderer makes the window again.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!d.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window = SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                d.screenWidth, d.screenHeight, flags);
    if (!d.window) {
      d.error = std::string("Cannot open the game's window: ") + SDL_GetError();
      FinishRendererProbe(probe);
      SDL_Quit();
      return false;
    }
    bool software = forced ? std::strcmp(forced, "software") == 0 : FinishRendererProbe(probe);
    if (software) {
      // Read when the renderer makes the window's frame buffer, so still in time here.
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!software)
      d.sdlRenderer = SDL_CreateRenderer(
          d.window, -1,
          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!d.sdlRenderer) d.sdlRenderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetWindowMinimumSize(d.window, 320, 240);
    if (d.icon) {
      SDL_Surface* icon = IMG_Load(Resource_MakePath("res/icon.png"));
      if (icon) {
        SDL_SetWindowIcon(d.window, icon);
        SDL_FreeSurface(icon);
      }
    }
    d.systemPointerShown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    d.UpdateSystemPointer();
    SDL_StartTextInput();
  }
  if (!d.sdlRenderer) {
    d.error = std::string("Cannot create a renderer: ") + SDL_GetError();
    if (d.window) SDL_DestroyWindow(d.window);
    d.window = nullptr;
    SDL_Quit();
    return false;
  }
  if (!d.renderer.Init(d.sdlRenderer, d.window, d.headlessSurface, d.screenWidth, d.screenHeight,
                       d.error)) {
    SDL_DestroyRenderer(d.sdlRenderer);
    d.sdlRenderer = nullptr;
    if (d.window) SDL_DestroyWindow(d.window);
    d.window = nullptr;
    SDL_Quit();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (d.window) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(d.sdlRenderer, &info);
    System_Log("Window %dx%d, renderer %s", d.screenWidth, d.screenHeight, info.name);
  }
  d.initiated = true;
  d.lastFrameTime = Now();
  d.nextFrameDeadline = d.lastFrameTime;
  return true;
}

void HGE::System_Shutdown() {
  Impl& d = *impl_;
  // Launchers still running are left to the system, which takes them over once the game has
  // ended; waiting for them here could hold the exit as long as a browser runs.
  d.ReapLaunchers();
  if (!d.initiated) return;
  // The most the game held, for anyone watching its memory (the figure a system monitor shows).
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0)
    System_Log("Peak memory %ld MiB, pictures %zu MiB (%zu MiB unpacked)", usage.ru_maxrss / 1024,
               d.renderer.PeakTextureBytes() >> 20, d.renderer.PeakUnpackedTextureBytes() >> 20);
  d.prefetcher.Stop();
  d.renderer.Shutdown();
  if (d.sdlRenderer) SDL_DestroyRenderer(d.sdlRenderer);
  d.sdlRenderer = nullptr;
  if (d.headlessSurface) SDL_FreeSurface(d.headlessSurface);
  d.headlessSurface = nullptr;
  if (d.window) SDL_DestroyWindow(d.window);
  d.window = nullptr;
  IMG_Quit();
  SDL_Quit();
  d.sdlVideo = false;
  d.initiated = false;
  if (d.record) {
    if (std::fclose(d.record) != 0) {
      System_Log("Cannot write the recording %s: %s", d.options.recordFile.c_str(),
                 std::strerror(errno));
      d.exitStatus = 3;
    }
    d.record = nullptr;
  }
}

void HGE::Impl::UpdateFullscreen() {
  if (!window) return;
  if (!windowed) SDL_GetWindowSize(window, &windowedW, &windowedH);
  SDL_SetWindowFullscreen(window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager X11 keeps reporting the full-screen size; asking for the old size
  // again brings size and pointer mapping back in step.
  if (windowed && windowedW > 0) SDL_SetWindowSize(window, windowedW, windowedH);
  renderer.Resized();
}

void HGE::Impl::RecordEvent(ScriptEvent::Kind kind, int key, float x, float y,
                            const std::string& text, int amount) {
  // A line with a coordinate that is not a number could not be replayed.
  if (!record || !std::isfinite(x) || !std::isfinite(y)) return;
  ScriptEvent e;
  e.time = gameTime;
  e.kind = kind;
  e.key = key;
  e.x = x;
  e.y = y;
  e.text = text;
  e.amount = amount;
  if (std::fprintf(record, "%s\n", FormatScriptEvent(e).c_str()) >= 0 && std::fflush(record) == 0)
    return;
  // A full disk: the recording ends here, and the run ends as one that could not write what it
  // was asked to.
  int error = errno;
  std::fclose(record);
  record = nullptr;
  if (g_engine)
    g_engine->System_Log("Cannot write the recording %s: %s; recording stops",
                         options.recordFile.c_str(), std::strerror(error));
  exitStatus = 3;
}

static int KeyFromSDL(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return HGEK_A + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return HGEK_0 + (sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return HGEK_F1 + (sym - SDLK_F1);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return HGEK_NUMPAD0 + 1 + (sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_KP_0:
      return HGEK_NUMPAD0;
    case SDLK_BACKSPACE:
      return HGEK_BACKSPACE;
    case SDLK_TAB:
      return HGEK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HGEK_ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return HGEK_ALT;
    case SDLK_PAUSE:
      return HGEK_PAUSE;
    case SDLK_CAPSLOCK:
      return HGEK_CAPSLOCK;
    case SDLK_ESCAPE:
      return HGEK_ESCAPE;
    case SDLK_SPACE:
      return HGEK_SPACE;
    case SDLK_PAGEUP:
      return HGEK_PGUP;
    case SDLK_PAGEDOWN:
      return HGEK_PGDN;
    case SDLK_END:
      return HGEK_END;
    case SDLK_HOME:
      return HGEK_HOME;
    case SDLK_LEFT:
      return HGEK_LEFT;
    case SDLK_UP:
      return HGEK_UP;
    case SDLK_RIGHT:
      return HGEK_RIGHT;
    case SDLK_DOWN:
      return HGEK_DOWN;
    case SDLK_INSERT:
      return HGEK_INSERT;
    case SDLK_DELETE:
      return HGEK_DELETE;
    case SDLK_KP_MULTIPLY:
      return HGEK_MULTIPLY;
    case SDLK_KP_PLUS:
      return HGEK_ADD;
    case SDLK_KP_MINUS:
      return HGEK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return HGEK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return HGEK_DIVIDE;
    case SDLK_MINUS:
      return HGEK_MINUS;
    case SDLK_EQUALS:
      return HGEK_EQUALS;
    case SDLK_COMMA:
      return HGEK_COMMA;
    case SDLK_PERIOD:
      return HGEK_PERIOD;
    case SDLK_SLASH:
      return HGEK_SLASH;
    default:
      return 0;
  }
}

// Letters, digits and punctuation without Ctrl or Alt: their text is what a replay needs.
static bool TypesText(int key, Uint16 mod) {
  if (mod & (KMOD_CTRL | KMOD_ALT)) return false;
  return (key >= HGEK_A && key <= HGEK_Z) || (key >= HGEK_0 && key <= HGEK_9) ||
         key == HGEK_MINUS || key == HGEK_EQUALS || key == HGEK_COMMA || key == HGEK_PERIOD ||
         key == HGEK_SLASH;
}

static int ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return HGEK_MBUTTON;
    default:
      return 0;
  }
}

void HGE::Impl::PumpEvents(HGE* hge) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_ENTER:
            input.mouseOver = true;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            input.mouseOver = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer.Resized();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            renderer.Expose();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input.ReleaseAll();
            inactive = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            inactive = false;
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        renderer.WindowToLogical(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y),
                                 input.mouseX, input.mouseY);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        renderer.WindowToLogical(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y),
                                 input.mouseX, input.mouseY);
        int key = ButtonKey(ev.button.button);
        if (!key) break;
        RecordEvent(ScriptEvent::Move, 0, input.mouseX, input.mouseY);
        if (ev.type == SDL_MOUSEBUTTONDOWN) {
          input.KeyDown(key);
          RecordEvent(ScriptEvent::Press, key);
        } else {
          input.KeyUp(key);
          RecordEvent(ScriptEvent::Release, key);
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        int n = ev.wheel.y * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        input.wheel += n;
        if (n) RecordEvent(ScriptEvent::Wheel, 0, 0, 0, "", n);
        break;
      }
      case SDL_KEYDOWN: {
        SDL_Keycode sym = ev.key.keysym.sym;
        bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
        // The full-screen chord is passed on as a request, never as keys: the game stores the
        // player's choice and switches the window itself.
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
          if (!ev.key.repeat) {
            fullScreenToggle = true;
            RecordEvent(ScriptEvent::Key, HGEK_F11);
          }
          break;
        }
        int key = KeyFromSDL(sym);
        if (!key) break;
        input.KeyDown(key);
        // Keys that type a character are recorded as the text they typed (see SDL_TEXTINPUT).
        if (!ev.key.repeat && !TypesText(key, ev.key.keysym.mod))
          RecordEvent(ScriptEvent::Down, key);
        break;
      }
      case SDL_KEYUP: {
        SDL_Keycode sym = ev.key.keysym.sym;
        if (sym == SDLK_F11) break;
        int key = KeyFromSDL(sym);
        if (!key) break;
        input.KeyUp(key);
        if (!TypesText(key, ev.key.keysym.mod)) RecordEvent(ScriptEvent::Up, key);
        break;
      }
      case SDL_TEXTINPUT: {
        const unsigned char* t = reinterpret_cast<const unsigned char*>(ev.text.text);
        for (; *t; ++t) {
          // Only ASCII reaches the game's text controls; other letters are refused there anyway.
          if (*t >= 32 && *t < 127) input.Character(*t);
        }
        if (record) {
          std::string text;
          for (const unsigned char* c = reinterpret_cast<const unsigned char*>(ev.text.text); *c;
               ++c)
            if (*c > 32 && *c < 127) text += static_cast<char>(*c);
          if (!text.empty()) RecordEvent(ScriptEvent::Type, 0, 0, 0, text);
        }
        break;
      }
    }
  }
  // Some desktops change the size without telling (a full-screen toggle without a window
  // manager): compare the output size every frame, it costs nothing.
  renderer.CheckSize();
  (void)hge;
  if (!windowed) input.mouseOver = true;
}

void HGE::Impl::ApplyScriptEvent(const ScriptEvent& e, HGE* hge) {
  switch (e.kind) {
    case ScriptEvent::Move:
      input.mouseX = e.x;
      input.mouseY = e.y;
      break;
    case ScriptEvent::Press:
      input.KeyDown(e.key);
      break;
    case ScriptEvent::Release:
      input.KeyUp(e.key);
      break;
    case ScriptEvent::Click:
      input.mouseX = e.x;
      input.mouseY = e.y;
      input.KeyDown(e.key);
      releaseNextFrame.push_back(e.key);
      break;
    case ScriptEvent::Key:
      if (IsFullScreenToggle(e.key)) {
        fullScreenToggle = true;
        break;
      }
      input.KeyDown(e.key);
      releaseNextFrame.push_back(e.key);
      break;
    case ScriptEvent::Down:
      if (IsFullScreenToggle(e.key)) {
        fullScreenToggle = true;
        break;
      }
      input.KeyDown(e.key);
      break;
    case ScriptEvent::Up:
      if (e.key == HGEK_F11) break;
      input.KeyUp(e.key);
      break;
    case ScriptEvent::Type:
      typing += e.text;
      break;
    case ScriptEvent::Wheel:
      input.wheel += e.amount;
      break;
    case ScriptEvent::Snapshot:
      afterFrame.push_back(e);
      break;
    case ScriptEvent::Leave:
      input.mouseOver = false;
      break;
    case ScriptEvent::Enter:
      input.mouseOver = true;
      break;
    case ScriptEvent::Quit:
      quitRequested = true;
      break;
  }
  (void)hge;
}

void HGE::Impl::FeedScript(HGE* hge) {
  for (int key : releaseNextFrame) input.KeyUp(key);
  releaseNextFrame.clear();
  while (scriptNext < script.size() && script[scriptNext].time <= gameTime + 1e-9) {
    ApplyScriptEvent(script[scriptNext], hge);
    ++scriptNext;
  }
  // One typed character a frame, as a quick typist would deliver them.
  if (!typing.empty()) {
    char c = typing.front();
    typing.erase(typing.begin());
    int key = VirtualKeyForCharacter(c);
    input.KeyDown(key, static_cast<unsigned char>(c));
    if (key) releaseNextFrame.push_back(key);
  }
}

void HGE::Impl::UpdateSystemPointer() {
  if (!window) return;
  // The game draws its own pointer only inside its 800x600; over the letterbox bars around it
  // the player would see none, so the system's pointer shows there.
  bool overBars = input.mouseX < 0 || input.mouseY < 0 || input.mouseX >= screenWidth ||
                  input.mouseY >= screenHeight;
  bool show = !hideMouse || overBars;
  if (show == systemPointerShown) return;
  systemPointerShown = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool HGE::Impl::IsFullScreenToggle(int key) const {
  return key == HGEK_F11 || (key == HGEK_ENTER && input.held[HGEK_ALT]);
}

void HGE::Impl::StartFrame(HGE* hge) {
  input.BeginFrame();
  fullScreenToggle = false;
  if (!launchers.empty()) ReapLaunchers();
  if (window) PumpEvents(hge);
  if (record && (input.mouseX != recordX || input.mouseY != recordY)) {
    recordX = input.mouseX;
    recordY = input.mouseY;
    RecordEvent(ScriptEvent::Move, 0, recordX, recordY);
  }
  FeedScript(hge);
  input.CarryReleasesOutside();
  UpdateSystemPointer();
  double now = Now();
  if (options.headless) {
    delta = static_cast<float>(options.step);
  } else {
    // A stall (a dragged window, a slow disk) must not fast-forward the game by seconds.
    delta = static_cast<float>(std::clamp(now - lastFrameTime, 0.0, 0.25));
  }
  lastFrameTime = now;
  gameTime += delta;
  ++frameCount;
  ++fpsFrames;
  fpsTime += delta;
  if (fpsTime >= 1.0) {
    fpsValue = static_cast<int>(fpsFrames / fpsTime + 0.5);
    fpsFrames = 0;
    fpsTime = 0;
  }
}

bool HGE::Impl::RunFrame(HGE* hge) {
  // A scripted run never waits for the focus: nobody is there to give it back.
  bool suspended = minimized || (inactive && script.empty());
  if (window && suspended && !dontSuspend) {
    // The game sleeps while its window is minimised or in the background, and wakes on the
    // first event that brings it back, without spending the CPU meanwhile.
    SDL_WaitEventTimeout(nullptr, 100);
    PumpEvents(hge);
    lastFrameTime = Now();
    return quitRequested;
  }
  StartFrame(hge);
  if (quitRequested) return true;
  bool stop = frameFunc ? frameFunc() : false;
  if (stop) return true;
  long long skippedBefore = renderer.framesSkipped;
  if (renderFunc) renderFunc();
  repeatedFrames = renderer.framesSkipped != skippedBefore ? repeatedFrames + 1 : 0;
  while (!afterFrame.empty()) {
    ScriptEvent e = afterFrame.front();
    afterFrame.pop_front();
    if (!hge->System_Snapshot(e.text.empty() ? nullptr : e.text.c_str())) {
      hge->System_Log("Script line %d: the snapshot could not be written", e.line);
      exitStatus = 3;
    }
  }
  if (options.frames >= 0 && frameCount >= options.frames) return true;
  if (window) {
    // Sleep to the next frame: vsync alone is not enough where the renderer ignores it.
    int rate = fps;
    if (rate <= 0) {
      SDL_DisplayMode mode;
      rate = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                 ? mode.refresh_rate
                 : 60;
    }
    double period = 1.0 / rate;
    double wait = QuietWait();
    if (wait > period) {
      // Nothing has changed on screen for a while: wait for the player (any event wakes it at
      // once) or for a slow tick that lets timed things in the game start, as an event-driven
      // program would. The first changed picture brings back the display's rate.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
      nextFrameDeadline = Now();
      return false;
    }
    double now = Now();
    nextFrameDeadline = std::max(nextFrameDeadline + period, now - period);
    SleepSeconds(nextFrameDeadline - now);
  }
  return false;
}

double HGE::Impl::QuietWait() const {
  if (repeatedFrames < kQuietAfterFrames || !typing.empty() || !releaseNextFrame.empty() ||
      !afterFrame.empty())
    return 0;
  double wait = kQuietTick;
  // A script's next line is due at its time, quiet or not.
  if (scriptNext < script.size()) wait = std::min(wait, script[scriptNext].time - gameTime);
  return wait;
}

bool HGE::System_Start() {
  Impl& d = *impl_;
  if (!d.initiated) {
    d.error = "the engine is not initiated";
    return false;
  }
  if (!d.frameFunc) {
    d.error = "no frame function";
    return false;
  }
  d.lastFrameTime = Now();
  d.nextFrameDeadline = d.lastFrameTime;
  d.looping = true;
  while (!d.RunFrame(this)) {
  }
  d.looping = false;
  return true;
}

// --- time and random numbers ----------------------------------------------------------------

float HGE::Timer_GetTime() const {
  if (impl_->options.headless) return static_cast<float>(impl_->gameTime);
  return static_cast<float>(Now() - impl_->startTime);
}
float HGE::Timer_GetDelta() const {
  return impl_->delta;
}
int HGE::Timer_GetFPS() const {
  return impl_->fpsValue;
}

void HGE::Random_Seed(uint32_t seed) {
  impl_->random.seed(seed);
}

int HGE::Random_Int(int min, int max) {
  if (max <= min) return min;
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  uint64_t r = (static_cast<uint64_t>(impl_->random()) * range) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float HGE::Random_Float(float min, float max) {
  double u = impl_->random() / 4294967296.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

// --- input ----------------------------------------------------------------------------------

void HGE::Input_GetMousePos(float* x, float* y) const {
  if (x) *x = impl_->input.mouseX;
  if (y) *y = impl_->input.mouseY;
}
bool HGE::Input_IsMouseOver() const {
  return impl_->input.mouseOver;
}
int HGE::Input_GetMouseWheel() const {
  return impl_->input.wheel;
}
bool HGE::Input_KeyDown(int key) const {
  return key > 0 && key < HGEK_KEYCOUNT && impl_->input.down[key];
}
bool HGE::Input_KeyUp(int key) const {
  return key > 0 && key < HGEK_KEYCOUNT && impl_->input.up[key];
}
bool HGE::Input_GetKeyState(int key) const {
  return key > 0 && key < HGEK_KEYCOUNT && impl_->input.held[key];
}
int HGE::Input_GetKey() const {
  return impl_->input.lastKey;
}
int HGE::Input_GetChar() const {
  return impl_->input.lastChar;
}
const std::vector<hgeKeyClick>& HGE::Input_GetKeyClicks() const {
  return impl_->input.clicks;
}
bool HGE::Input_FullScreenToggle() const {
  return impl_->fullScreenToggle;
}

// --- drawing --------------------------------------------------------------------------------

bool HGE::Gfx_BeginScene(HTEXTURE target) {
  Impl& d = *impl_;
  if (!d.initiated || target != 0) return false;
  d.renderer.BeginScene();
  d.inScene = true;
  return true;
}

void HGE::Gfx_EndScene() {
  Impl& d = *impl_;
  if (!d.inScene) return;
  d.inScene = false;
  d.renderer.EndScene();
}

void HGE::Gfx_Clear(uint32_t color) {
  if (!impl_->inScene) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Clear;
  cmd.quad.v[0].col = color;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
  if (!impl_->inScene) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Line;
  cmd.quad.v[0] = {x1, y1, z, color, 0, 0};
  cmd.quad.v[1] = {x2, y2, z, color, 0, 0};
  cmd.quad.v[2] = cmd.quad.v[1];
  cmd.quad.v[3] = cmd.quad.v[0];
  cmd.quad.blend = BLEND_DEFAULT;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderTriple(const hgeTriple* triple) {
  if (!impl_->inScene || !triple) return;
  DrawCommand cmd{};
  cmd.kind = DrawCommand::Triple;
  cmd.quad.v[0] = triple->v[0];
  cmd.quad.v[1] = triple->v[1];
  cmd.quad.v[2] = triple->v[2];
  cmd.quad.v[3] = triple->v[2];
  cmd.quad.tex = triple->tex;
  cmd.quad.blend = triple->blend;
  impl_->renderer.Add(cmd);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad) {
  if (!impl_->inScene || !quad) return;
  // The most frequent draw by far (every sprite and particle): no command is made and cleared
  // here to be copied again.
  impl_->renderer.AddQuad(*quad);
}

void HGE::Gfx_SetClipping(int x, int y, int w, int h) {
  impl_->renderer.SetClip(x, y, w, h);
}

// --- textures -------------------------------------------------------------------------------

HTEXTURE HGE::Texture_Load(const char* filename, uint32_t size, bool bMipmap) {
  (void)size;
  (void)bMipmap;
  Impl& d = *impl_;
  if (!filename || !*filename) return 0;
  std::string path = Resource_MakePath(filename);
  if (!d.initiated) {
    System_Log("Cannot load texture %s: the engine is not initiated", path.c_str());
    return 0;
  }
  if (!files::IsFile(path)) {
    System_Log("Cannot load texture %s: no such file", path.c_str());
    return 0;
  }
  DecodedPicture picture;
  std::string error;
  if (!d.prefetcher.Take(path, picture, error)) picture = DecodePicture(path, error);
  if (!picture.cacheProblem.empty()) System_Log("%s", picture.cacheProblem.c_str());
  if (!picture.Usable()) {
    System_Log("Cannot load texture %s: %s", path.c_str(), error.c_str());
    return 0;
  }
  // A picture from its cache keeps the file's name: should its pixels fail their checksum when
  // they are first unpacked, the renderer decodes the file instead.
  const std::string file = picture.fromCache ? path : std::string();
  HTEXTURE tex = d.renderer.CreateTexture(std::move(picture), file);
  if (!tex) System_Log("Cannot create texture %s: %s", path.c_str(), SDL_GetError());
  return tex;
}

void HGE::Texture_Prefetch(const char* filename) {
  Impl& d = *impl_;
  if (!d.initiated || !filename || !*filename) return;
  std::string path = Resource_MakePath(filename);
  if (files::IsFile(path)) d.prefetcher.Request(path);
}

HTEXTURE HGE::Texture_CreateFromPixels(int width, int height, const uint32_t* argb) {
  Impl& d = *impl_;
  if (!d.initiated || width <= 0 || height <= 0) return 0;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return 0;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    uint32_t* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    if (argb)
      std::memcpy(row, argb + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    else
      std::memset(row, 0, static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(surface);
  HTEXTURE tex = d.renderer.CreateTexture(surface);
  SDL_FreeSurface(surface);
  return tex;
}

HTEXTURE HGE::Texture_Create(int width, int height) {
  return Texture_CreateFromPixels(width, height, nullptr);
}

void HGE::Texture_Free(HTEXTURE tex) {
  impl_->renderer.FreeTexture(tex);
}

int HGE::Texture_GetWidth(HTEXTURE tex, bool) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  return t ? t->width : 0;
}

int HGE::Texture_GetHeight(HTEXTURE tex, bool) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  return t ? t->height : 0;
}

bool HGE::Texture_IsOpaque(HTEXTURE tex) const {
  const TextureEntry* t = impl_->renderer.Texture(tex);
  return t && t->opaque;
}

// --- for tests ------------------------------------------------------------------------------

const std::vector<hgeQuad>& HGE::Debug_SceneQuads() const {
  return impl_->renderer.SceneQuads();
}
size_t HGE::Debug_PicturePixelsHeld() const {
  return impl_->renderer.TextureBytes();
}

const std::vector<std::string>& HGE::Debug_LogLines() const {
  return impl_->logLines;
}
const std::vector<std::string>& HGE::Debug_MessageBoxes() const {
  return impl_->messageBoxes;
}
const std::vector<std::string>& HGE::Debug_Launches() const {
  return impl_->launches;
}
bool HGE::Debug_SystemPointerShown() const {
  return impl_->window && impl_->systemPointerShown;
}
const std::vector<std::string>& HGE::Debug_Snapshots() const {
  return impl_->snapshots;
}

bool HGE::Debug_InjectInput(const char* line) {
  ScriptEvent e;
  std::string error;
  if (!line || !ParseScriptAction(line, e, error)) {
    System_Log("Bad injected input '%s': %s", line ? line : "", error.c_str());
    return false;
  }
  e.time = impl_->gameTime;
  impl_->script.insert(impl_->script.begin() + static_cast<long>(impl_->scriptNext), e);
  return true;
}

bool HGE::Debug_RunFrame() {
  return impl_->RunFrame(this);
}
