#pragma once
// PointerEvents: turns the pointer into events on user-interface objects, once per frame.
//
// At the start of each frame (after the layout pass) it reads the pointer from Input — the first
// touch while there is one, else the mouse with its primary button — finds the topmost raycast target
// under it and sends, in this order:
//   press:    enter (a hovering mouse has entered already), then pointer down to the nearest down
//             handler at or above the hit; the press belongs to that object, or to the nearest click
//             handler when there is no down handler; the nearest drag handler becomes the drag target
//   release:  pointer up to the pressing object; a click when the pressing object is also the
//             nearest click handler under the pointer now; end drag when dragging; exit (touch-like)
//   moving:   exit and enter as the pointer crosses objects (deepest first) — the mouse hovers, a
//             touch only while it is down; begin drag once a press moved DragThreshold() pixels, then
//             drag every frame it moves. A drag that begins takes the press away from a different
//             pressing object: that object gets pointer up and no click.
// A mouse on a device that reports touch support counts as touch-like: it hovers only while pressed.
//
// Topmost follows the draw order (see canvas.h). A graphic catches the pointer when it is a raycast
// target, enabled on an active object inside an active canvas, contains the point, lies inside every
// RectMask above it, and every canvas group above it blocks raycasts. World-space canvases catch the
// pointer only through a world camera. Events go to components that are active and enabled; what
// their handlers throw is logged and dispatch goes on.

#include <algorithm>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class World;

/// One graphic under a screen point.
struct UIRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  /// The root canvas it draws on.
  Canvas* canvas = nullptr;
};

class PointerEvents : public EngineSystem {
 public:
  explicit PointerEvents(World& world);
  /// The dispatcher of `world`, created on first use.
  static PointerEvents& Of(World& world);

  int Order() const override { return 110; }
  void BeginFrame() override;

  /// Whether the pointer was over a UI element that catches it when this frame was dispatched.
  /// Gameplay reads it to ignore presses that land on buttons.
  bool IsPointerOverUI() const { return _overUI; }
  /// Whether a UI element catches the pointer at `screen`, now.
  bool IsPointerOverUI(Vector2 screen);
  /// Every graphic that catches the pointer at `screen`, topmost first.
  std::vector<UIRaycastHit> RaycastAll(Vector2 screen);
  /// The object of the topmost graphic at `screen`, or null.
  GameObject* Raycast(Vector2 screen);

  /// Pixels a press must move before a drag begins (default 10).
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = std::max(0.0f, pixels); }
  /// The object holding the current press, or null.
  GameObject* PressedObject() const { return _press.Get(); }
  /// The object being dragged, or null.
  GameObject* DraggedObject() const { return _dragging ? _drag.Get() : nullptr; }
  /// The topmost object under the pointer at this frame's dispatch, or null.
  GameObject* HoveredObject() const { return _current.Get(); }

 private:
  struct Sample;
  Sample ReadPointer() const;
  PointerEventData Data(const Sample& s, Vector2 delta) const;
  void Press(const PointerEventData& data);
  void Release(PointerEventData data);
  void UpdateHover(GameObject* hit, const PointerEventData& data);
  void ProcessDrag(PointerEventData data, Vector2 delta);

  World& _world;
  float _dragThreshold = 10.0f;
  bool _overUI = false;
  Ref<GameObject> _current;
  std::vector<Ref<GameObject>> _hovered;  // the hovered object and everything above it, deepest first
  bool _pressed = false;
  bool _eligibleForClick = false;
  bool _dragging = false;
  Vector2 _pressPosition{0.0f};
  Vector2 _lastPosition{0.0f};
  bool _hadPosition = false;
  Ref<GameObject> _press;
  Ref<GameObject> _drag;
};

}  // namespace Engine
