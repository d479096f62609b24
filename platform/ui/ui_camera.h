#pragma once
// UICamera: a camera as the user interface sees it — something that turns a screen point into a ray.
//
// The UI does not depend on a particular camera class. Any component with a ScreenPointToRay member
// (taking a screen point as a 3-vector with z = 0, or as a 2-vector, and giving an Engine::Ray) is
// wrapped with UICamera::Of(camera); a plain function serves as well. A UICamera whose owner has
// been destroyed reads as unset. An unset UICamera means "no camera": screen-space overlay rules,
// where a screen pixel is a world unit and rays go straight into the screen along +z.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace Engine {

class UICamera {
 public:
  using RayFunction = std::function<Ray(Vector2 screen)>;

  UICamera() = default;
  /// A camera given by its ray function. `owner` (may be null) is what it belongs to: once that is
  /// destroyed the camera reads as unset and the function is never called again.
  UICamera(const Object* owner, RayFunction screenPointToRay);

  /// Wraps `camera`, a component with ScreenPointToRay; the camera is followed by weak reference.
  template <class C>
  requires std::is_base_of_v<Object, C>
  static UICamera Of(C& camera) {
    C* target = &camera;
    return UICamera(target, [target](Vector2 screen) -> Ray {
      if constexpr (requires { target->ScreenPointToRay(Vector3{}); })
        return target->ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f});
      else
        return target->ScreenPointToRay(screen);
    });
  }

  /// Set, and its owner (if it has one) still exists.
  bool IsSet() const;
  explicit operator bool() const { return IsSet(); }
  /// The ray through `screen`, or nothing when the camera is unset.
  std::optional<Ray> ScreenPointToRay(Vector2 screen) const;

 private:
  RayFunction _ray;
  LiveId _owner{};
  bool _tracked = false;
};

}  // namespace Engine
