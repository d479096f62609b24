#pragma once
// LocalNotificationService: the world's local notification service.
//
// An engine system (world.System<LocalNotificationService>()) that forwards to its back end and hands
// the back end the wall clock once per frame, after the components' per-frame calls. The back end is
// DesktopNotifications until SetBackend chooses another (tests use RecordingNotifications).

#include <memory>
#include <string_view>

#include "device/notifications/notification_backend.h"
#include "platform/scene/engine_system.h"

namespace Engine {
class World;
}

namespace Core::Notifications {

class LocalNotificationService final : public Engine::EngineSystem {
 public:
  explicit LocalNotificationService(Engine::World& world);

  /// The running world's service.
  static LocalNotificationService& Current();

  INotificationBackend& Backend() const { return *_backend; }
  /// Uses `backend` from now on; null restores a fresh DesktopNotifications. Notifications the old
  /// back end had not yet shown stay with it.
  void SetBackend(std::shared_ptr<INotificationBackend> backend);

  void RegisterNotificationChannel(const NotificationChannel& channel) {
    _backend->RegisterNotificationChannel(channel);
  }
  void SendNotification(const Notification& notification, std::string_view channelId) {
    _backend->SendNotification(notification, channelId);
  }

  void Update() override;

 private:
  Engine::World& _world;
  std::shared_ptr<INotificationBackend> _backend;
};

}  // namespace Core::Notifications
