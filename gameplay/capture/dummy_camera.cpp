/*
 * Looks for a camera on its own object only when none was set; without one, nothing is destroyed.
 */
#include "gameplay/capture/dummy_camera.h"

#include "platform/camera/camera.h"
#include "platform/scene/world.h"

namespace Quillon::Capture {

void DummyCamera::OnCreated() {
  if (!_camera) _camera = GetComponent<Engine::Camera>();
  Engine::Camera* camera = _camera.Get();
  if (camera == nullptr || camera == Engine::Camera::Main(world())) return;
  world().Destroy(camera->gameObject());
}

}  // namespace Quillon::Capture
