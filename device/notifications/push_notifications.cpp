/*
 * Keeps one process-wide record with the latest component and both channels, and turns the static
 * send calls into notifications. Creation stores only the instance; the first frame fills the
 * channel records and registers them with the service of the component's own world. A send takes
 * nothing but the Id from its channel and goes through LocalNotificationService::Current(), so it
 * needs no live component.
 */
#include "device/notifications/push_notifications.h"

#include "device/notifications/local_notification_service.h"
#include "platform/core/process_state.h"
#include "platform/scene/world.h"

namespace {
using Core::Notifications::LocalNotificationService;
using Core::Notifications::NotificationChannel;
using Core::Notifications::NotificationImportance;
using Core::Notifications::NotificationVisibility;

struct PushState {
  // A weak reference: the instance is never cleared, but a destroyed one reads as null.
  Engine::Ref<PushNotifications> instance;
  NotificationChannel defaultChannel;
  NotificationChannel importantChannel;
};

PushState& State() {
  return Engine::ProcessState<PushState>();
}

NotificationChannel Channel(std::string id, std::string name, std::string description,
                            NotificationImportance importance) {
  // The badge, lights, vibration and do-not-disturb flags keep their false defaults, so the two
  // channels differ only in their texts and importance.
  NotificationChannel channel;
  channel.Id = std::move(id);
  channel.Name = std::move(name);
  channel.Description = std::move(description);
  channel.Importance = importance;
  channel.LockScreenVisibility = NotificationVisibility::Private;
  return channel;
}
}  // namespace

PushNotifications* PushNotifications::Instance() {
  return State().instance.Get();
}

// The reference leads to the shared record itself, so a first frame that runs later changes what
// the caller sees through it.
const NotificationChannel& PushNotifications::notifyDefaultChannel() {
  return State().defaultChannel;
}

const NotificationChannel& PushNotifications::notifyImportantChannel() {
  return State().importantChannel;
}

NotificationChannel PushNotifications::DefaultChannel() {
  return Channel("game_default_channel_id", "Default Channel", "Generic notifications",
                 NotificationImportance::Default);
}

NotificationChannel PushNotifications::ImportantChannel() {
  return Channel("game_important_channel_id", "Important Channel", "Important messages",
                 NotificationImportance::High);
}

void PushNotifications::OnCreated() {
  State().instance = this;
}

void PushNotifications::OnFirstFrame() {
  auto& service = world().System<LocalNotificationService>();
  // Each record is filled before it is registered, so later sends carry the same Id that the back
  // end received. Another component's first frame writes equal values and registers the same Ids
  // again.
  State().defaultChannel = DefaultChannel();
  service.RegisterNotificationChannel(State().defaultChannel);
  State().importantChannel = ImportantChannel();
  service.RegisterNotificationChannel(State().importantChannel);
}

void PushNotifications::SendNotify(const NotificationChannel& channel, const std::string& title,
                                   const std::string& text, Engine::WallTime time) {
  // RepeatInterval stays unset, so the notification is not repeated. The fire time is passed on
  // unchecked, even when it has already gone by.
  Core::Notifications::Notification notification;
  notification.Title = title;
  notification.Text = text;
  notification.FireTime = time;
  LocalNotificationService::Current().SendNotification(notification, channel.Id);
}

void PushNotifications::SendDefaultNotify(const std::string& title, const std::string& text,
                                          Engine::WallTime time) {
  SendNotify(State().defaultChannel, title, text, time);
}

void PushNotifications::SendImportantNotify(const std::string& title, const std::string& text,
                                            Engine::WallTime time) {
  SendNotify(State().importantChannel, title, text, time);
}
