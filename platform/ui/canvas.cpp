/*
 * Works out how a canvas meets the screen: which canvas is its root, how many pixels a unit takes,
 * and where a screen-space root places itself. Root, scale and sorting order are found afresh on
 * each call by walking up the parents, so they follow changes in the hierarchy. Setters that
 * affect draw order or root placement notify UIDisplay, while ApplyRoot writes the rectangle and
 * the transform, and only where they differ.
 */
#include "platform/ui/canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_display.h"

namespace Engine {

namespace {
// EventCamera returns a reference, so the empty camera for overlays has to outlive the call.
const UICamera kNoCamera;

// Skips equal values so that a layout pass which finds the same pose leaves the transform
// untouched. The scale is local: a scaled parent would alter the final size.
void SetIfChanged(Transform& t, Vector3 position, Quaternion rotation, Vector3 scale) {
  if (t.Position() != position) t.SetPosition(position);
  if (t.Rotation() != rotation) t.SetRotation(rotation);
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
}
}  // namespace

void Canvas::OnCreated() {
  RectTransform& rect = RectTransform::Of(gameObject());
  rect._drivenBy = this;
  UIDisplay::Of(world()).Register(*this);
  rect.MarkChanged();
  // Placed at once, so the rectangle already fits the screen before the next layout pass.
  if (DrivesItsRect()) ApplyRoot();
}

void Canvas::OnDestroyed() {
  UIDisplay::Of(world()).CanvasGone();
  // Only a screen-space canvas is in the list of those that place themselves.
  if (_renderMode != CanvasRenderMode::WorldSpace) UIDisplay::MarkCanvasesChanged();
  // The rectangle, when it stays, is placed by its anchors again.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->MarkChanged();
}

// What the draw order and the root placement depend on: a change tells the display.
void Canvas::SetRenderMode(CanvasRenderMode mode) {
  if (_renderMode == mode) return;
  _renderMode = mode;
  UIDisplay::MarkCanvasesChanged();
}

void Canvas::SetSortingOrder(int order) {
  if (_sortingOrder == order) return;
  _sortingOrder = order;
  UIDisplay::MarkCanvasesChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  if (_overrideSorting == value) return;
  _overrideSorting = value;
  UIDisplay::MarkCanvasesChanged();
}

void Canvas::SetWorldCamera(UICamera camera) {
  // Read before the move below replaces the camera. Only gaining or losing a camera is reported,
  // as that decides whether a ScreenSpaceCamera canvas counts as an overlay; swapping one camera
  // for another is not.
  const bool had = static_cast<bool>(_worldCamera);
  _worldCamera = std::move(camera);
  if (had != static_cast<bool>(_worldCamera)) UIDisplay::MarkCanvasesChanged();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  // The negated test also rejects NaN. EffectiveScaleFactor divides by both sides and takes
  // logarithms, which needs positive numbers.
  if (!(resolution.x > 0.0f && resolution.y > 0.0f))
    throw std::invalid_argument("Canvas.SetReferenceResolution: both sides must be positive (got " +
                                std::to_string(resolution.x) + " x " + std::to_string(resolution.y) + ")");
  _referenceResolution = resolution;
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0.0f))
    throw std::invalid_argument("Canvas.SetScaleFactor: the factor must be positive (got " +
                                std::to_string(factor) + ")");
  _scaleFactor = factor;
}

float Canvas::EffectiveScaleFactor() const {
  const Canvas& root = RootCanvas();
  // A nested canvas uses its root's scale; its own scale mode and factor have no effect.
  if (&root != this) return root.EffectiveScaleFactor();
  if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
  Vector2 screen = UIDisplay::Of(world()).ScreenSize();
  float logWidth = std::log2(screen.x / _referenceResolution.x);
  float logHeight = std::log2(screen.y / _referenceResolution.y);
  // Blending logarithms lets opposite changes cancel out. With a reference of 1080 x 1920, a
  // screen of 2160 x 960 and a match of 0.5, the logs are 1 and -1, so the factor is 1; a plain
  // average of 2 and 0.5 would give 1.25.
  return std::exp2(LerpUnclamped(logWidth, logHeight, _match));
}

const UICamera& Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  if (root._renderMode == CanvasRenderMode::ScreenSpaceOverlay) return kNoCamera;
  return root._worldCamera;
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled())
      return false;
  return true;
}

// Goes on to the top instead of stopping at the first hit, so the highest enabled canvas wins.
// Without one above, the canvas is its own root, even when disabled.
const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled())
      root = canvas;
  return *root;
}

Canvas& Canvas::RootCanvas() {
  return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas());
}

int Canvas::EffectiveSortingOrder() const {
  if (_overrideSorting || IsRootCanvas()) return _sortingOrder;
  return RootCanvas()._sortingOrder;
}

bool Canvas::IsOverlay() const {
  const Canvas& root = RootCanvas();
  return root._renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
         (root._renderMode == CanvasRenderMode::ScreenSpaceCamera && !root._worldCamera);
}

RectTransform& Canvas::rectTransform() const {
  return RectTransform::Of(gameObject());
}

bool Canvas::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, EventCamera(), local);
}

bool Canvas::DrivesItsRect() const {
  return _renderMode != CanvasRenderMode::WorldSpace && IsRootCanvas();
}

// Overwrites anchors, pivot and size, so callers test DrivesItsRect first, as OnCreated does.
void Canvas::ApplyRoot() {
  RectTransform& rect = rectTransform();
  Vector2 screen = UIDisplay::Of(world()).ScreenSize();
  float scale = EffectiveScaleFactor();
  // A screen 2160 pixels wide at scale 2 gives a rectangle 1080 units wide.
  const Vector2 size = screen / scale;
  if (rect._anchorMin != Vector2{0.0f} || rect._anchorMax != Vector2{0.0f} || rect._pivot != Vector2{0.5f} ||
      rect._sizeDelta != size) {
    rect._anchorMin = Vector2{0.0f};
    rect._anchorMax = Vector2{0.0f};
    rect._pivot = Vector2{0.5f};
    rect._sizeDelta = size;
    rect.MarkChanged();
  }
  // When the camera cannot place the canvas, it falls back to the overlay pose: a 1080 x 1920
  // screen puts the centre at (540, 960, 0).
  if (_renderMode == CanvasRenderMode::ScreenSpaceCamera && _worldCamera && PlaceBeforeCamera(screen, scale))
    return;
  SetIfChanged(transform(), {screen * 0.5f, 0.0f}, kIdentity, Vector3{scale});
}

// Intersects the rays through three screen corners with a plane square to the central ray. Returns
// false, with the transform untouched, when a ray is missing, misses the plane, or the corners
// span no area.
bool Canvas::PlaceBeforeCamera(Vector2 screen, float scale) {
  auto center = _worldCamera.ScreenPointToRay(screen * 0.5f);
  auto bottomLeft = _worldCamera.ScreenPointToRay({0.0f, 0.0f});
  auto bottomRight = _worldCamera.ScreenPointToRay({screen.x, 0.0f});
  auto topLeft = _worldCamera.ScreenPointToRay({0.0f, screen.y});
  if (!center || !bottomLeft || !bottomRight || !topLeft) return false;
  Vector3 middle = center->GetPoint(_planeDistance);
  Plane plane(center->direction, middle);
  float enterBL = 0.0f, enterBR = 0.0f, enterTL = 0.0f;
  if (!plane.Raycast(*bottomLeft, enterBL) || !plane.Raycast(*bottomRight, enterBR) ||
      !plane.Raycast(*topLeft, enterTL))
    return false;
  Vector3 origin = bottomLeft->GetPoint(enterBL);
  Vector3 across = bottomRight->GetPoint(enterBR) - origin;
  Vector3 up = topLeft->GetPoint(enterTL) - origin;
  float width = glm::length(across);
  if (width <= 0.0f || glm::length(up) <= 0.0f) return false;
  // The canvas's x runs along the screen's bottom edge and its y up the screen, whatever the camera's
  // own conventions.
  Vector3 x = across / width;
  // Removes the part of up that runs along x, since the matrix is a pure rotation only when its
  // axes are perpendicular.
  Vector3 y = SafeNormalize(up - x * glm::dot(up, x));
  Vector3 z = glm::cross(x, y);
  Quaternion rotation = glm::quat_cast(glm::mat3(x, y, z));
  // Width over screen pixels is the world size of a pixel, and times scale that of a canvas unit.
  // A view 10 wide on 1000 pixels at scale 2 gives 0.02, so the 500-unit rectangle spans 10 again.
  SetIfChanged(transform(), middle, rotation, Vector3{width * scale / screen.x});
  return true;
}

}  // namespace Engine
