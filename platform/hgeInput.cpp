// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/hgeImpl.h"

// --- events, recording and input scripts ----------------------------------------------------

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
            pads.Forget();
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
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        ControllerEvent(ev);
        break;
    }
  }
  // Only where the stick gives another arrow is it recorded: the game sees nothing else of it,
  // and a stick sends hundreds of moves a second.
  for (int pad : pads.SettleSticks(input, gameTime)) {
    float x, y;
    if (pads.Stick(pad, x, y)) RecordEvent(ScriptEvent::Pad, 0, x, y, "", ScriptEvent::PadStick);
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
    case ScriptEvent::Pad:
      ApplyPadLine(e);
      break;
  }
  if (e.kind == ScriptEvent::Down) input.RepeatWhileHeld(e.key, gameTime);
  (void)hge;
}

void HGE::Impl::FeedScript(HGE* hge) {
  for (int key : releaseNextFrame) input.KeyUp(key);
  releaseNextFrame.clear();
  std::vector<int> padReleases;
  padReleases.swap(padReleaseNextFrame);
  for (int button : padReleases) SetScriptPadButton(static_cast<PadButton>(button), false);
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

// --- game controllers -----------------------------------------------------------------------

namespace {

// The pad of a headless script: SDL's instance ids are never negative.
constexpr int kScriptPadId = -2;
constexpr const char* kScriptPadName = "Morpa script pad";

struct SdlPadButton {
  SDL_GameControllerButton sdl;
  PadButton button;
};

const SdlPadButton kSdlPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

PadButton FromSdlButton(int sdl) {
  for (const SdlPadButton& b : kSdlPadButtons)
    if (b.sdl == sdl) return b.button;
  return PadButton::Count;
}

SDL_GameControllerButton ToSdlButton(PadButton button) {
  for (const SdlPadButton& b : kSdlPadButtons)
    if (b.button == button) return b.sdl;
  return SDL_CONTROLLER_BUTTON_INVALID;
}

float AxisValue(Sint16 value) {
  return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

Sint16 AxisRaw(float value) {
  return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

void HGE::Impl::StartControllers() {
  // Pads are read whoever has the keyboard: a scripted run under a display without a window
  // manager never gets the focus. Presses in the background are dropped here instead (see
  // ControllerEvent), as a player at another window expects.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (g_engine) g_engine->System_Log("No game controllers: %s", SDL_GetError());
    return;
  }
  controllersRunning = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

void HGE::Impl::StopControllers() {
  if (!controllersRunning) return;
  DisconnectScriptPad();
  for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
  controllers.clear();
  pads = PadKeys();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersRunning = false;
}

void HGE::Impl::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    if (g_engine)
      g_engine->System_Log("Cannot open the game controller %s: %s",
                           SDL_GameControllerNameForIndex(deviceIndex), SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // Opened at start and announced again by its event, or opened by a script first: SDL counts
  // the opens, so the second one is given back.
  if (pads.Connected(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  controllers.push_back(c);
  pads.Connect(id);
  const char* name = SDL_GameControllerName(c);
  if (g_engine) g_engine->System_Log("Game controller connected: %s", name ? name : "unnamed");
}

void HGE::Impl::CloseController(SDL_JoystickID id) {
  for (size_t i = 0; i < controllers.size(); ++i) {
    SDL_GameController* c = controllers[i];
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) continue;
    const char* name = SDL_GameControllerName(c);
    if (g_engine) g_engine->System_Log("Game controller disconnected: %s", name ? name : "unnamed");
    SDL_GameControllerClose(c);
    controllers.erase(controllers.begin() + static_cast<long>(i));
    break;
  }
  if (!pads.Connected(id)) return;
  pads.Disconnect(id, input);
  RecordEvent(ScriptEvent::Pad, 0, 0, 0, "", ScriptEvent::PadDisconnect);
}

void HGE::Impl::ControllerEvent(const SDL_Event& ev) {
  // In the background the game sleeps, and the player is pressing buttons for another program.
  bool ignorePresses = inactive && script.empty();
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(ev.cdevice.which);  // a device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(ev.cdevice.which);  // an instance id
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton button = FromSdlButton(ev.cbutton.button);
      bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      if (button == PadButton::Count || (down && ignorePresses)) break;
      pads.Button(ev.cbutton.which, button, down, input, gameTime);
      RecordEvent(ScriptEvent::Pad, static_cast<int>(button), 0, 0, "",
                  down ? ScriptEvent::PadDown : ScriptEvent::PadUp);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      bool vertical = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
      if ((!vertical && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) || ignorePresses) break;
      pads.StickAxis(ev.caxis.which, vertical, AxisValue(ev.caxis.value));
      break;
    }
  }
}

void HGE::Impl::ConnectScriptPad() {
  if (!controllersRunning) {
    if (pads.Connected(kScriptPadId)) return;
    pads.Connect(kScriptPadId);
    if (g_engine) g_engine->System_Log("Game controller connected: %s", kScriptPadName);
    return;
  }
  if (scriptPad) return;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = kScriptPadName;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  scriptPad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!scriptPad) {
    if (g_engine) g_engine->System_Log("No virtual game controller: %s", SDL_GetError());
    return;
  }
  // Opened at once rather than on its event: buttons the script sets in this frame must reach
  // an open controller, or SDL would drop them.
  OpenController(index);
}

void HGE::Impl::DisconnectScriptPad() {
  padReleaseNextFrame.clear();
  if (!controllersRunning) {
    if (!pads.Connected(kScriptPadId)) return;
    pads.Disconnect(kScriptPadId, input);
    if (g_engine) g_engine->System_Log("Game controller disconnected: %s", kScriptPadName);
    return;
  }
  if (!scriptPad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(scriptPad);
  SDL_JoystickClose(scriptPad);
  scriptPad = nullptr;
  // SDL announces the removal with an event, which closes the game's side as it does for a
  // pad pulled out of its socket.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void HGE::Impl::SetScriptPadButton(PadButton button, bool down) {
  if (scriptPad)
    SDL_JoystickSetVirtualButton(scriptPad, ToSdlButton(button), down ? 1 : 0);
  else if (!controllersRunning)
    pads.Button(kScriptPadId, button, down, input, gameTime);
}

void HGE::Impl::ApplyPadLine(const ScriptEvent& e) {
  switch (e.amount) {
    case ScriptEvent::PadConnect:
      ConnectScriptPad();
      return;
    case ScriptEvent::PadDisconnect:
      DisconnectScriptPad();
      return;
    default:
      break;
  }
  // A line for the pad plugs it in first, so a script needs no "pad connect".
  ConnectScriptPad();
  if (e.amount == ScriptEvent::PadStick) {
    if (scriptPad) {
      SDL_JoystickSetVirtualAxis(scriptPad, SDL_CONTROLLER_AXIS_LEFTX, AxisRaw(e.x));
      SDL_JoystickSetVirtualAxis(scriptPad, SDL_CONTROLLER_AXIS_LEFTY, AxisRaw(e.y));
    } else if (!controllersRunning) {
      // Through the same rounding as SDL's numbers.
      pads.StickAxis(kScriptPadId, false, AxisValue(AxisRaw(e.x)));
      pads.StickAxis(kScriptPadId, true, AxisValue(AxisRaw(e.y)));
      pads.SettleSticks(input, gameTime);
    }
    return;
  }
  PadButton button = static_cast<PadButton>(e.key);
  SetScriptPadButton(button, e.amount != ScriptEvent::PadUp);
  if (e.amount == ScriptEvent::PadTap) padReleaseNextFrame.push_back(e.key);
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
bool HGE::Input_PadDisconnected() const {
  return impl_->input.padDisconnected;
}
