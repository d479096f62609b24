#pragma once
// Screen points and rectangles: where a point of the screen falls on a user-interface rectangle.
//
// The screen point is followed along the camera's ray through it (no camera: straight into the
// screen along +z, screen pixels being world units, as for overlay canvases) to the plane of the
// rectangle. Pass the canvas's EventCamera() as the camera. Each call syncs the rectangle's layout
// chain first.

#include "platform/math/math.h"
#include "platform/ui/ui_camera.h"

namespace Engine {

class RectTransform;

class RectTransformUtility {
 public:
  /// The world point of `rect`'s plane under `screen`; false when the ray misses the plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const UICamera& camera, Vector3& world);
  /// The same point in `rect`'s local space (x, y; the pivot at the origin), whether or not it lies
  /// inside the rectangle; false when the ray misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const UICamera& camera, Vector2& local);
  /// Whether `screen` falls inside `rect` (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const UICamera& camera);
};

}  // namespace Engine
