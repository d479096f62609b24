#pragma once
// RecordingVibration: a back end that keeps every pulse it is asked for (tests, headless checks).

#include <vector>

#include "device/vibration/vibration_backend.h"

namespace Core::VibrationSystem {

class RecordingVibration final : public PulseVibrationBackend {
 public:
  /// Every pulse so far, oldest first.
  const std::vector<VibrationPulse>& Pulses() const { return _pulses; }
  void Clear() { _pulses.clear(); }

 protected:
  void Pulse(const VibrationPulse& pulse) override { _pulses.push_back(pulse); }

 private:
  std::vector<VibrationPulse> _pulses;

  QUILLON_SERIALIZABLE_NO_FIELDS(RecordingVibration, PulseVibrationBackend)
};

}  // namespace Core::VibrationSystem
