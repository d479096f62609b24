#include "device/notifications/local_notification_service.h"

#include "device/notifications/desktop_notifications.h"
#include "platform/scene/world.h"

namespace Core::Notifications {

LocalNotificationService::LocalNotificationService(Engine::World& world)
    : _world(world), _backend(std::make_shared<DesktopNotifications>()) {}

LocalNotificationService& LocalNotificationService::Current() {
  return Engine::World::Current().System<LocalNotificationService>();
}

void LocalNotificationService::SetBackend(std::shared_ptr<INotificationBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_shared<DesktopNotifications>();
}

void LocalNotificationService::Update() {
  // Hold the back end, so one that swaps the service's back end while showing stays alive meanwhile.
  auto backend = _backend;
  backend->Update(_world.WallClockService().Now());
}

}  // namespace Core::Notifications
