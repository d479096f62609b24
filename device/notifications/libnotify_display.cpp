#include "device/notifications/libnotify_display.h"

#include <libnotify/notify.h>

#include "platform/core/log.h"

namespace Core::Notifications {

namespace {
NotifyUrgency UrgencyOf(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::High:
      return NOTIFY_URGENCY_CRITICAL;
    case NotificationImportance::Default:
      return NOTIFY_URGENCY_NORMAL;
    default:
      return NOTIFY_URGENCY_LOW;
  }
}
}  // namespace

LibnotifyDisplay::LibnotifyDisplay(std::string appName) : _appName(std::move(appName)) {}

void LibnotifyDisplay::GiveUp(std::string_view reason) {
  _state = State::Unreachable;
  Engine::Log::Message("Notifications: {}; notifications are written to the log", reason);
}

bool LibnotifyDisplay::Connect() {
  if (_state != State::Unknown) return _state == State::Reachable;
  if (!notify_is_initted() && !notify_init(_appName.c_str())) {
    GiveUp("libnotify could not start");
    return false;
  }
  char* name = nullptr;
  char* vendor = nullptr;
  char* version = nullptr;
  char* specVersion = nullptr;
  if (!notify_get_server_info(&name, &vendor, &version, &specVersion)) {
    GiveUp("no notification daemon is reachable");
    return false;
  }
  Engine::Log::Message("Notifications: shown by {} {}", name != nullptr ? name : "?",
                       version != nullptr ? version : "");
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(specVersion);
  _state = State::Reachable;
  return true;
}

bool LibnotifyDisplay::Show(const NotificationChannel& channel, const Notification& notification) {
  if (!Connect()) return false;
  NotifyNotification* shown =
      notify_notification_new(notification.Title.c_str(), notification.Text.c_str(),
                              notification.SmallIcon.empty() ? nullptr : notification.SmallIcon.c_str());
  notify_notification_set_urgency(shown, UrgencyOf(channel.Importance));
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error) != FALSE;
  g_object_unref(G_OBJECT(shown));
  if (!ok) {
    GiveUp(error != nullptr ? error->message : "the notification daemon refused a notification");
    if (error != nullptr) g_error_free(error);
  }
  return ok;
}

}  // namespace Core::Notifications
