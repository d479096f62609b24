/*
 * Folds the enabled canvas groups on an object and its ancestors into one alpha and two flags.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
  _alpha = Clamp01(alpha);
}

GroupState CanvasGroup::Effective(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      state.alpha *= group->_alpha;
      state.interactable = state.interactable && group->_interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->_blocksRaycasts;
      stop = stop || group->_ignoreParentGroups;
    }
    // Tested after the whole object, so other groups beside the one that stops the walk still
    // count.
    if (stop) break;
  }
  return state;
}

}  // namespace Engine
