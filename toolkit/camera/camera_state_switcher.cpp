/*
 * Selects the active camera state and blends the smooth speed, offset and field of view towards
 * its values. The public selection methods end in ChangeState, which records the current blend
 * values, enters the new state and starts a tween whose updates write the new ones. States read
 * those blended values back during UpdateState, so a switch alters the follow motion gradually.
 */
#include "toolkit/camera/camera_state_switcher.h"

#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "toolkit/camera/camera_manager.h"

namespace Toolkit::Cameras {

void CameraStateSwitcher::OnFirstFrame() {
  _initialState = {transform().Position(), transform().Rotation()};
  for (const auto& state : _states)
    if (state) state->SetController(this);
  // This comes after the loop because entering or updating a state may need its Controller.
  SetFirstState();
}

void CameraStateSwitcher::UpdateState(float delta) {
  if (_state && !_isFreezed) _state->OnUpdate(delta);
}

int CameraStateSwitcher::ActiveIndex() const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i] == _state) return static_cast<int>(i);
  return -1;
}

void CameraStateSwitcher::SetNextState() {
  if (_states.empty()) return;
  const int count = static_cast<int>(_states.size());
  // The test on _state keeps an empty active state from matching a null entry in the list. With
  // three states and index 2 active, (2 + 1) % 3 wraps to 0.
  const int active = _state ? ActiveIndex() : -1;
  ChangeState(_states[static_cast<std::size_t>(active < 0 ? 0 : (active + 1) % count)]);
}

void CameraStateSwitcher::SetPreviousState() {
  if (_states.empty()) return;
  const int count = static_cast<int>(_states.size());
  const int active = _state ? ActiveIndex() : -1;
  // Adding count first keeps the remainder from going negative: with three states and index 0
  // active, (0 + 3 − 1) % 3 gives 2.
  ChangeState(_states[static_cast<std::size_t>(active < 0 ? count - 1 : (active + count - 1) % count)]);
}

void CameraStateSwitcher::SetFirstState() {
  if (!_states.empty()) ChangeState(_states.front());
}

void CameraStateSwitcher::SetState(std::shared_ptr<CameraState> state) {
  if (state) state->SetController(this);
  ChangeState(std::move(state));
}

void CameraStateSwitcher::ResetStates() {
  transform().SetPositionAndRotation(_initialState.position, _initialState.rotation);
}

void CameraStateSwitcher::ChangeState(std::shared_ptr<CameraState> state) {
  if (!state) return;
  // These are read before anything changes, so a switch made halfway through another blend starts
  // from the values reached so far, without a jump.
  const float s0 = _smoothSpeed;
  const Engine::Vector3 o0 = _smoothedOffset;
  const double t0 = world().Clocks().Now();
  _state = state;
  state->OnEnter();

  Engine::Ref<CameraStateSwitcher> self(this);
  auto blend = [self, s0, o0, t0, target = state.get()] {
    // The tween can outlive this component, so the callback checks its reference before using it.
    if (!self) return;
    CameraStateSwitcher& s = *self;
    const float length = s._state ? s._state->transitionTime : target->transitionTime;
    const float u =
        length > 0.0f ? Engine::Clamp01(static_cast<float>(s.world().Clocks().Now() - t0) / length) : 1.0f;
    // Smoothstep: slow at both ends. A quarter of the way through, u = 0.25 gives w = 0.0625 × 2.5
    // = 0.15625, so a speed going from 0 to 0.125 stands at about 0.02.
    const float w = u * u * (3.0f - 2.0f * u);
    s._smoothSpeed = s0 + w * (target->smoothSpeed - s0);
    s._smoothedOffset = o0 + w * (target->offset - o0);
  };
  // Applies the values now, so the next UpdateState sees them without waiting for the tween's
  // first update.
  if (state->transitionTime <= 0.0f) blend();

  CameraManager* manager = CameraManager::Instance().Get();
  CameraHolder* holder = manager != nullptr ? manager->Holder() : nullptr;
  Engine::Camera* camera = holder != nullptr ? holder->Main() : nullptr;
  // Without a main camera there is no field of view to tween: the blend runs on a tween of its own.
  Engine::Ref<Engine::Camera> cameraRef(camera);
  auto getFov = [cameraRef] { return cameraRef ? cameraRef->FieldOfView() : 0.0f; };
  auto setFov = [cameraRef](float fov) {
    if (cameraRef) cameraRef->SetFieldOfView(fov);
  };
  Engine::TweenTarget target = camera != nullptr ? Engine::TweenTarget(*camera) : Engine::TweenTarget(*this);
  // Without a camera the tween runs from 0 to 0 and serves purely as a timer for blend.
  Engine::DoFloat(target, getFov, setFov, camera != nullptr ? state->fov : 0.0f,
                  std::max(0.0f, state->transitionTime))
      .OnUpdate(blend);
}

}  // namespace Toolkit::Cameras
