// SPDX-License-Identifier: GPL-3.0-or-later
// The engine interface the game is written against: window, frame loop, timer, input, random
// numbers, textures, quads and lines, the log, snapshots and launching files. One reference-counted
// object, reached through hgeCreate() and given back with Release().
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

constexpr int HGE_VERSION = 0x180;

// A texture handle; 0 is "no texture" (drawing with it uses plain vertex colours).
using HTEXTURE = uint32_t;

using hgeCallback = bool (*)();

enum hgeBoolState {
  HGE_WINDOWED,  // false: desktop full screen
  HGE_ZBUFFER,   // accepted, unused: the game orders its drawing itself
  HGE_TEXTUREFILTER,
  HGE_USESOUND,     // the engine has no sound of its own; accepted for completeness
  HGE_DONTSUSPEND,  // true: keep running while the window is minimised
  HGE_HIDEMOUSE,    // true: the system cursor is hidden over the window (default)
  HGE_SHOWSPLASH,   // the engine shows no logo of its own; accepted for completeness
};

enum hgeFuncState {
  HGE_FRAMEFUNC,
  HGE_RENDERFUNC,
};

enum hgeIntState {
  HGE_SCREENWIDTH,
  HGE_SCREENHEIGHT,
  HGE_SCREENBPP,
  HGE_ICON,  // icon resource number; 102 is the game's icon, "res/icon.png"
  HGE_FPS,   // frame limiter target; 0 = the display's refresh rate
};

enum hgeStringState {
  HGE_TITLE,
  HGE_LOGFILE,  // a relative name is placed in the log folder (see docs/automation.md)
};

// Blend modes of quads, sprites, animations, fonts and particles.
enum {
  BLEND_COLORMUL = 0,    // vertex colour multiplies the texture
  BLEND_COLORADD = 1,    // vertex colour is added to the texture
  BLEND_ALPHAADD = 0,    // additive blending onto the scene
  BLEND_ALPHABLEND = 2,  // normal alpha blending
  BLEND_NOZWRITE = 0,
  BLEND_ZWRITE = 4,
  BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE,
};

// Key codes: the Windows virtual-key values.
enum {
  HGEK_LBUTTON = 0x01,
  HGEK_RBUTTON = 0x02,
  HGEK_MBUTTON = 0x04,
  HGEK_BACKSPACE = 0x08,
  HGEK_TAB = 0x09,
  HGEK_ENTER = 0x0D,
  HGEK_SHIFT = 0x10,
  HGEK_CTRL = 0x11,
  HGEK_ALT = 0x12,
  HGEK_PAUSE = 0x13,
  HGEK_CAPSLOCK = 0x14,
  HGEK_ESCAPE = 0x1B,
  HGEK_SPACE = 0x20,
  HGEK_PGUP = 0x21,
  HGEK_PGDN = 0x22,
  HGEK_END = 0x23,
  HGEK_HOME = 0x24,
  HGEK_LEFT = 0x25,
  HGEK_UP = 0x26,
  HGEK_RIGHT = 0x27,
  HGEK_DOWN = 0x28,
  HGEK_INSERT = 0x2D,
  HGEK_DELETE = 0x2E,
  HGEK_0 = 0x30,  // digits 0x30..0x39
  HGEK_1,
  HGEK_2,
  HGEK_3,
  HGEK_4,
  HGEK_5,
  HGEK_6,
  HGEK_7,
  HGEK_8,
  HGEK_9,
  HGEK_A = 0x41,  // letters 0x41..0x5A
  HGEK_B,
  HGEK_C,
  HGEK_D,
  HGEK_E,
  HGEK_F,
  HGEK_G,
  HGEK_H,
  HGEK_I,
  HGEK_J,
  HGEK_K,
  HGEK_L,
  HGEK_M,
  HGEK_N,
  HGEK_O,
  HGEK_P,
  HGEK_Q,
  HGEK_R,
  HGEK_S,
  HGEK_T,
  HGEK_U,
  HGEK_V,
  HGEK_W,
  HGEK_X,
  HGEK_Y,
  HGEK_Z,
  HGEK_NUMPAD0 = 0x60,  // 0x60..0x69
  HGEK_MULTIPLY = 0x6A,
  HGEK_ADD = 0x6B,
  HGEK_SUBTRACT = 0x6D,
  HGEK_DECIMAL = 0x6E,
  HGEK_DIVIDE = 0x6F,
  HGEK_F1 = 0x70,  // 0x70..0x7B
  HGEK_F2,
  HGEK_F3,
  HGEK_F4,
  HGEK_F5,
  HGEK_F6,
  HGEK_F7,
  HGEK_F8,
  HGEK_F9,
  HGEK_F10,
  HGEK_F11,
  HGEK_F12,
  HGEK_MINUS = 0xBD,
  HGEK_EQUALS = 0xBB,
  HGEK_COMMA = 0xBC,
  HGEK_PERIOD = 0xBE,
  HGEK_SLASH = 0xBF,
  HGEK_KEYCOUNT = 256,
};

// One key press of this frame, as the GUI's text controls need it: the key code and the character
// it typed (0 when it typed none, or one outside ASCII).
struct hgeKeyClick {
  int key;
  int chr;
};

struct hgeVertex {
  float x, y;    // window pixels, origin top left
  float z;       // accepted, unused
  uint32_t col;  // ARGB
  float tx, ty;  // texture coordinates, 0..1 over the texture's device size
};

struct hgeTriple {
  hgeVertex v[3];
  HTEXTURE tex;
  int blend;
};

struct hgeQuad {
  hgeVertex v[4];  // top left, top right, bottom right, bottom left
  HTEXTURE tex;
  int blend;
};

// Everything a launch can set from the command line (see docs/automation.md). The engine reads
// the part it needs; the game reads the rest (the save folder) through System_GetLaunchOptions().
struct LaunchOptions {
  bool headless = false;
  int windowMode = 0;  // 0: as the game decides, 1: --windowed, 2: --fullscreen
  bool haveSeed = false;
  uint32_t seed = 0;
  double step = 1.0 / 60.0;  // headless time step, seconds
  bool fixedStep = false;    // a window's frames advance by step too (--step): repeatable runs
  long long frames = -1;     // end after this many frames; -1: no limit
  std::string dataDir;       // the game folder; empty: the executable's folder
  std::string saveDir;       // the save folder; empty: $XDG_DATA_HOME/Morpa
  std::string scriptFile;
  std::string recordFile;
  std::string snapshotDir;
  std::string logFile;
  std::string language;  // --language: this run's language code, or "auto"; empty: the setting's
};

class HGE {
 public:
  // --- lifetime --------------------------------------------------------------------------------
  void Release();

  // Applies command-line options; call before System_Initiate. False (with the reason in
  // System_GetErrorMessage) when a script cannot be read.
  bool System_Configure(const LaunchOptions& options);
  const LaunchOptions& System_GetLaunchOptions() const;

  bool System_Initiate();
  void System_Shutdown();
  // Runs the loop until the frame function returns true, the window closes, the script quits or
  // --frames is reached. False when the loop could not run (not initiated, no frame function).
  bool System_Start();
  const char* System_GetErrorMessage() const;
  // Non-zero after a run that must end with a failing exit status (script error).
  int System_GetExitStatus() const;

  void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void System_LogV(const char* format, va_list args);
  // Opens the file or address with its associated program (xdg-open, never through a shell)
  // without waiting for it; the launcher is reaped by a later frame once it has ended. Headless
  // runs only log and remember the path.
  bool System_Launch(const char* path);
  // Writes a PNG of what the window shows now. With no name the engine picks the next free
  // "shotNNN.png" in the snapshot folder. A relative name is placed in that folder.
  bool System_Snapshot(const char* filename = nullptr);
  // A message box (error or information). Headless runs log it and remember it instead.
  void System_MessageBox(const char* text, const char* caption, bool error);
  // The desktop's size; false when it cannot be read.
  bool System_GetDesktopMode(int* width, int* height);

  void System_SetState(hgeBoolState state, bool value);
  void System_SetState(hgeFuncState state, hgeCallback value);
  void System_SetState(hgeIntState state, int value);
  void System_SetState(hgeStringState state, const char* value);
  bool System_GetState(hgeBoolState state) const;
  hgeCallback System_GetState(hgeFuncState state) const;
  int System_GetState(hgeIntState state) const;
  const char* System_GetState(hgeStringState state) const;

  // The game folder with a trailing '/' (filename null), or filename made absolute against it.
  const char* Resource_MakePath(const char* filename = nullptr);
  // The language whose drawings of the pictures are preferred: a picture "res/X" of the game
  // folder is read from "res/lang/CODE/X" when the folder holds that file. Pictures loaded
  // already are read again in the new language, keeping their handles, so what draws them shows
  // the new words from the next frame on. "" (the default) or "en": the pictures as they are.
  // Returns how many pictures changed.
  int Resource_SetLanguage(const char* code);
  const char* Resource_GetLanguage() const;
  // The file the picture at filename is read from in the current language, made absolute.
  std::string Resource_PictureFile(const char* filename);

  // --- time and random numbers -----------------------------------------------------------------
  float Timer_GetTime() const;
  float Timer_GetDelta() const;
  int Timer_GetFPS() const;

  void Random_Seed(uint32_t seed);
  int Random_Int(int min, int max);  // both ends included
  float Random_Float(float min, float max);

  // --- input -----------------------------------------------------------------------------------
  void Input_GetMousePos(float* x, float* y) const;  // logical 800x600 pixels
  bool Input_IsMouseOver() const;
  int Input_GetMouseWheel() const;  // notches this frame, positive away from the player
  bool Input_KeyDown(int key) const;
  bool Input_KeyUp(int key) const;
  bool Input_GetKeyState(int key) const;
  int Input_GetKey() const;   // last key pressed this frame, 0 if none
  int Input_GetChar() const;  // last character typed this frame, 0 if none
  const std::vector<hgeKeyClick>& Input_GetKeyClicks() const;
  // True in the frame the player pressed F11 or Alt+Enter. Those keys never reach the game as
  // keys; what the toggle changes (and whether it is remembered) is the game's to decide.
  bool Input_FullScreenToggle() const;
  // True in the one frame after a game controller went away (unplugged, out of battery), for a
  // level to pause in; the keys it held are up by then. Controllers themselves are seen only as
  // the keys they press (see docs/automation.md).
  bool Input_PadDisconnected() const;

  // --- drawing ---------------------------------------------------------------------------------
  bool Gfx_BeginScene(HTEXTURE target = 0);
  void Gfx_EndScene();
  void Gfx_Clear(uint32_t color);
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF,
                      float z = 0.5f);
  void Gfx_RenderTriple(const hgeTriple* triple);
  void Gfx_RenderQuad(const hgeQuad* quad);
  // Draws only inside the rectangle; all zero resets to the whole window.
  void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);
  // The frame drawn so far is a background that changes seldom (a sky and a ground, a board):
  // the renderer may keep it composed and copy it, mending it only where its draws change. The
  // picture is the same either way.
  void Gfx_EndBackground();

  // --- textures --------------------------------------------------------------------------------
  HTEXTURE Texture_Load(const char* filename, uint32_t size = 0, bool bMipmap = false);
  // Starts decoding a picture file in the background; a later Texture_Load of the same file
  // then only hands the pixels over. Harmless for files never loaded (freed at shutdown).
  void Texture_Prefetch(const char* filename);
  // A texture made from 32-bit ARGB pixels, rows top to bottom (font atlases, generated pictures).
  HTEXTURE Texture_CreateFromPixels(int width, int height, const uint32_t* argb);
  HTEXTURE Texture_Create(int width, int height);  // transparent
  void Texture_Free(HTEXTURE tex);
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) const;
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) const;
  // True when every pixel of the texture is fully opaque.
  bool Texture_IsOpaque(HTEXTURE tex) const;

  // --- for tests -------------------------------------------------------------------------------
  // The quads drawn since the last Gfx_BeginScene (lines and triples are stored as quads too).
  const std::vector<hgeQuad>& Debug_SceneQuads() const;
  const std::vector<std::string>& Debug_LogLines() const;
  const std::vector<std::string>& Debug_MessageBoxes() const;  // "caption: text"
  const std::vector<std::string>& Debug_Launches() const;
  // Whether the system's pointer is shown over the window (never without a window).
  bool Debug_SystemPointerShown() const;
  // Feeds one input script line now, as if it were due this frame (tests drive input this way).
  bool Debug_InjectInput(const char* scriptLine);
  // Runs one frame of the loop (frame function, render function, pacing) outside System_Start;
  // returns true when the loop would end.
  bool Debug_RunFrame();
  // How long the last frame in a window waited before the next, as the loop reckoned it: up to
  // one display period at full rate, the slow tick while the picture stays the same. Tests read
  // this rather than the wall clock, which a busy machine stretches.
  double Debug_LastFrameWait() const;
  // The files System_Snapshot wrote, in order.
  const std::vector<std::string>& Debug_Snapshots() const;
  // The uncompressed pixels the pictures hold now, in bytes (pictures off screen hold none).
  size_t Debug_PicturePixelsHeld() const;
  // The pixels of the scaled and unpacked copies of pictures kept for drawing, in bytes.
  size_t Debug_PictureCopiesHeld() const;

  struct Impl;
  Impl* impl() { return impl_; }

 private:
  friend HGE* hgeCreate(int version);
  HGE();
  ~HGE();
  HGE(const HGE&) = delete;
  HGE& operator=(const HGE&) = delete;
  Impl* impl_;
  int refs_ = 0;
};

// The engine object; every call takes a reference. Version must be HGE_VERSION.
HGE* hgeCreate(int version);
