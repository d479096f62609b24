#pragma once
// The records of the local notification service: a channel and a notification.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/services/wall_clock.h"

namespace Core::Notifications {

/// How insistently a channel's notifications are shown. None: the channel is blocked.
QUILLON_ENUM(NotificationImportance, None, Min, Low, Default, High);

/// What a locked screen shows of a notification.
enum class NotificationVisibility : int { Secret = -1, Private = 0, Public = 1 };

/// A channel that notifications are posted on, as the device's notification settings list it.
struct NotificationChannel {
  std::string Id;
  /// Shown to the user in the device's notification settings.
  std::string Name;
  std::string Description;
  NotificationImportance Importance = NotificationImportance::None;
  bool CanBypassDnd = false;
  bool CanShowBadge = false;
  bool EnableLights = false;
  bool EnableVibration = false;
  /// Alternating off and on durations in milliseconds; empty: the device's pattern.
  std::vector<long long> VibrationPattern;
  NotificationVisibility LockScreenVisibility = NotificationVisibility::Private;

  bool operator==(const NotificationChannel&) const = default;
};

/// One notification to be shown at its fire time. Fields left at their defaults mean "none".
struct Notification {
  std::string Title;
  std::string Text;
  Engine::WallTime FireTime{};
  /// Icon names; the desktop uses SmallIcon as the notification's icon.
  std::string SmallIcon;
  std::string LargeIcon;
  int Style = 0;
  int Number = 0;
  bool ShouldAutoCancel = false;
  std::string Group;
  /// When set, the notification is shown again every interval after its fire time.
  std::optional<std::chrono::seconds> RepeatInterval;
  /// The time shown on the notification instead of its fire time.
  std::optional<Engine::WallTime> CustomTimestamp;

  bool operator==(const Notification&) const = default;
};

}  // namespace Core::Notifications
