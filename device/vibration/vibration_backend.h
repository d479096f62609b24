#pragma once
// Vibration back ends: what performs a pulse on the device. VibrationConfig chooses one.

#include <chrono>

#include "platform/json/json.h"

namespace Core::VibrationSystem {

/// One pulse of the motor.
struct VibrationPulse {
  std::chrono::milliseconds duration{0};
  /// 0 (off) to 1 (full strength).
  float strength = 0.0f;

  bool operator==(const VibrationPulse&) const = default;
};

/// A device back end that vibrates. Held in VibrationConfig as a polymorphic field with its "$type".
class IVibrationBackend : public Engine::Serializable {
 public:
  /// A short "peek" pulse.
  virtual void VibratePeek() = 0;
};

/// Base of the back ends whose peek is one pulse of a configured length and strength.
class PulseVibrationBackend : public IVibrationBackend {
 public:
  /// The peek pulse as configured, with the duration at least 0 and the strength within [0, 1].
  VibrationPulse PeekPulse() const;
  void VibratePeek() final { Pulse(PeekPulse()); }

 protected:
  /// Performs `pulse`.
  virtual void Pulse(const VibrationPulse& pulse) = 0;

 private:
  int _peekMilliseconds = 40;
  float _peekStrength = 0.5f;

  QUILLON_SERIALIZABLE(PulseVibrationBackend, IVibrationBackend, _peekMilliseconds, _peekStrength)
};

}  // namespace Core::VibrationSystem
