/*
 * Pairs a ray function with an optional owner's id, checking that the owner is alive before each
 * call rather than holding a pointer.
 */
#include "platform/ui/ui_camera.h"

namespace Engine {

UICamera::UICamera(const Object* owner, RayFunction screenPointToRay) : _ray(std::move(screenPointToRay)) {
  if (owner != nullptr) {
    _owner = owner->Id();
    _tracked = true;
  }
}

bool UICamera::IsSet() const {
  return _ray && (!_tracked || LiveTable::IsAlive(_owner));
}

std::optional<Ray> UICamera::ScreenPointToRay(Vector2 screen) const {
  if (!IsSet()) return std::nullopt;
  return _ray(screen);
}

}  // namespace Engine
