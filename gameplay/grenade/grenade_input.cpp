/*
 * Turns the finger's screen point into a ground point with one raycast per frame and passes both
 * on through callbacks, or reports the launch once the touch has ended.
 */
#include "gameplay/grenade/grenade_input.h"

#include <stdexcept>

#include "gameplay/drawing/input_helper.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Quillon::Grenade {

void GrenadeInput::SetDropLayer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::invalid_argument("GrenadeInput.SetDropLayer: the layer must be 0 to 31 (got " +
                                std::to_string(layer) + ")");
  _dropLayer = layer;
}

void GrenadeInput::OnFrame() {
  const Engine::Input& input = world().InputState();
  // The launch is raised on each frame that finds the touch ended; the launcher's handler
  // deactivates this object, which stops the repeats.
  if (!Drawing::InputHelper::IsTouchEnded(input))
    UpdateTargetPoint(Drawing::InputHelper::GetScreenTouchPosition(input));
  else
    _onLaunch.Invoke();
}

void GrenadeInput::UpdateTargetPoint(Engine::Vector3 screen) {
  const Engine::Camera* camera = _camera.Get();
  // Without a camera the aim stays put, but a lifted finger still launches.
  if (camera == nullptr) return;
  Engine::RaycastHit hit;
  const Engine::Ray ray = camera->ScreenPointToRay(screen);
  if (!world().System<Engine::PhysicsWorld>().Raycast(ray, hit, Engine::kInfinity,
                                                      Engine::LayerMask{1} << _dropLayer))
    return;
  _onAimPositionChanged.Invoke(hit.point);
  _onGrenadePositionChanged.Invoke({screen.x, screen.y});
}

}  // namespace Quillon::Grenade
