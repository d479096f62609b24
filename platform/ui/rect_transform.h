#pragma once
// RectTransform: the rectangle of a user-interface object, placed relative to its parent's rectangle.
//
// Anchors are fractions (0 to 1) of the parent rectangle; the pivot is the fraction of this rectangle
// that sits at the anchored position. The size is the parent's size times (anchorMax - anchorMin)
// plus sizeDelta. The anchored position is where the pivot sits relative to the anchor reference
// point, lerp(anchorMin, anchorMax, pivot) of the parent rectangle.
//
// The object's Transform stays the truth for its position: tweens and code may move it directly, and
// the anchored position is read back from it. When the parent's rectangle changes (a resized screen,
// new anchors), Sync() shifts the local position by the move of the anchor reference point, so the
// anchored position is kept. The UI layout pass, at the start of each frame and after the frame's
// callbacks, syncs the rectangles whose parent rectangle may have changed (see ui_display.h); queries
// that depend on placement sync the chain they read first.
// A RectTransform without a parent rectangle is a root: its size is sizeDelta and its anchors do
// nothing.

#include <array>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace Engine {

class Canvas;
class UIDisplay;

/// A rectangle: its bottom-left corner (x, y) and its size.
struct UIRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 Size() const { return {width, height}; }
  /// Edges included.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  /// Where `p` lies as fractions of the rectangle (0 at the minimum, 1 at the maximum edge).
  Vector2 Normalize(Vector2 p) const;
};

class RectTransform : public Component {
 public:
  /// The RectTransform of `object`, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 sizeDelta);
  /// The pivot relative to the anchor reference point, in the parent's units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  /// Fills the parent rectangle: anchors (0, 0) to (1, 1), sizeDelta and anchored position zero.
  void Stretch();
  /// Gives the rectangle `size`, whatever its anchors (sizeDelta takes what the anchors do not give).
  void SetSize(Vector2 size);
  /// Width and height in this object's local units.
  Vector2 Size() const;
  /// The rectangle in this object's local space: the pivot is at (0, 0).
  UIRect LocalRect() const;
  /// The rectangle's corners in the world: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;

  /// The parent's RectTransform, or null for a root rectangle.
  RectTransform* ParentRect() const;
  /// The nearest enabled Canvas on this object or above it, or null.
  Canvas* GetCanvas() const;

  /// Re-applies the anchors after the parent rectangle changed (see the top of this file).
  void Sync() const;
  /// Syncs every rectangle from the root down to this one.
  void SyncChain() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  friend class Canvas;
  friend class UIDisplay;
  Vector2 AnchorReference() const;
  void SetLocalXY(Vector2 xy) const;
  /// Tells the display that this rectangle's settings changed, so the rectangles below it follow.
  void MarkChanged();

  Vector2 _anchorMin{0.5f};
  Vector2 _anchorMax{0.5f};
  Vector2 _pivot{0.5f};
  Vector2 _sizeDelta{100.0f};
  /// The anchor reference point the local position was last placed against.
  mutable Vector2 _appliedReference{0.0f};
  /// Set while a root Canvas places this rectangle itself.
  Ref<Canvas> _drivenBy;
  /// The display this rectangle registered with (it outlives every object of its world).
  UIDisplay* _display = nullptr;
  /// Whether the display's next pass syncs this rectangle's subtree for a change of its own.
  bool _layoutQueued = false;
};

/// A new user-interface object (with a RectTransform) under `parent`, or a root when null.
RectTransform& CreateUIObject(World& world, std::string name, RectTransform* parent = nullptr);

}  // namespace Engine
