#pragma once
// RecordingNotifications: a local notification service that keeps what it is given (tests).

#include <string>
#include <vector>

#include "device/notifications/notification_backend.h"

namespace Core::Notifications {

class RecordingNotifications final : public INotificationBackend {
 public:
  struct Sent {
    Notification notification;
    std::string channelId;
  };

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  void SendNotification(const Notification& notification, std::string_view channelId) override;

  /// The channels the device lists: one per Id, in the order first registered, with the latest values.
  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  /// Every registration, in call order.
  const std::vector<NotificationChannel>& Registrations() const { return _registrations; }
  /// Every notification sent, in call order.
  const std::vector<Sent>& SentNotifications() const { return _sent; }

 private:
  std::vector<NotificationChannel> _channels;
  std::vector<NotificationChannel> _registrations;
  std::vector<Sent> _sent;
};

}  // namespace Core::Notifications
