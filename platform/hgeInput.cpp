// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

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
