#pragma once
// GrenadeInput: reads the finger while the player aims. Its object is active only while aiming.
//
// Every frame while active: while the touch has not ended (InputHelper::IsTouchEnded false) it casts
// the camera's ray through the screen touch point against the ground layer, with no length limit; on
// a hit it raises OnAimPositionChanged(hit point) and then OnGrenadePositionChanged(screen x, y); on a
// miss it raises nothing, so the aim stays where it was. Once the touch ends it raises OnLaunch.

#include "platform/camera/camera.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Quillon::Grenade {

class GrenadeInput : public Engine::Component {
 public:
  /// The camera the rays are cast from (the launcher gives the main camera on its first frame).
  void Init(Engine::Camera* mainCamera) { _camera = mainCamera; }

  /// Raised once the finger lifts. Handlers are delegates, removed by value.
  Engine::CallbackList<>& OnLaunch() { return _onLaunch; }
  /// Raised with the world point of the ground under the finger.
  Engine::CallbackList<Engine::Vector3>& OnAimPositionChanged() { return _onAimPositionChanged; }
  /// Raised with the finger's screen point, after each aim change.
  Engine::CallbackList<Engine::Vector2>& OnGrenadePositionChanged() { return _onGrenadePositionChanged; }

  /// Physics layer index of the ground that can be aimed at, 0 to 31; throws std::invalid_argument
  /// outside that.
  int DropLayer() const { return _dropLayer; }
  void SetDropLayer(int layer);
  Engine::Camera* GetCamera() const { return _camera.Get(); }

 protected:
  void OnFrame() override;

 private:
  void UpdateTargetPoint(Engine::Vector3 screen);

  int _dropLayer = 0;
  Engine::Ref<Engine::Camera> _camera;
  Engine::CallbackList<> _onLaunch;
  Engine::CallbackList<Engine::Vector3> _onAimPositionChanged;
  Engine::CallbackList<Engine::Vector2> _onGrenadePositionChanged;
};

}  // namespace Quillon::Grenade
