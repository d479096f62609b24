#pragma once
// DeathPose: makes a death seen. On an enemy's root, it watches the animator's state; while that is
// the death state it tips the enemy's pose (the child that holds everything drawn) over backwards
// in step with the state's clip, lets the body lie for a moment, sinks it into the ground and then
// hides it. Any other state stands the pose up again, so a revived pooled enemy walks upright.
//
// A standing or gone body has nothing to do, so the component then disables itself and costs a frame
// nothing; whoever kills or revives the enemy wakes it (EnemyAnimator does, through ExpectDeath and
// ExpectRevival).
//
// Phases: Standing → Falling (the death clip plays) → Lying (`lieSeconds`) → Sinking
// (`sinkSeconds`) → Gone (pose and extras inactive). Lying and sinking count scaled game time, so a
// paused game keeps its bodies where they are.

#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Quillon::Enemies {

class DeathPose : public Engine::Component {
 public:
  enum class Phase { Standing, Falling, Lying, Sinking, Gone };

  /// What the pose moves and for how long.
  struct Settings {
    Engine::Ref<Engine::Animator> animator;
    /// The child of the root that tips over; its rest pose is at the root's origin.
    Engine::Ref<Engine::GameObject> pose;
    /// Further objects hidden with the pose when the body is gone (a ground shadow).
    std::vector<Engine::Ref<Engine::GameObject>> extras;
    /// Height of the lying body's axis above the ground (the body's radius).
    float lieHeight = 0.5f;
    float lieSeconds = 1.0f;
    float sinkSeconds = 0.8f;
    /// How far it sinks before it is hidden.
    float sinkDepth = 1.2f;
  };

  DeathPose() = default;
  explicit DeathPose(Settings settings) : _settings(std::move(settings)) {}

  /// Hides `extra` with the pose when the body is gone, and shows it again when it stands up.
  void HideWithBody(Engine::GameObject& extra) { _settings.extras.emplace_back(&extra); }
  /// Where the body is in its death.
  Phase CurrentPhase() const { return _phase; }
  /// The death state is on its way: watch the animator until it comes, then play the death.
  void ExpectDeath();
  /// The enemy is back: stand the pose up in the next frame.
  void ExpectRevival();

 protected:
  void OnFrame() override;

 private:
  void StandUp();
  void Sleep();
  void Place(float tilt, float sink);

  Settings _settings;
  Phase _phase = Phase::Standing;
  float _seconds = 0.0f;
  bool _expectingDeath = false;
};

}  // namespace Quillon::Enemies
