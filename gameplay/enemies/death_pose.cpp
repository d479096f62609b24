/*
 * Runs a phase machine from the animator's current state, once per frame, and turns each phase
 * into a rotation and height of the pose. Falling follows the clip's normalized time, while Lying
 * and Sinking share one seconds counter that is reset on entering each. The component disables
 * itself when idle, so ExpectDeath or ExpectRevival has to enable it before a change of state is
 * noticed.
 */
#include "gameplay/enemies/death_pose.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/math/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"

namespace Quillon::Enemies {

namespace {
/// The death state's id, resolved once for the class.
int DeadStateId() {
  static const int id = Engine::Animator::StringToHash("Dead");
  return id;
}
}  // namespace

void DeathPose::ExpectDeath() {
  _expectingDeath = true;
  SetEnabled(true);
}

void DeathPose::ExpectRevival() {
  _expectingDeath = false;
  SetEnabled(true);
}

void DeathPose::Sleep() {
  // While a death is expected the component stays awake, because the animator may still report the
  // old state after ExpectDeath.
  if (!_expectingDeath) SetEnabled(false);
}

void DeathPose::OnFrame() {
  const Engine::Animator* animator = _settings.animator.Get();
  if (animator == nullptr || _settings.pose.Get() == nullptr) return;
  const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  if (state.nameHash != DeadStateId()) {
    // A pose that already stands is left alone, so it is not rewritten on each waiting frame.
    if (_phase != Phase::Standing) StandUp();
    Sleep();
    return;
  }
  // The awaited state has come; clearing the flag lets Sleep disable the component once the body
  // is Gone.
  _expectingDeath = false;
  const float dt = world().Clocks().DeltaTime();
  switch (_phase) {
    case Phase::Standing:
    case Phase::Falling: {
      _phase = Phase::Falling;
      // Clamping keeps a clip time beyond 1 from tipping the body past 90 degrees.
      const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
      Place(Engine::EvaluateEase(Engine::Ease::InQuad, t), 0.0f);
      if (t >= 1.0f) {
        _phase = Phase::Lying;
        _seconds = 0.0f;
      }
      break;
    }
    case Phase::Lying:
      _seconds += dt;
      if (_seconds >= _settings.lieSeconds) {
        _phase = Phase::Sinking;
        _seconds = 0.0f;
      }
      break;
    case Phase::Sinking: {
      _seconds += dt;
      // A sinkSeconds of 0 finishes the sink at once instead of dividing by zero. With 0.8 s, 0.4
      // s elapsed gives half the depth.
      const float s = _settings.sinkSeconds > 0.0f ? std::min(1.0f, _seconds / _settings.sinkSeconds) : 1.0f;
      Place(1.0f, s);
      if (s >= 1.0f) {
        _phase = Phase::Gone;
        _settings.pose->SetActive(false);
        for (const auto& extra : _settings.extras)
          if (Engine::GameObject* o = extra.Get()) o->SetActive(false);
      }
      break;
    }
    case Phase::Gone:
      Sleep();
      break;
  }
}

void DeathPose::Place(float tilt, float sink) {
  Engine::Transform& pose = _settings.pose->transform();
  // Backwards, away from the way it walked (+z), about the feet.
  pose.SetLocalRotation(Engine::AngleAxis(-90.0f * tilt, Engine::Vector3{1.0f, 0.0f, 0.0f}));
  // With the default settings a full tilt puts the pose at y 0.5, and half the sink then lowers it
  // to 0.5 − 0.6 = −0.1.
  pose.SetLocalPosition({0.0f, _settings.lieHeight * tilt - _settings.sinkDepth * sink, 0.0f});
}

void DeathPose::StandUp() {
  _phase = Phase::Standing;
  _seconds = 0.0f;
  Place(0.0f, 0.0f);
  // Shown only after Place has set it upright, so it does not reappear lying or sunk.
  _settings.pose->SetActive(true);
  for (const auto& extra : _settings.extras)
    if (Engine::GameObject* o = extra.Get()) o->SetActive(true);
}

}  // namespace Quillon::Enemies
