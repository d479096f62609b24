/*
 * Keeps for each mouse button and key a held level plus down and up edges that last until
 * EndFrame. Presses and releases go to the tap, if one is attached, before they change that state;
 * the named buttons and axes are then worked out from it on request. EndFrame must run after the
 * frame's readers, since it wipes the edges, the typed text and the finished touches.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace Engine {

namespace {
template <class State>
void Press(State& s) {
  // A repeated press while held, such as keyboard auto-repeat, raises no second down edge.
  if (!s.held) s.down = true;
  s.held = true;
}
template <class State>
void Release(State& s) {
  // A press and release within one frame leave down and up both set and held false, so a quick tap
  // is still noticed. A release without a press raises nothing.
  if (s.held || s.down) s.up = true;
  s.held = false;
}
}  // namespace

void Input::PressMouse(int button) {
  if (!Valid(button)) return;
  if (_tap != nullptr) _tap->MouseButton(button, true);
  Press(_mouse[button]);
}
void Input::ReleaseMouse(int button) {
  if (!Valid(button)) return;
  if (_tap != nullptr) _tap->MouseButton(button, false);
  Release(_mouse[button]);
}
void Input::PressKey(KeyCode key) {
  if (_tap != nullptr) _tap->Key(key, true);
  // The enum value is the array index, so every KeyCode passed in must lie below the size of
  // `_keys`.
  Press(_keys[static_cast<std::size_t>(key)]);
}
void Input::ReleaseKey(KeyCode key) {
  if (_tap != nullptr) _tap->Key(key, false);
  Release(_keys[static_cast<std::size_t>(key)]);
}

bool Input::GetButtonDown(std::string_view name) const {
  if (name == "Fire 1" || name == "Fire1") return GetMouseButtonDown(0) || GetKeyDown(KeyCode::LeftControl);
  if (name == "Jump") return GetKeyDown(KeyCode::Space);
  if (name == "Submit") return GetKeyDown(KeyCode::Return);
  if (name == "Cancel") return GetKeyDown(KeyCode::Escape);
  return false;
}

bool Input::GetButton(std::string_view name) const {
  if (name == "Fire 1" || name == "Fire1") return GetMouseButton(0) || GetKey(KeyCode::LeftControl);
  if (name == "Jump") return GetKey(KeyCode::Space);
  if (name == "Submit") return GetKey(KeyCode::Return);
  if (name == "Cancel") return GetKey(KeyCode::Escape);
  return false;
}

bool Input::GetButtonUp(std::string_view name) const {
  if (name == "Fire 1" || name == "Fire1") return GetMouseButtonUp(0) || GetKeyUp(KeyCode::LeftControl);
  if (name == "Jump") return GetKeyUp(KeyCode::Space);
  if (name == "Submit") return GetKeyUp(KeyCode::Return);
  if (name == "Cancel") return GetKeyUp(KeyCode::Escape);
  return false;
}

float Input::GetAxisRaw(std::string_view name) const {
  auto axis = [&](KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    // Two keys for one direction count once, and opposite ones cancel: A with LeftArrow gives -1,
    // A with D gives 0.
    if (GetKey(negA) || GetKey(negB)) v -= 1.0f;
    if (GetKey(posA) || GetKey(posB)) v += 1.0f;
    return v;
  };
  if (name == "Horizontal") return axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  return 0.0f;
}

void Input::EndFrame() {
  for (auto& b : _mouse) b.down = b.up = false;
  for (auto& k : _keys) k.down = k.up = false;
  // Finished touches must go before the loop below, which would turn them Stationary and so keep
  // them for good.
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2{0.0f};
  }
  _text.clear();
}

}  // namespace Engine
