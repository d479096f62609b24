/*
 * Joins the hold-start signal, the input's callbacks and the grenade. The signal reveals the
 * hidden parts; the input then moves the marker and updates the stored grenade position, which
 * OnFrame applies; the launch callback hides the input and starts the throw. _isLaunched separates
 * holding from flight: once it is set, OnFrame leaves the grenade to its tween.
 */
#include "gameplay/grenade/grenade_launcher.h"

#include "gameplay/grenade/grenade_config.h"
#include "platform/scene/world.h"

namespace Quillon::Grenade {

namespace {
using SignalHandler = Engine::SignalEvent<>::Callback;
using LaunchHandler = Engine::CallbackList<>::Callback;
using AimHandler = Engine::CallbackList<Engine::Vector3>::Callback;
using ScreenHandler = Engine::CallbackList<Engine::Vector2>::Callback;

void SetObjectActive(Engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject().SetActive(active);
}
}  // namespace

// Leaves the old signal before the swap and joins the new one only if the launcher was listening.
// Swapping first would send the removal to the wrong signal and leave a callback bound on the old
// one.
void GrenadeLauncher::SetGrenadeHoldStart(std::shared_ptr<Engine::SignalEvent<>> signal) {
  const bool listening = _listening;
  Listen(false);
  _grenadeHoldStart = std::move(signal);
  if (listening) Listen(true);
}

void GrenadeLauncher::OnCreated() {
  SetObjectActive(_input.Get(), false);
  if (Engine::GameObject* aim = _aimArea.Get()) aim->SetActive(false);
  SetObjectActive(_grenade.Get(), false);
}

void GrenadeLauncher::OnEnabled() {
  Listen(true);
}

void GrenadeLauncher::OnDisabled() {
  Listen(false);
}

// The input subscription lasts from the first frame to destruction, whatever the enabled state, so
// it is ended here and not in OnDisabled. Listen(false) does nothing if OnDisabled has already
// run.
void GrenadeLauncher::OnDestroyed() {
  Listen(false);
  SubscribeInput(false);
}

void GrenadeLauncher::OnFirstFrame() {
  _camera = Engine::Camera::Main(world());
  if (GrenadeInput* input = _input.Get()) input->Init(_camera.Get());
  // For a radius of 3: (1, 0, 1) * 3 + (0, 1, 0) = (3, 1, 3).
  if (Engine::GameObject* aim = _aimArea.Get())
    aim->transform().SetLocalScale(ScaleMask * GrenadeConfig::Instance().Radius() + Engine::Axis::Up);
  SubscribeInput(true);
}

void GrenadeLauncher::OnFrame() {
  // Writing the local position after the throw would overwrite what the jump tween sets.
  if (_isLaunched) return;
  if (const Engine::Camera* camera = _camera.Get()) transform().SetPosition(camera->transform().Position());
  if (GrenadeHandler* grenade = _grenade.Get())
    grenade->transform().SetLocalPosition(_grenadePosition + Engine::Vector3{_offset.x, _offset.y, 0.0f});
}

void GrenadeLauncher::HandleHoldStart() {
  // One grenade per launcher: once thrown, a new hold shows nothing.
  if (_isLaunched) return;
  SetObjectActive(_input.Get(), true);
  if (Engine::GameObject* aim = _aimArea.Get()) aim->SetActive(true);
  SetObjectActive(_grenade.Get(), true);
}

void GrenadeLauncher::HandleAimPosition(Engine::Vector3 point) {
  if (Engine::GameObject* aim = _aimArea.Get()) aim->transform().SetPosition(point);
}

void GrenadeLauncher::HandleGrenadePosition(Engine::Vector2 screen) {
  const Engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  // A direction of (0, 0, 1) with offset z 3 stores (0, 0, 3). The direction is in world axes but
  // OnFrame uses it as a local position, which matches only while the launcher is unrotated and
  // unscaled.
  _grenadePosition = camera->ScreenPointToRay({screen.x, screen.y, 0.0f}).direction * _offset.z;
}

void GrenadeLauncher::HandleLaunch() {
  if (_isLaunched) return;
  SetObjectActive(_input.Get(), false);
  // Set even when the grenade or marker is gone and no throw follows.
  _isLaunched = true;
  GrenadeHandler* grenade = _grenade.Get();
  Engine::GameObject* aim = _aimArea.Get();
  if (grenade != nullptr && aim != nullptr) grenade->Throw(aim->transform());
}

void GrenadeLauncher::Listen(bool listen) {
  if (listen == _listening) return;
  // Recorded even without a signal, so that SetGrenadeHoldStart knows to subscribe one given
  // later.
  _listening = listen;
  if (!_grenadeHoldStart) return;
  const auto handler = SignalHandler::Bind<&GrenadeLauncher::HandleHoldStart>(this);
  if (listen)
    _grenadeHoldStart->AddCallback(handler);
  else
    _grenadeHoldStart->RemoveCallback(handler);
}

void GrenadeLauncher::SubscribeInput(bool subscribe) {
  GrenadeInput* input = _input.Get();
  // Unlike in Listen, a missing input leaves the flag unchanged, so a later call can still
  // subscribe.
  if (input == nullptr || subscribe == _inputSubscribed) return;
  _inputSubscribed = subscribe;
  const auto launch = LaunchHandler::Bind<&GrenadeLauncher::HandleLaunch>(this);
  const auto aim = AimHandler::Bind<&GrenadeLauncher::HandleAimPosition>(this);
  const auto screen = ScreenHandler::Bind<&GrenadeLauncher::HandleGrenadePosition>(this);
  if (subscribe) {
    input->OnLaunch().AddListener(launch);
    input->OnAimPositionChanged().AddListener(aim);
    input->OnGrenadePositionChanged().AddListener(screen);
  } else {
    input->OnLaunch().RemoveListener(launch);
    input->OnAimPositionChanged().RemoveListener(aim);
    input->OnGrenadePositionChanged().RemoveListener(screen);
  }
}

}  // namespace Quillon::Grenade
