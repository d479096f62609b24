/*
 * Limits the configured peek values before they become a pulse: -5 ms at strength 1.5 gives 0 ms
 * at 1.0.
 */
#include "device/vibration/vibration_backend.h"

#include <algorithm>

namespace Core::VibrationSystem {

VibrationPulse PulseVibrationBackend::PeekPulse() const {
  return VibrationPulse{std::chrono::milliseconds(std::max(_peekMilliseconds, 0)),
                        std::clamp(_peekStrength, 0.0f, 1.0f)};
}

}  // namespace Core::VibrationSystem
