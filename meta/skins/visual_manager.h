#pragma once
// VisualManager: which visual is selected. The store keeps its index in VisualConfig's list under
// "SELECTED_VISUAL_VARIANT"; −1 (the default) means VisualConfig's _selectedFromStart. Every change
// is stored first, then announced through OnChangeVisual. Main thread only.

#include <memory>
#include <string_view>

#include "meta/skins/visual_data.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Skins {

class VisualManager {
 public:
  VisualManager() = delete;

  static constexpr std::string_view SELECTED_VISUAL_KEY = "SELECTED_VISUAL_VARIANT";
  using ChangeEvent = Engine::CallbackList<const std::shared_ptr<VisualData>&>;

  /// Raised with the new visual after every selection (listeners by Delegate identity).
  static ChangeEvent& OnChangeVisual();

  /// The visual at the stored index; _selectedFromStart for −1 and for an index outside the list.
  static std::shared_ptr<VisualData> SelectedVisual();
  /// Stores the index of `visual` (its first place in the list), then raises OnChangeVisual. Throws
  /// std::invalid_argument "виузал <name> не задан в конфигах как используемый в игре!" when the
  /// list does not hold it; nothing is stored then.
  static void SetSelectedVisual(const std::shared_ptr<VisualData>& visual);
  /// Selects the visual after the selected one, the first after the last; when the selected one is
  /// not in the list, the second (the first in a list of one). Throws std::logic_error for an empty
  /// list.
  static void NextVisual();
  /// The index of `visual` in the list, or −1.
  static int IndexOf(const std::shared_ptr<VisualData>& visual);
};

}  // namespace Main::Meta::Skins
