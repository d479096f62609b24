/*
 * Carries a screen point to a rectangle's plane, from there into its local space, and from there
 * to an inside test, each step built on the one before. The output arguments are written only when
 * the call returns true.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const UICamera& camera, Vector3& world) {
  rect.SyncChain();
  const Transform& t = rect.transform();
  // The plane passes through the pivot and faces along the object's rotation.
  Vector3 normal = t.Rotation() * Axis::Forward;
  Vector3 point = t.Position();
  if (auto ray = camera.ScreenPointToRay(screen)) {
    Plane plane(normal, point);
    float enter = 0.0f;
    if (!plane.Raycast(*ray, enter)) return false;
    world = ray->GetPoint(enter);
    return true;
  }
  // No camera: the line through (x, y) along z, in either direction.
  Vector3 origin{screen.x, screen.y, 0.0f};
  float along = normal.z;
  // A plane seen edge-on along z has a normal with almost no z part, and the division below would
  // blow up.
  if (std::abs(along) < 1e-6f) return false;
  // For an unrotated rectangle at z = 5 the dot product is 5 and `along` is 1, so the point lands
  // at z = 5.
  world = origin + Axis::Forward * (glm::dot(normal, point - origin) / along);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const UICamera& camera, Vector2& local) {
  Vector3 world{0.0f};
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = Vector2(rect.transform().InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const UICamera& camera) {
  Vector2 local{0.0f};
  // The test is made in local space, so it also holds for rotated and scaled rectangles.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.LocalRect().Contains(local);
}

}  // namespace Engine
