#pragma once
// Pointer events and the interfaces that receive them.
//
// A component that wants an event implements its interface. The dispatcher (PointerEvents) finds the
// object under the pointer and walks up from it to the first object with an active, enabled
// component implementing that interface; every such component of that object gets the event.
// The event data is transient: do not keep the pointers it carries beyond the call.

#include "platform/math/math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
  /// Screen position in pixels from the bottom-left corner.
  Vector2 position{0.0f};
  /// Movement since the previous frame, in pixels.
  Vector2 delta{0.0f};
  /// Where the press began.
  Vector2 pressPosition{0.0f};
  /// The object under the pointer (the topmost raycast target), or null.
  GameObject* pointerCurrent = nullptr;
  /// The object that took the press, or null.
  GameObject* pointerPress = nullptr;
  bool dragging = false;
  /// Whether the pointer is a touch (else the mouse).
  bool touch = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// The pointer went down over this object.
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The press this object took has ended (released, or taken over by a drag).
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Pressed and released over this object, without a drag taking the press away.
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// The pointer came over this object or something below it.
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The pointer left this object and everything below it.
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  /// A press on this object has moved past the drag threshold.
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// The pointer moved during a drag of this object (also in the frame the drag began).
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  /// The drag of this object ended: the pointer was released.
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
