#pragma once
// ArenaPlayer: the arena's character. It walks on the floor with the arrow keys or by holding and
// dragging the pointer (the HoldInputProvider on its object ramps the speed up while the pointer is
// held), aims its throw at a point on the floor, previews it with the TrajectoryDisplay of its hand,
// and throws a grenade along the previewed arc (Return, or a short tap without drag). Presses on the
// interface (the Menu button, a popup) are left to it.
// A bot steers it through SetMove and Aim/Throw instead of the input.

#include "content/arena/arena_design.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Core::Input::Providers {
class HoldInputProvider;
}
namespace Engine {
class Rigidbody;
}
namespace Misc::Trajectory {
class TrajectoryDisplay;
}

namespace Content::Arena {

class ArenaPlayer : public Engine::Component {
 public:
  ArenaPlayer(const ArenaDesign& design, Engine::Ref<Misc::Trajectory::TrajectoryDisplay> preview)
      : _design(design), _preview(std::move(preview)) {}

  /// Raised with every grenade thrown (its object).
  Engine::CallbackList<Engine::GameObject&> Thrown;

  /// Where the next throw lands (on the floor); the preview shows the arc there.
  void Aim(Engine::Vector3 target);
  Engine::Vector3 AimPoint() const { return _aim; }
  /// The launch velocity of the current aim.
  Engine::Vector3 LaunchVelocity() const;
  /// Where the preview says the throw lands; the aim point before the first preview.
  Engine::Vector3 PredictedLanding() const;
  /// Throws along the previewed arc unless the last throw is too recent; true when it threw.
  bool Throw();
  /// A steering direction on the floor (length up to 1) for a bot; the input is ignored while set.
  void SetMove(Engine::Vector3 direction);
  void ClearMove() { _botSteers = false; }
  /// Grenades thrown so far.
  int Throws() const { return _throws; }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  Engine::Vector3 InputDirection();
  void ReadThrowInput();
  Engine::Vector3 NearestEnemyPoint() const;

  ArenaDesign _design;
  Engine::Ref<Misc::Trajectory::TrajectoryDisplay> _preview;
  Engine::Ref<Engine::Rigidbody> _rb;
  Engine::Ref<Core::Input::Providers::HoldInputProvider> _hold;
  Engine::Vector3 _move{0.0f};
  Engine::Vector3 _aim{0.0f, 0.0f, 3.0f};
  Engine::Vector2 _pressPosition{0.0f};
  double _pressTime = 0.0;
  double _lastThrow = -1e9;
  bool _botSteers = false;
  bool _aimedByHand = false;
  bool _pressOnUI = false;
  int _throws = 0;
};

}  // namespace Content::Arena
