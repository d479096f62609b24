#pragma once
// INotificationBackend: the device's local notification service behind LocalNotificationService.

#include <string_view>

#include "device/notifications/notification.h"

namespace Core::Notifications {

class INotificationBackend {
 public:
  virtual ~INotificationBackend() = default;
  /// Registers `channel`; registering an Id again updates that channel.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  /// Schedules `notification` on the channel `channelId`, to be shown at its FireTime. What happens
  /// on a channel that was never registered is the back end's choice; it reports nothing back.
  virtual void SendNotification(const Notification& notification, std::string_view channelId) = 0;
  /// Called once per frame with the wall clock's time, for back ends that show notifications themselves.
  virtual void Update(Engine::WallTime now) { (void)now; }
};

}  // namespace Core::Notifications
