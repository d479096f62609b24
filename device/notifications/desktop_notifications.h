#pragma once
// DesktopNotifications: the local notification service of a desktop game.
//
// A desktop has no service that shows a notification later on the game's behalf, so this back end
// keeps what it is sent and shows each notification once the wall clock reaches its fire time, while
// the game runs; notifications still waiting when the game ends are not shown. It shows them through
// a display (libnotify by default); when the display cannot show one (no notification daemon, as
// headless and on CI), the notification is written to the log instead. Nothing here ever throws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/notifications/notification_backend.h"

namespace Core::Notifications {

/// Shows one notification now.
class INotificationDisplay {
 public:
  virtual ~INotificationDisplay() = default;
  /// Shows `notification` on `channel`; false when it could not be shown.
  virtual bool Show(const NotificationChannel& channel, const Notification& notification) = 0;
};

class DesktopNotifications final : public INotificationBackend {
 public:
  /// Shows through `display`; null: through libnotify.
  explicit DesktopNotifications(std::unique_ptr<INotificationDisplay> display = nullptr);
  ~DesktopNotifications() override;

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  /// Keeps `notification` until its fire time. A channel that was never registered shows it with
  /// the default importance; a channel of importance None (blocked) never shows it.
  void SendNotification(const Notification& notification, std::string_view channelId) override;
  /// Shows, in fire-time order (sending order among equal times), every notification due at `now`.
  /// A repeating one is kept for its next fire time after `now`.
  void Update(Engine::WallTime now) override;

  /// Notifications waiting for their fire time.
  std::size_t PendingCount() const { return _pending.size(); }
  /// The registered channel `id`, or null.
  const NotificationChannel* FindChannel(std::string_view id) const;

 private:
  struct Pending {
    Notification notification;
    std::string channelId;
  };
  void Show(const Pending& pending);

  std::unique_ptr<INotificationDisplay> _display;
  std::vector<NotificationChannel> _channels;
  std::vector<Pending> _pending;  // in sending order
};

}  // namespace Core::Notifications
