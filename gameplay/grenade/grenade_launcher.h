#pragma once
// GrenadeLauncher: holds the level's one grenade, shows it under the finger while the player aims, and
// throws it when the finger lifts.
//
// Hidden (input, aim marker and grenade inactive, from creation) → aiming (after the hold-start
// signal: marker and grenade follow the finger) → thrown (input inactive, grenade flying) → exploded
// (the grenade and its handler are gone). A hold-start signal after the throw does nothing.
//
// While aiming, every frame until the throw, the launcher stands at the camera's position (its
// rotation left alone) and the grenade's local position is the grenade position + (offset x, offset y,
// 0), where the grenade position is the finger's ray direction × offset z, set at every aim change.

#include <memory>

#include "gameplay/grenade/grenade_handler.h"
#include "gameplay/grenade/grenade_input.h"
#include "platform/camera/camera.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Grenade {

class GrenadeLauncher : public Engine::Component {
 public:
  /// The marker's axes that the blast radius scales; y stays 1.
  static constexpr Engine::Vector3 ScaleMask{1.0f, 0.0f, 1.0f};

  /// Set at the throw, never cleared.
  bool IsLaunched() const { return _isLaunched; }
  /// The held grenade's position along the finger's ray, relative to the camera.
  Engine::Vector3 GrenadePosition() const { return _grenadePosition; }

  // Parts and values (set by the template builder before creation) ---------------------------------
  /// The grenade, a child of the launcher.
  GrenadeHandler* Grenade() const { return _grenade.Get(); }
  void SetGrenade(GrenadeHandler* grenade) { _grenade = grenade; }
  /// The aim marker on the ground; its mesh should have radius 1 at scale 1.
  Engine::GameObject* AimArea() const { return _aimArea.Get(); }
  void SetAimArea(Engine::GameObject* aimArea) { _aimArea = aimArea; }
  GrenadeInput* Input() const { return _input.Get(); }
  void SetInput(GrenadeInput* input) { _input = input; }
  /// z: the held grenade's distance from the camera along the finger's ray; x and y: a fixed shift.
  Engine::Vector3 Offset() const { return _offset; }
  void SetOffset(Engine::Vector3 offset) { _offset = offset; }
  /// The grenade-hold-start signal (the button raises it); listened to while enabled.
  const std::shared_ptr<Engine::SignalEvent<>>& GrenadeHoldStart() const { return _grenadeHoldStart; }
  void SetGrenadeHoldStart(std::shared_ptr<Engine::SignalEvent<>> signal);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void HandleHoldStart();
  void HandleAimPosition(Engine::Vector3 point);
  void HandleGrenadePosition(Engine::Vector2 screen);
  void HandleLaunch();
  void Listen(bool listen);
  void SubscribeInput(bool subscribe);

  Engine::Ref<GrenadeHandler> _grenade;
  Engine::Ref<Engine::GameObject> _aimArea;
  Engine::Vector3 _offset{0.0f};
  Engine::Ref<GrenadeInput> _input;
  std::shared_ptr<Engine::SignalEvent<>> _grenadeHoldStart;
  Engine::Ref<Engine::Camera> _camera;
  bool _isLaunched = false;
  Engine::Vector3 _grenadePosition{0.0f};
  bool _listening = false;
  bool _inputSubscribed = false;
};

}  // namespace Quillon::Grenade
