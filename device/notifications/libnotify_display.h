#pragma once
// LibnotifyDisplay: shows notifications through the freedesktop notification daemon (libnotify).
//
// The daemon is looked for on the first notification. When none is reachable (no session bus, no
// daemon), or showing fails, the display says so once in the log and answers false from then on,
// so a game without a daemon pays for the look-up once.

#include <string>

#include "device/notifications/desktop_notifications.h"

namespace Core::Notifications {

class LibnotifyDisplay final : public INotificationDisplay {
 public:
  /// `appName` is the application name the daemon shows.
  explicit LibnotifyDisplay(std::string appName = "Quillon");

  bool Show(const NotificationChannel& channel, const Notification& notification) override;

 private:
  enum class State { Unknown, Reachable, Unreachable };
  bool Connect();
  void GiveUp(std::string_view reason);

  std::string _appName;
  State _state = State::Unknown;
};

}  // namespace Core::Notifications
