#pragma once
// Input: the pointer, touches and keys as the game sees them in the current frame.
//
// The front-end (or a test script) feeds events between frames; "down" and "up" hold for the next
// frame only, "held" until released. Screen coordinates are pixels from the bottom-left corner.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"

namespace Engine {

QUILLON_ENUM(KeyCode, None, Return, Space, Escape, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
             LeftShift, RightShift, LeftControl, RightControl, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L,
             M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6,
             Alpha7, Alpha8, Alpha9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12);

QUILLON_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// Sees every event fed to an Input, just before it applies (the replay recorder). Each call does
/// nothing by default.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void MouseMoved(Vector2 /*screen*/) {}
  virtual void MouseButton(int /*button*/, bool /*down*/) {}
  virtual void Key(KeyCode /*key*/, bool /*down*/) {}
  virtual void Touches(const std::vector<Touch>& /*touches*/) {}
  virtual void TouchSupported(bool /*supported*/) {}
  virtual void Text(std::string_view /*text*/) {}
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr int kKeyCount = static_cast<int>(EnumNames<KeyCode>().size());

  // Queries -----------------------------------------------------------------------------------------
  /// Mouse button `button` (0 = primary) went down in this frame.
  bool GetMouseButtonDown(int button) const { return Valid(button) && _mouse[button].down; }
  bool GetMouseButton(int button) const { return Valid(button) && _mouse[button].held; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && _mouse[button].up; }
  /// Pointer position in screen pixels (z = 0).
  Vector3 MousePosition() const { return {_mousePosition, 0.0f}; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  /// The touch at `index` (0 to TouchCount() - 1).
  const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
  bool TouchSupported() const { return _touchSupported; }

  bool GetKeyDown(KeyCode key) const { return KeyState(key).down; }
  bool GetKey(KeyCode key) const { return KeyState(key).held; }
  bool GetKeyUp(KeyCode key) const { return KeyState(key).up; }

  /// Named buttons: "Fire 1" (primary mouse button or left control), "Jump" (space), "Submit" (return),
  /// "Cancel" (escape). Unknown names are never pressed.
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// "Horizontal" and "Vertical": -1, 0 or 1 from the arrows and A/D, W/S.
  float GetAxisRaw(std::string_view name) const;

  // Feeding -----------------------------------------------------------------------------------------
  void SetMousePosition(Vector2 screen) {
    if (_tap != nullptr) _tap->MouseMoved(screen);
    _mousePosition = screen;
  }
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  /// Replaces the touches of the coming frame.
  void SetTouches(std::vector<Touch> touches) {
    if (_tap != nullptr) _tap->Touches(touches);
    _touches = std::move(touches);
  }
  void SetTouchSupported(bool supported) {
    if (_tap != nullptr) _tap->TouchSupported(supported);
    _touchSupported = supported;
  }
  /// Text typed since the last frame (developer console).
  void AddText(std::string_view text) {
    if (_tap != nullptr) _tap->Text(text);
    _text += text;
  }
  /// The tap that sees every event fed from now on (null: none). The caller keeps it alive while set.
  void SetTap(InputTap* tap) { _tap = tap; }
  const std::string& TypedText() const { return _text; }

  /// Ends the frame: "down" and "up" become false; ended touches go, the others become stationary.
  void EndFrame();

 private:
  struct ButtonState {
    bool down = false;
    bool held = false;
    bool up = false;
  };
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  const ButtonState& KeyState(KeyCode key) const { return _keys[static_cast<std::size_t>(key)]; }

  std::array<ButtonState, kMouseButtons> _mouse{};
  std::array<ButtonState, kKeyCount> _keys{};
  Vector2 _mousePosition{0.0f};
  std::vector<Touch> _touches;
  bool _touchSupported = false;
  std::string _text;
  InputTap* _tap = nullptr;
};

}  // namespace Engine
