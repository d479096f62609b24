#pragma once
// InputHelper: the pointer as the drawing input reads it — the primary mouse button and the first
// touch alike.
//
// Each query has a form that reads a given Input and one that reads the running world's.

#include "platform/input/input.h"
#include "platform/math/math.h"

namespace Quillon::Drawing {

class InputHelper {
 public:
  InputHelper() = delete;

  /// Screen point (x, y, 0): the mouse position while the primary button is held; otherwise the first
  /// touch's position when it is moving or stationary; otherwise (0, 0, 0). A touch that begins this
  /// frame therefore reads as (0, 0, 0).
  static Engine::Vector3 GetScreenTouchPosition(const Engine::Input& input);
  /// The primary mouse button went down this frame.
  static bool IsMouseDown(const Engine::Input& input);
  /// There is a touch and the first one began this frame.
  static bool IsTouchBegan(const Engine::Input& input);
  /// The primary mouse button went up this frame, or the first touch ended or was cancelled.
  static bool IsTouchEnded(const Engine::Input& input);

  static Engine::Vector3 GetScreenTouchPosition();
  static bool IsMouseDown();
  static bool IsTouchBegan();
  static bool IsTouchEnded();
};

}  // namespace Quillon::Drawing
