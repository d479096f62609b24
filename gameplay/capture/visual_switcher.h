#pragma once
// VisualSwitcher: the control that switches the game's visual theme (VisualManager::NextVisual of the
// meta layer). The gameplay layer sits below the meta layer, so the switch goes through a hook that
// the game sets where both are in view; without one, SwitchVisual does nothing.

#include <functional>

#include "platform/scene/component.h"

namespace Quillon::Capture {

class VisualSwitcher : public Engine::Component {
 public:
  /// Selects the next visual theme (through the hook).
  void SwitchVisual();

  /// What SwitchVisual calls, process-wide (null: nothing).
  static void SetNextVisualHook(std::function<void()> nextVisual);
  static bool HasNextVisualHook();
};

}  // namespace Quillon::Capture
