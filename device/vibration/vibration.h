#pragma once
// Vibration: the game's one vibration call, and the player's switch for it.
//
// The switch is stored in the preference store under "Vibration_Enabled" (1 on, 0 off, default 1),
// beside the sound switches; a switched-off vibration makes VibratePeek do nothing.

#include <string_view>

namespace Core::VibrationSystem {

class Vibration {
 public:
  static constexpr std::string_view EnabledKey = "Vibration_Enabled";

  /// A short "peek" pulse on VibrationConfig's back end; nothing when none is set or when the
  /// player switched vibration off. Throws Configuration::ConfigError when VibrationConfig cannot be
  /// loaded.
  static void VibratePeek();
  /// Whether the player allows vibration (the stored switch; on when never set).
  static bool IsEnabled();
  /// Stores the player's switch.
  static void SetEnabled(bool enabled);
};

}  // namespace Core::VibrationSystem
