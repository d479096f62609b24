#pragma once
// Vibration: the game's one vibration call.

namespace Core::VibrationSystem {

class Vibration {
 public:
  /// A short "peek" pulse on VibrationConfig's back end; nothing when none is set.
  /// Throws Configuration::ConfigError when VibrationConfig cannot be loaded.
  static void VibratePeek();
};

}  // namespace Core::VibrationSystem
