#pragma once
// RectMask: clips everything below its object to its rectangle, for drawing and for the pointer.
// A page scroller's viewport carries one, so pages scrolled out of view cannot be tapped.

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace Engine {

class UICamera;

class RectMask : public Component {
 public:
  /// Whether `screen` falls inside the mask's rectangle, seen through `camera`.
  bool ContainsScreenPoint(Vector2 screen, const UICamera& camera) const;

 protected:
  void OnCreated() override;
};

}  // namespace Engine
