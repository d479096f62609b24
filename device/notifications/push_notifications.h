#pragma once
// PushNotifications: the game's two notification channels and the calls that schedule on them.
//
// On its first frame the component registers the default channel, then the important one, with the
// world's LocalNotificationService. The channel records are process-wide and stay for the whole run;
// a send before any first frame goes out on the empty channel records (channel Id "").

#include <string>

#include "device/notifications/notification.h"
#include "platform/scene/component.h"

class PushNotifications : public Engine::Component {
 public:
  using NotificationChannel = Core::Notifications::NotificationChannel;

  /// The most recently created PushNotifications; null before the first one and once it is destroyed.
  static PushNotifications* Instance();
  /// The default channel, filled on a component's first frame.
  static const NotificationChannel& notifyDefaultChannel();
  /// The important channel, filled on a component's first frame.
  static const NotificationChannel& notifyImportantChannel();

  /// The channels' values as they are registered.
  static NotificationChannel DefaultChannel();
  static NotificationChannel ImportantChannel();

  /// Schedules a notification with `title`, `text` and fire time `time` on `channel`'s Id; every other
  /// field of the notification is left empty.
  static void SendNotify(const NotificationChannel& channel, const std::string& title,
                         const std::string& text, Engine::WallTime time);
  static void SendDefaultNotify(const std::string& title, const std::string& text, Engine::WallTime time);
  static void SendImportantNotify(const std::string& title, const std::string& text, Engine::WallTime time);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};
