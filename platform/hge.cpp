// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
#include <filesystem>
#include <optional>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RendererChoice.h"
#include "platform/hgeImpl.h"

// Set by the first hgeCreate and cleared by the last Release. LogToEngine needs it because the log
// sink is a plain function with no object of its own.
HGE* g_engine = nullptr;

namespace {

// The renderer string of a throw-away context: what OpenGL runs on ("" when there is none).
std::string OpenGlRendererName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string renderer;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  if (context) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name) renderer = reinterpret_cast<const char*>(name);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return renderer;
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

// Splits the time because nanosleep refuses a nanosecond part of a billion or more: 1.25 becomes 1
// second and 250000000 nanoseconds. Zero or a negative time, as from a missed deadline, returns at
// once.
void SleepSeconds(double seconds) {
  if (seconds <= 0) return;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  // A signal can cut the sleep short. nanosleep then writes the remaining time back into ts, so
  // the loop continues with the rest instead of starting over.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// The probe runs in a child of its own: the OpenGL libraries it maps (Mesa with LLVM: tens of
// megabytes and dozens of threads) go away with it, so the game keeps only what it draws with.
// It is started before the game opens its display and asked for its answer only once the
// window is up, so the window shows while Mesa starts in the child. A child that cannot be
// made, fails or takes longer than a few seconds gives no answer.
struct RendererProbe {
  pid_t pid = -1;
  int answer = -1;  // read end of the pipe the child writes the renderer string to
};

constexpr size_t kLongestRendererName = 255;

RendererProbe StartRendererProbe() {
  RendererProbe probe;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return probe;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string name = SDL_Init(SDL_INIT_VIDEO) == 0 ? OpenGlRendererName() : "";
    name.resize(std::min(name.size(), kLongestRendererName));
    ssize_t written = name.empty() ? 0 : write(fds[1], name.data(), name.size());
    // No exit handlers: nothing of the parent's is the child's to end.
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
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

// The OpenGL renderer string the child found; "" for none.
std::string FinishRendererProbe(RendererProbe& probe) {
  if (probe.pid < 0) return "";
  std::string name;
  bool ended = false;  // the child closed the pipe: the answer is whole
  char buffer[kLongestRendererName + 1];
  while (!ended && name.size() <= kLongestRendererName) {
    pollfd wait{probe.answer, POLLIN, 0};
    int ready = poll(&wait, 1, 2500);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) break;
    ssize_t n = read(probe.answer, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = n == 0;
      break;
    }
    name.append(buffer, static_cast<size_t>(n));
  }
  close(probe.answer);
  if (!ended) kill(probe.pid, SIGKILL);
  while (waitpid(probe.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  probe = RendererProbe();
  return ended ? name : "";
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Half a second of identical pictures makes the window quiet: it then runs a frame on each event
// and otherwise ten a second.
constexpr int kQuietAfterFrames = 30;
constexpr double kQuietTick = 0.1;

// Seconds on a monotonic clock, unaffected by changes to the system's date. The zero point is
// arbitrary, so callers work with differences.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A caller built against another version gets null. Otherwise every call returns the same engine
// and adds a reference, to be given back with one Release.
HGE* hgeCreate(int version) {
  if (version != HGE_VERSION) return nullptr;
  if (!g_engine) g_engine = new HGE();
  g_engine->refs_++;
  return g_engine;
}

namespace {

void LogToEngine(const char* line) {
  // The line goes in as an argument, not as the format, because a '%' inside it would otherwise be
  // read as a conversion.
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
  // The sink goes first, so that lines logged by other modules during the teardown cannot reach an
  // engine that is being destroyed.
  SetLogSink(nullptr);
  if (impl_->initiated) System_Shutdown();
  if (impl_->logFile) std::fclose(impl_->logFile);
  if (impl_->record) std::fclose(impl_->record);
  delete impl_;
}

void HGE::Release() {
  if (--refs_ <= 0) {
    // Cleared before the deletion, so that no stale pointer remains and a later hgeCreate builds a
    // new engine.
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
      // An unchanged value must not touch the window, since switching modes rebuilds the canvas.
      // Before the window exists only the value is stored, and System_Initiate turns it into a
      // window flag.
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
      // Applied at once, so a change made during a frame does not wait for the next StartFrame.
      d.UpdateSystemPointer();
      break;
    case HGE_SHOWSPLASH:
      d.showSplash = value;
      break;
  }
}

// The frame function ends the loop by returning true. The render function runs after it in the
// same frame, and its result is ignored.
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
      // The window and the Renderer's logical size are made from these values, so later changes
      // are ignored and System_GetState keeps reporting the size in use.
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
    // Closes the current log. The next logged line then opens a file under the new name, while the
    // lines held in memory stay.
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

// The pointer belongs to the engine's own string and holds only until that title or log name is
// set again.
const char* HGE::System_GetState(hgeStringState state) const {
  return state == HGE_TITLE ? impl_->title.c_str() : impl_->logName.c_str();
}

const char* HGE::System_GetErrorMessage() const {
  return impl_->error.c_str();
}
// Stays 0 unless a snapshot asked for by a script could not be written, which makes it 3.
int HGE::System_GetExitStatus() const {
  return impl_->exitStatus;
}

const char* HGE::Resource_MakePath(const char* filename) {
  // With the folder "/opt/game/", "res/icon.png" gives "/opt/game/res/icon.png", an absolute path
  // comes back unchanged, and null or "" gives the folder itself. Copy the result before calling
  // again: the buffer is shared.
  Impl& d = *impl_;
  if (!filename || !*filename)
    d.pathBuffer = d.folder;
  else if (filename[0] == '/')
    d.pathBuffer = filename;
  else
    d.pathBuffer = d.folder + filename;
  return d.pathBuffer.c_str();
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
    RendererFacts facts;
    facts.forced = Variable("MORPA_RENDERER");
    facts.sdlDriver = Variable("SDL_RENDER_DRIVER");
    RendererProbe probe = NeedsOpenGlProbe(facts) ? StartRendererProbe() : RendererProbe();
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
    facts.glRenderer = FinishRendererProbe(probe);
    const RendererKind kind = ChooseRenderer(facts);
    System_Log("Renderer chosen: %s", DescribeChoice(facts, kind).c_str());
    const bool software = kind == RendererKind::Software;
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
    d.StartControllers();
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
  d.StopControllers();
  d.renderer.Shutdown();
  d.pictureFiles.clear();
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

// Brings the window in line with `windowed`, which the caller has already changed. Without a
// window there is nothing to do.
void HGE::Impl::UpdateFullscreen() {
  if (!window) return;
  // The size must be read before the switch, as afterwards it would be the screen's. A game that
  // started in full screen has saved none, so windowedW stays 0 and no size is restored.
  if (!windowed) SDL_GetWindowSize(window, &windowedW, &windowedH);
  SDL_SetWindowFullscreen(window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager X11 keeps reporting the full-screen size; asking for the old size
  // again brings size and pointer mapping back in step.
  if (windowed && windowedW > 0) SDL_SetWindowSize(window, windowedW, windowedH);
  // The canvas is fitted to the new size now instead of waiting for SDL's size event.
  renderer.Resized();
}

// --- the frame loop -------------------------------------------------------------------------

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
  if (options.headless || options.fixedStep) {
    // A window on a fixed step plays a script the same however slowly its frames come.
    delta = static_cast<float>(options.step);
  } else {
    // A stall (a dragged window, a slow disk) must not fast-forward the game by seconds.
    delta = static_cast<float>(std::clamp(now - lastFrameTime, 0.0, 0.25));
  }
  lastFrameTime = now;
  gameTime += delta;
  input.Repeat(gameTime);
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
  // Seen by one frame, however long the window slept before it.
  input.padDisconnected = false;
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
      lastWait = wait;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
      nextFrameDeadline = Now();
      return false;
    }
    double now = Now();
    nextFrameDeadline = std::max(nextFrameDeadline + period, now - period);
    lastWait = std::max(0.0, nextFrameDeadline - now);
    SleepSeconds(nextFrameDeadline - now);
  }
  return false;
}

double HGE::Impl::QuietWait() const {
  if (repeatedFrames < kQuietAfterFrames || !typing.empty() || !releaseNextFrame.empty() ||
      !padReleaseNextFrame.empty() || !afterFrame.empty() || input.Repeating())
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
  // Starts the clocks anew, so loading done since System_Initiate does not count as part of the
  // first frame.
  d.lastFrameTime = Now();
  d.nextFrameDeadline = d.lastFrameTime;
  // From now until the loop ends, HGE_WINDOWED follows the game and no longer the mode given in
  // the options.
  d.looping = true;
  while (!d.RunFrame(this)) {
  }
  d.looping = false;
  return true;
}

// --- time and random numbers ----------------------------------------------------------------

float HGE::Timer_GetTime() const {
  if (impl_->options.headless || impl_->options.fixedStep)
    return static_cast<float>(impl_->gameTime);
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
  // An empty or reversed range gives min and uses up no random number.
  if (max <= min) return min;
  // Both ends can come up. 64 bits are needed because the full int range has 2^32 values. The
  // multiplication scales the raw number without a division: for 1 to 6 the range is 6, and a raw
  // 2147483648 gives 3, so the result is 4.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  uint64_t r = (static_cast<uint64_t>(impl_->random()) * range) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float HGE::Random_Float(float min, float max) {
  // Dividing by 2^32 keeps u at 0 or above and below 1. The last rounding to float can still land
  // on max.
  double u = impl_->random() / 4294967296.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

// --- for tests ------------------------------------------------------------------------------

const std::vector<hgeQuad>& HGE::Debug_SceneQuads() const {
  return impl_->renderer.SceneQuads();
}
size_t HGE::Debug_PicturePixelsHeld() const {
  return impl_->renderer.TextureBytes();
}
size_t HGE::Debug_PictureCopiesHeld() const {
  return impl_->renderer.CopyBytes();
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
  // Stamped with the current time and put before the events still waiting, so the next StartFrame
  // applies it. It also makes the script non-empty, so losing the focus no longer suspends the
  // run.
  e.time = impl_->gameTime;
  impl_->script.insert(impl_->script.begin() + static_cast<long>(impl_->scriptNext), e);
  return true;
}

bool HGE::Debug_RunFrame() {
  return impl_->RunFrame(this);
}
double HGE::Debug_LastFrameWait() const {
  return impl_->lastWait;
}
