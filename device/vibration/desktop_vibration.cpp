#include "device/vibration/desktop_vibration.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace Core::VibrationSystem {

namespace {
struct RumbleState {
  DesktopVibration::RumbleHandler handler;
};
}  // namespace

void DesktopVibration::SetRumbleHandler(RumbleHandler handler) {
  Engine::ProcessState<RumbleState>().handler = std::move(handler);
}

bool DesktopVibration::HasRumbleHandler() {
  return static_cast<bool>(Engine::ProcessState<RumbleState>().handler);
}

void DesktopVibration::Pulse(const VibrationPulse& pulse) {
  // A copy, so a handler that replaces itself does not end its own call.
  auto handler = Engine::ProcessState<RumbleState>().handler;
  if (handler && handler(pulse)) return;
  Engine::Log::Message("Vibration: {} ms pulse at strength {} (no game controller to rumble)",
                       pulse.duration.count(), pulse.strength);
}

}  // namespace Core::VibrationSystem
