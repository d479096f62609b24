#pragma once
// DesktopVibration: the peek pulse as a rumble of an attached game controller.
//
// The device layer does not talk to the controller itself: the desktop front-end, once it has
// initialised SDL's game-controller subsystem, registers a rumble handler that forwards the pulse to
// an attached controller (SDL_GameControllerRumble). Without a handler, or when the handler finds no
// controller, the pulse is written to the log instead.

#include <functional>

#include "device/vibration/vibration_backend.h"

namespace Core::VibrationSystem {

class DesktopVibration final : public PulseVibrationBackend {
 public:
  /// Performs a pulse on an attached device; answers false when nothing could take it.
  using RumbleHandler = std::function<bool(const VibrationPulse&)>;

  /// Sets the handler that every DesktopVibration uses from now on; an empty one removes it.
  static void SetRumbleHandler(RumbleHandler handler);
  static bool HasRumbleHandler();

 protected:
  void Pulse(const VibrationPulse& pulse) override;

  QUILLON_SERIALIZABLE_NO_FIELDS(DesktopVibration, PulseVibrationBackend)
};

}  // namespace Core::VibrationSystem
