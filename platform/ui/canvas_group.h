#pragma once
// CanvasGroup: alpha and pointer rules for an object and everything below it.
//
// The effective values of an object combine the enabled groups on it and above it: alphas multiply,
// interactable and blocksRaycasts hold only when every group allows them. A group with
// ignoreParentGroups ends the walk: groups above it have no say. A group that does not block
// raycasts lets the pointer through to whatever lies under its objects; a non-interactable group
// still catches the pointer, but its buttons, toggles and sliders do not react.

#include "platform/scene/component.h"

namespace Engine {

/// What the groups above an object make of it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  /// Clamped to [0, 1].
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

  /// The combined groups of `object` (see the top of this file).
  static GroupState Effective(const GameObject& object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Engine
