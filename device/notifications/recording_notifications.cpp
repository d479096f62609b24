/*
 * Stores registrations and sends in memory instead of showing anything, so that they can be read
 * back afterwards.
 */
#include "device/notifications/recording_notifications.h"

#include <algorithm>

namespace Core::Notifications {

void RecordingNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  _registrations.push_back(channel);
  auto it = std::find_if(_channels.begin(), _channels.end(),
                         [&](const NotificationChannel& c) { return c.Id == channel.Id; });
  // Replacing in place keeps the order: registering A, B, then A again leaves A, B here but three
  // entries in _registrations.
  if (it != _channels.end())
    *it = channel;
  else
    _channels.push_back(channel);
}

void RecordingNotifications::SendNotification(const Notification& notification, std::string_view channelId) {
  // The Id is copied because a view does not own its characters.
  _sent.push_back(Sent{notification, std::string(channelId)});
}

}  // namespace Core::Notifications
