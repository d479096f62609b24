/*
 * Translates SDL events into engine input by two routes. Mouse, key and text events change
 * Engine::Input inside Handle, while finger events change a list of fingers that BeginFrame turns
 * into one set of touches. Both routes place points with the same view sizes, so stale sizes
 * misplace pointer and touches alike. TakeFrame also moves the finger list on to the next frame,
 * so calling it twice in a frame would lose phases.
 */
#include "app/desktop/input_feed.h"

#include <algorithm>

namespace App {

using Engine::KeyCode;
using Engine::Vector2;

// Letters, digits and function keys are mapped by their distance from the first key of their run,
// which needs KeyCode to list them in SDL's order without gaps. SDLK_c is 2 past SDLK_a, so it
// becomes KeyCode::A + 2.
KeyCode KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the Android-style back key
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    default:
      return KeyCode::None;
  }
}

int MouseButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The half unit aims at the pixel's centre, and subtracting from the drawable height turns y
// upwards. With an 800 x 600 window on a 1600 x 1200 drawable the scale is 2, so (0, 0) becomes
// (1, 1199). The max avoids dividing by a zero window size.
Vector2 WindowToScreen(const ViewSize& view, float x, float y) {
  float sx = static_cast<float>(view.drawableWidth) / static_cast<float>(std::max(1, view.windowWidth));
  float sy = static_cast<float>(view.drawableHeight) / static_cast<float>(std::max(1, view.windowHeight));
  return {(x + 0.5f) * sx, static_cast<float>(view.drawableHeight) - (y + 0.5f) * sy};
}

// Fractions name a position, not a pixel, so there is no half-unit shift: (0.25, 0.25) on a 1600 x
// 1200 drawable gives (400, 900).
Vector2 FingerToScreen(const ViewSize& view, float x, float y) {
  return {x * static_cast<float>(view.drawableWidth), (1.0f - y) * static_cast<float>(view.drawableHeight)};
}

// TouchTracker --------------------------------------------------------------------------------------

TouchTracker::Finger* TouchTracker::Find(SDL_FingerID finger) {
  // Ended fingers stay listed until they are reported; passing over them keeps a new press with
  // the same SDL id from changing the old one.
  for (Finger& f : _fingers)
    if (f.sdlId == finger && !f.ended) return &f;
  return nullptr;
}

// An id stays taken while its finger is listed, ended or not, so two fingers in one frame cannot
// share it. With 0 and 2 taken the answer is 1.
int TouchTracker::FreeId() const {
  for (int id = 0;; ++id)
    if (std::none_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; }))
      return id;
}

void TouchTracker::Down(SDL_FingerID finger, Vector2 position) {
  if (Finger* f = Find(finger)) {  // a down without its up: the old press is over
    f->ended = true;
    f->position = position;
  }
  Finger f;
  f.sdlId = finger;
  f.id = FreeId();
  f.position = f.reported = position;
  _fingers.push_back(f);
}

void TouchTracker::Move(SDL_FingerID finger, Vector2 position) {
  if (Finger* f = Find(finger)) {
    f->position = position;
    // Once set, this holds until the frame is taken: a finger that goes out and back between
    // frames is Moved with a zero delta.
    f->moved = f->moved || position != f->reported;
  }
}

void TouchTracker::Up(SDL_FingerID finger, Vector2 position) {
  if (Finger* f = Find(finger)) {
    f->moved = f->moved || position != f->reported;
    f->position = position;
    f->ended = true;
  }
}

void TouchTracker::CancelAll() {
  for (Finger& f : _fingers) {
    if (f.ended) continue;
    f.ended = true;
    f.canceled = true;
  }
}

std::vector<Engine::Touch> TouchTracker::TakeFrame() {
  std::vector<Engine::Touch> out;
  out.reserve(_fingers.size());
  for (Finger& f : _fingers) {
    Engine::Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.position - f.reported;
    if (f.began) {
      // A finger that also lifted already ends in the next frame: Began must be seen first.
      t.phase = Engine::TouchPhase::Began;
      t.deltaPosition = Vector2{0.0f};
    } else if (f.ended) {
      t.phase = f.canceled ? Engine::TouchPhase::Canceled : Engine::TouchPhase::Ended;
    } else {
      t.phase = f.moved ? Engine::TouchPhase::Moved : Engine::TouchPhase::Stationary;
    }
    out.push_back(t);
  }
  // Must run before began is cleared below: a finger that began and ended in this frame still has
  // it set, so it stays listed and ends next frame.
  std::erase_if(_fingers, [](const Finger& f) { return f.ended && !f.began; });
  for (Finger& f : _fingers) {
    f.began = false;
    f.moved = false;
    f.reported = f.position;
  }
  return out;
}

// InputFeed -----------------------------------------------------------------------------------------

bool InputFeed::Handle(const SDL_Event& event, Engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input.SetMousePosition(
          WindowToScreen(_view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      input.SetMousePosition(
          WindowToScreen(_view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      int button = MouseButtonFromSdl(event.button.button);
      // An unknown button has still moved the pointer, and the event counts as input.
      if (button < 0) return true;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PressMouse(button);
      else
        input.ReleaseMouse(button);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) return true;
      // A held key sends repeated downs; dropping those gives one press per hold.
      if (event.type == SDL_KEYUP)
        input.ReleaseKey(key);
      else if (event.key.repeat == 0)
        input.PressKey(key);
      return true;
    }
    case SDL_TEXTINPUT:
      input.AddText(event.text.text);
      return true;
    case SDL_FINGERDOWN:
      _touches.Down(event.tfinger.fingerId, FingerToScreen(_view, event.tfinger.x, event.tfinger.y));
      input.SetTouchSupported(true);
      return true;
    case SDL_FINGERMOTION:
      _touches.Move(event.tfinger.fingerId, FingerToScreen(_view, event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      _touches.Up(event.tfinger.fingerId, FingerToScreen(_view, event.tfinger.x, event.tfinger.y));
      return true;
    default:
      return false;
  }
}

void InputFeed::BeginFrame(Engine::Input& input) {
  // Touches are replaced every frame; with no finger down the list is empty.
  input.SetTouches(_touches.TakeFrame());
}

void InputFeed::ReleaseAll(Engine::Input& input) {
  for (int b = 0; b < Engine::Input::kMouseButtons; ++b)
    if (input.GetMouseButton(b)) input.ReleaseMouse(b);
  for (std::size_t k = 1; k < Engine::EnumNames<KeyCode>().size(); ++k)
    if (input.GetKey(static_cast<KeyCode>(k))) input.ReleaseKey(static_cast<KeyCode>(k));
  // The next BeginFrame reports these as Canceled, except that a finger not yet reported shows as
  // Began first.
  _touches.CancelAll();
}

}  // namespace App
