/*
 * Keeps the selection as an index into the configured list and resolves it to a visual on each
 * read, so reordering that list changes what a stored index means. NextVisual goes through
 * SetSelectedVisual, so a step is stored and announced just like a direct choice.
 */
#include "meta/skins/visual_manager.h"

#include <stdexcept>

#include "meta/skins/visual_config.h"
#include "platform/core/process_state.h"
#include "saving/save_system.h"

namespace Main::Meta::Skins {

using Main::Saving::SaveSystem;

namespace {
struct VisualState {
  VisualManager::ChangeEvent onChangeVisual;
};

const std::vector<Engine::AssetRef<VisualData>>& AllVisuals() {
  return VisualConfig::Instance()._allVisualVatiantsInGame;
}
}  // namespace

VisualManager::ChangeEvent& VisualManager::OnChangeVisual() {
  return Engine::ProcessState<VisualState>().onChangeVisual;
}

int VisualManager::IndexOf(const std::shared_ptr<VisualData>& visual) {
  const auto& all = AllVisuals();
  // Compares pointers, so a separate object with equal contents is not found. A null visual
  // matches nothing, not even an entry that resolves to null.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (visual != nullptr && all[i].Get() == visual) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<VisualData> VisualManager::SelectedVisual() {
  const int index = SaveSystem::Load<int>(SELECTED_VISUAL_KEY, -1);
  const auto& all = AllVisuals();
  // A stored index outside the list (hostile data, or a shorter list) falls back like −1.
  if (index < 0 || index >= static_cast<int>(all.size()))
    return VisualConfig::Instance()._selectedFromStart.Get();
  return all[static_cast<std::size_t>(index)].Get();
}

void VisualManager::SetSelectedVisual(const std::shared_ptr<VisualData>& visual) {
  const int index = IndexOf(visual);
  if (index < 0)
    throw std::invalid_argument("виузал " + (visual ? visual->DisplayName() : std::string("(none)")) +
                                " не задан в конфигах как используемый в игре!");
  // Saved before the event is raised, so a listener that calls SelectedVisual already gets the new
  // visual.
  SaveSystem::Save<int>(SELECTED_VISUAL_KEY, index);
  OnChangeVisual().Invoke(visual);
}

void VisualManager::NextVisual() {
  const auto& all = AllVisuals();
  if (all.empty()) throw std::logic_error("VisualManager.NextVisual: VisualConfig lists no visuals");
  const int current = IndexOf(SelectedVisual());
  // In a list of three, index 2 gives 3, which wraps to 0 below.
  int next = current < 0 ? 1 : current + 1;
  if (next >= static_cast<int>(all.size())) next = 0;
  SetSelectedVisual(all[static_cast<std::size_t>(next)].Get());
}

}  // namespace Main::Meta::Skins
