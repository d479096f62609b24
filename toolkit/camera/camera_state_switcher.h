#pragma once
// CameraStateSwitcher: the rig's camera states and the blend between them.
//
// On its first frame it saves its object's pose, becomes every state's Controller and changes to the
// first state. A change to state S (only on request: next, previous, first, or a given state):
//   1. s0 = SmoothSpeed(), o0 = SmoothedOffset(), t0 = the game clock now;
//   2. S becomes State(), and S.OnEnter() runs;
//   3. a tween takes the main camera's field of view to S.fov over S.transitionTime;
//   4. at every update of that tween, u = (now − t0) / the active state's transition time, clamped to
//      [0, 1], and w = u² × (3 − 2u): SmoothSpeed = s0 + w × (S.smoothSpeed − s0) and SmoothedOffset =
//      o0 + w × (S.offset − o0). A transition time of 0 or less blends at once.
// Earlier blends are not stopped. While frozen (a camera animation plays), states are not updated.

#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "toolkit/camera/camera_state.h"

namespace Toolkit::Cameras {

class CameraStateSwitcher : public Engine::Component {
 public:
  /// The states, in order (set before the first frame).
  const std::vector<std::shared_ptr<CameraState>>& States() const { return _states; }
  void SetStates(std::vector<std::shared_ptr<CameraState>> states) { _states = std::move(states); }

  /// The active state, or null.
  CameraState* State() const { return _state.get(); }
  /// The blended smooth speed the states read.
  float SmoothSpeed() const { return _smoothSpeed; }
  /// The blended offset the states read.
  Engine::Vector3 SmoothedOffset() const { return _smoothedOffset; }
  bool IsFreezed() const { return _isFreezed; }

  /// OnUpdate of the active state, unless there is none or the switcher is frozen.
  void UpdateState(float delta);
  /// The state after the active one, wrapping to the first (none active: the first).
  void SetNextState();
  /// The state before the active one, wrapping to the last (none active: the last).
  void SetPreviousState();
  /// The first state, if there is one.
  void SetFirstState();
  /// Changes to `state` (one of States(), or another state: it gets this switcher as Controller).
  void SetState(std::shared_ptr<CameraState> state);
  /// Puts the switcher's object back where it stood on its first frame.
  void ResetStates();
  void Freeze() { _isFreezed = true; }
  void Unfreeze() { _isFreezed = false; }

 protected:
  void OnFirstFrame() override;

 private:
  struct TransfromState {
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  int ActiveIndex() const;
  void ChangeState(std::shared_ptr<CameraState> state);

  std::vector<std::shared_ptr<CameraState>> _states;
  std::shared_ptr<CameraState> _state;
  float _smoothSpeed = 0.0f;
  Engine::Vector3 _smoothedOffset{0.0f};
  TransfromState _initialState;
  bool _isFreezed = false;
};

}  // namespace Toolkit::Cameras
