/*
 * Shows notifications through libnotify, calling it through function pointers looked up at run
 * time. The first Show goes through Connect, which has Open load the library and fill the table,
 * then starts libnotify and asks for the daemon. The outcome is kept in _state, so later calls
 * skip this work. A failure at any step, even of a single notification, ends in GiveUp, after
 * which Show returns false at once.
 */
#include "device/notifications/libnotify_display.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <fmt/format.h>

#include <memory>

#include "platform/core/log.h"

namespace Core::Notifications {

// libnotify (and the GLib it stands on) is opened on the first notification, not at start: most runs
// never show one, and a headless run then loads no desktop library at all.
struct LibnotifyDisplay::Library {
  // decltype takes only the type from the header, so these members do not make the program link
  // against libnotify.
  decltype(&notify_is_initted) isInitted = nullptr;
  decltype(&notify_init) init = nullptr;
  decltype(&notify_get_server_info) serverInfo = nullptr;
  decltype(&notify_notification_new) create = nullptr;
  decltype(&notify_notification_set_urgency) setUrgency = nullptr;
  decltype(&notify_notification_show) show = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_free) free = nullptr;
  decltype(&g_error_free) freeError = nullptr;
};

namespace {

constexpr const char* kLibnotify = "libnotify.so.4";

/// Looks `name` up in `handle` into `function`; false when it is missing.
template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  // dlsym on a handle also searches the library's dependencies, which is how the g_ functions are
  // found through libnotify.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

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

// Defined here because destroying _library needs the complete Library type.
LibnotifyDisplay::~LibnotifyDisplay() = default;

bool LibnotifyDisplay::Open() {
  // The library stays loaded for the process once opened: GLib cannot be unloaded safely.
  void* handle = dlopen(kLibnotify, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Read once into a variable, since dlerror clears the error it returns.
    const char* reason = dlerror();
    GiveUp(
        fmt::format("{} cannot be loaded ({})", kLibnotify, reason != nullptr ? reason : "no reason given"));
    return false;
  }
  auto library = std::make_unique<Library>();
  const bool bound =
      Bind(handle, "notify_is_initted", library->isInitted) && Bind(handle, "notify_init", library->init) &&
      Bind(handle, "notify_get_server_info", library->serverInfo) &&
      Bind(handle, "notify_notification_new", library->create) &&
      Bind(handle, "notify_notification_set_urgency", library->setUrgency) &&
      Bind(handle, "notify_notification_show", library->show) &&
      Bind(handle, "g_object_unref", library->unref) && Bind(handle, "g_free", library->free) &&
      Bind(handle, "g_error_free", library->freeError);
  if (!bound) {
    // No looked-up function has been called yet, and the partly filled table is dropped on return,
    // so no pointer into the library is used after this.
    dlclose(handle);
    GiveUp(fmt::format("{} lacks a function this game calls", kLibnotify));
    return false;
  }
  _library = std::move(library);
  return true;
}

void LibnotifyDisplay::GiveUp(std::string_view reason) {
  _state = State::Unreachable;
  Engine::Log::Message("Notifications: {}; notifications are written to the log", reason);
}

bool LibnotifyDisplay::Connect() {
  // Only the first call does the work; both outcomes are final.
  if (_state != State::Unknown) return _state == State::Reachable;
  if (!Open()) return false;
  const Library& lib = *_library;
  // Skips notify_init when libnotify is already started in this process.
  if (!lib.isInitted() && !lib.init(_appName.c_str())) {
    GiveUp("libnotify could not start");
    return false;
  }
  char* name = nullptr;
  char* vendor = nullptr;
  char* version = nullptr;
  char* specVersion = nullptr;
  // Starting libnotify does not prove that a daemon is running; this call needs an answer from
  // one.
  if (!lib.serverInfo(&name, &vendor, &version, &specVersion)) {
    GiveUp("no notification daemon is reachable");
    return false;
  }
  Engine::Log::Message("Notifications: shown by {} {}", name != nullptr ? name : "?",
                       version != nullptr ? version : "");
  // The strings belong to the caller, and g_free accepts null.
  lib.free(name);
  lib.free(vendor);
  lib.free(version);
  lib.free(specVersion);
  _state = State::Reachable;
  return true;
}

bool LibnotifyDisplay::Show(const NotificationChannel& channel, const Notification& notification) {
  if (!Connect()) return false;
  const Library& lib = *_library;
  NotifyNotification* shown =
      lib.create(notification.Title.c_str(), notification.Text.c_str(),
                 notification.SmallIcon.empty() ? nullptr : notification.SmallIcon.c_str());
  lib.setUrgency(shown, UrgencyOf(channel.Importance));
  GError* error = nullptr;
  const bool ok = lib.show(shown, &error) != FALSE;
  // Drops this side's reference whether or not the showing worked.
  lib.unref(shown);
  if (!ok) {
    // The message lives inside error, so GiveUp must log it before the error is freed.
    GiveUp(error != nullptr ? error->message : "the notification daemon refused a notification");
    if (error != nullptr) lib.freeError(error);
  }
  return ok;
}

}  // namespace Core::Notifications
