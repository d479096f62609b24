#pragma once
// LibnotifyDisplay: shows notifications through the freedesktop notification daemon (libnotify).
//
// libnotify is loaded, and the daemon looked for, on the first notification. When none is reachable
// (no session bus, no daemon, libnotify not installed), or showing fails, the display says so once in
// the log and answers false from then on, so a game without a daemon pays for the look-up once.

#include <memory>
#include <string>

#include "device/notifications/desktop_notifications.h"

namespace Core::Notifications {

class LibnotifyDisplay final : public INotificationDisplay {
 public:
  /// `appName` is the application name the daemon shows.
  explicit LibnotifyDisplay(std::string appName = "Quillon");
  ~LibnotifyDisplay() override;

  bool Show(const NotificationChannel& channel, const Notification& notification) override;

 private:
  enum class State { Unknown, Reachable, Unreachable };
  struct Library;
  bool Open();
  bool Connect();
  void GiveUp(std::string_view reason);

  std::string _appName;
  State _state = State::Unknown;
  std::unique_ptr<Library> _library;  // libnotify's functions, once loaded
};

}  // namespace Core::Notifications
