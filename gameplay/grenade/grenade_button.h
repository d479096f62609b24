#pragma once
// GrenadeButton: the button that takes the grenade in hand. It acts on the press, not on the release:
// pointer down runs the button's normal pointer-down behaviour, raises the grenade-hold-start signal
// and deactivates the button's own object, so it cannot be pressed again.

#include <memory>

#include "platform/shared/signal_event.h"
#include "platform/ui/button.h"

namespace Quillon::Grenade {

class GrenadeButton : public Engine::Button {
 public:
  /// The grenade-hold-start signal raised on press (the launcher listens to the same one).
  const std::shared_ptr<Engine::SignalEvent<>>& GrenadeHoldStart() const { return _grenadeHoldStart; }
  void SetGrenadeHoldStart(std::shared_ptr<Engine::SignalEvent<>> signal) {
    _grenadeHoldStart = std::move(signal);
  }

  /// A press of a button that is not interactable does nothing, as with any button.
  void OnPointerDown(const Engine::PointerEventData& data) override;

 private:
  std::shared_ptr<Engine::SignalEvent<>> _grenadeHoldStart;
};

}  // namespace Quillon::Grenade
