/*
 * Places a rectangle against its parent's and keeps the object's Transform in step. Changing the
 * anchors, pivot or size stores the value, marks the rectangle with the display so that those
 * below it follow, and syncs this one at once. A sync moves the local position only by the
 * difference between the new anchor reference point and the one last applied, so movement made
 * directly on the Transform survives. A rectangle driven by a canvas is left to that canvas
 * instead.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_display.h"

namespace Engine {

// A side of zero length gives 0 instead of dividing by zero. The result is not clamped: with x =
// 10 and width = 20, p.x = 40 gives 1.5.
Vector2 UIRect::Normalize(Vector2 p) const {
  return {width != 0.0f ? (p.x - x) / width : 0.0f, height != 0.0f ? (p.y - y) / height : 0.0f};
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

void RectTransform::OnCreated() {
  // The first UI object brings the display, the pointer dispatch and the tweens together: a system
  // made later, from inside another system's hook (a click, a tween's completion), would be added
  // to the world's list of systems while the world walks it.
  Tweens::Of(world());
  UIDisplay::Of(world()).Register(*this);
  // The applied reference starts at zero, so this adds the whole anchor reference to the position
  // the object already has, and that position becomes its anchored position.
  Sync();
}

void RectTransform::OnDestroyed() {
  // The rectangles below are roots from now on. (When the whole object goes, its children are gone
  // already.)
  if (_display == nullptr) return;
  for (Transform* child : transform().Children()) _display->MarkSubtree(child->gameObject());
}

void RectTransform::MarkChanged() {
  if (_display != nullptr) _display->MarkChanged(*this);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  if (_anchorMin != anchor) MarkChanged();
  _anchorMin = anchor;
  Sync();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (_anchorMax != anchor) MarkChanged();
  _anchorMax = anchor;
  Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchorMin = min;
  _anchorMax = max;
  MarkChanged();
  Sync();
}

// With the anchors apart, the pivot also picks the reference point between them, so a new pivot
// can move the object while its anchored position stays the same.
void RectTransform::SetPivot(Vector2 pivot) {
  if (_pivot != pivot) MarkChanged();
  _pivot = pivot;
  Sync();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  if (_sizeDelta != sizeDelta) MarkChanged();
  _sizeDelta = sizeDelta;
  Sync();
}

// Measured from the reference last applied, not a fresh one, so a parent resized since the last
// sync does not distort the result.
Vector2 RectTransform::AnchoredPosition() const {
  return Vector2(transform().LocalPosition()) - _appliedReference;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Brings the applied reference up to date first; against a stale one the object would sit off by
  // the reference's move until the next sync.
  Sync();
  SetLocalXY(_appliedReference + position);
}

void RectTransform::Stretch() {
  _anchorMin = Vector2{0.0f};
  _anchorMax = Vector2{1.0f};
  _sizeDelta = Vector2{0.0f};
  MarkChanged();
  Sync();
  // The sync above keeps the old anchored position; putting the pivot right on the reference point
  // is what makes it zero.
  SetLocalXY(_appliedReference);
}

// Under a parent 400 wide, anchors 0.25 to 0.75 give 200, so asking for 150 stores a sizeDelta of
// -50. The size still follows the parent afterwards when the anchors are apart.
void RectTransform::SetSize(Vector2 size) {
  const RectTransform* parent = ParentRect();
  Vector2 fromAnchors = parent != nullptr ? parent->Size() * (_anchorMax - _anchorMin) : Vector2{0.0f};
  SetSizeDelta(size - fromAnchors);
}

// Computed anew up the chain of parents on each call, so it needs no sync of its own anchors.
Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return _sizeDelta;
  return parent->Size() * (_anchorMax - _anchorMin) + _sizeDelta;
}

UIRect RectTransform::LocalRect() const {
  Vector2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  SyncChain();
  UIRect r = LocalRect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

// Looks at the direct parent only: a plain object in between ends the chain and makes this
// rectangle a root.
RectTransform* RectTransform::ParentRect() const {
  Transform* parent = transform().Parent();
  return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->Parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled())
      return canvas;
  return nullptr;
}

// A parent 200 wide with pivot 0.5 spans -100 to 100; anchors 0 and 1 with pivot 0.25 here give
// the fraction 0.25, so x = -50.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return Vector2{0.0f};
  UIRect p = parent->LocalRect();
  Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return p.Min() + p.Size() * anchor;
}

void RectTransform::Sync() const {
  if (Canvas* canvas = _drivenBy.Get(); canvas != nullptr && canvas->DrivesItsRect()) {
    canvas->ApplyRoot();
    return;
  }
  Vector2 reference = AnchorReference();
  if (reference == _appliedReference) return;
  // If the reference goes from 50 to 80, a local x of 60 becomes 90 and the anchored 10 is kept.
  Vector2 shift = reference - _appliedReference;
  _appliedReference = reference;
  SetLocalXY(Vector2(transform().LocalPosition()) + shift);
}

// Recurses to the root before syncing anything, so a root driven by a canvas is placed before the
// rectangles that measure from it.
void RectTransform::SyncChain() const {
  if (const RectTransform* parent = ParentRect()) parent->SyncChain();
  Sync();
}

void RectTransform::SetLocalXY(Vector2 xy) const {
  Transform& t = transform();
  Vector3 p = t.LocalPosition();
  if (p.x == xy.x && p.y == xy.y) return;
  t.SetLocalPosition({xy.x, xy.y, p.z});
}

RectTransform& CreateUIObject(World& world, std::string name, RectTransform* parent) {
  GameObject& object =
      world.CreateObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
  return RectTransform::Of(object);
}

}  // namespace Engine
