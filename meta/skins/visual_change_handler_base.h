#pragma once
// VisualChangeHandlerBase<T>: a component that chooses among lockable visuals of kind T (an
// UnlockableVisualData kind). The chosen visual's ID is stored under "Selected_Visual_ID"; while
// nothing is stored, the first visual that is not locked counts as chosen.
//
// A subclass fills Visuals, typically on creation, then calls SetVisualInternal(SelectedID()) to
// start from the stored choice; OnVisualChanged is its hook for what a choice means.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "meta/skins/visual_data.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"
#include "saving/save_system.h"

namespace Main::Meta::Skins {

template <class T>
class VisualChangeHandlerBase : public Engine::Component {
 public:
  static constexpr std::string_view Key = "Selected_Visual_ID";
  using Visual = std::shared_ptr<T>;

  /// The visuals to choose among, in order.
  std::vector<Visual> Visuals;
  /// The unlocked members of Visuals, in order (UpdateAvailableVisuals).
  std::vector<Visual> AvailableVisuals;
  /// The chosen visual, or null.
  Visual Selected;
  /// Raised with Selected after a choice (OnVisualChanged).
  Engine::CallbackList<const Visual&> SelectedChanged;

  /// The stored ID; absent: the ID of the first visual that is not locked (empty when none is).
  std::string SelectedID() const {
    std::string fallback;
    for (const Visual& visual : Visuals)
      if (visual && !visual->IsLocked()) {
        fallback = visual->ID;
        break;
      }
    return Main::Saving::SaveSystem::Load<std::string>(Key, fallback);
  }
  void SetSelectedID(const std::string& id) { Main::Saving::SaveSystem::Save<std::string>(Key, id); }

  /// Stores `id`, makes the first visual of that ID the chosen one (or none), recomputes
  /// AvailableVisuals and, with `useCallbacks`, calls OnVisualChanged. Nothing without visuals.
  void SetVisualInternal(const std::string& id, bool useCallbacks = true) {
    if (Visuals.empty()) return;
    SetSelectedID(id);
    Selected = nullptr;
    for (const Visual& visual : Visuals)
      if (visual && visual->ID == id) {
        Selected = visual;
        break;
      }
    UpdateAvailableVisuals();
    if (useCallbacks) OnVisualChanged(Selected);
  }
  /// Chooses `visual` unless it is locked (a locked one is ignored).
  void SetSelected(const Visual& visual) {
    if (visual && !visual->IsLocked()) SetVisualInternal(visual->ID, true);
  }
  /// Stores `visual` as unlocked and chooses it; `onComplete` (when given) runs once it is chosen.
  void Unlock(const Visual& visual, const std::function<void()>& onComplete = nullptr) {
    if (!visual) return;
    visual->SetIsLocked(false);
    SetVisualInternal(visual->ID, true);
    if (onComplete) onComplete();
  }

 protected:
  /// Raises SelectedChanged with Selected.
  virtual void OnVisualChanged(const Visual& data) {
    (void)data;
    SelectedChanged.Invoke(Selected);
  }
  /// AvailableVisuals ← the unlocked members of Visuals, in order.
  virtual void UpdateAvailableVisuals() {
    AvailableVisuals.clear();
    for (const Visual& visual : Visuals)
      if (visual && !visual->IsLocked()) AvailableVisuals.push_back(visual);
  }
};

}  // namespace Main::Meta::Skins
