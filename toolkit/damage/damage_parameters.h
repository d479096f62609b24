#pragma once
// The vocabulary of a hit: the teams, the extra data a hit carries, and the base of the effects that
// react to it.

#include <span>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace Core::Damagables {

/// The side a damageable is on (also Damageable::Team). Neutral damage hurts every team.
QUILLON_ENUM(Team, Player, Enemy, Neitral);

/// Marker base of the extra data that travels with a hit.
class IDamageParameter {
 public:
  virtual ~IDamageParameter() = default;
};

/// A push: where the hit came from and how hard it pushes.
class RepulsionParameter : public IDamageParameter {
 public:
  /// `direction` is expected normalised (or zero).
  RepulsionParameter(Engine::Vector3 direction, float power) : Direction(direction), Power(power) {}

  Engine::Vector3 Direction;
  float Power = 0.0f;
};

/// The parameters of one hit; they live only as long as the call that carries them.
using DamageParameters = std::span<const IDamageParameter* const>;

/// The first RepulsionParameter among `parameters`, or null.
const RepulsionParameter* FindRepulsion(DamageParameters parameters);

/// A component that reacts to every hit of the Damageable on its object, before the points change.
/// The Damageable collects the effects of its object when it is created.
class DamagablesEffect : public Engine::Component {
 public:
  /// Called by the Damageable for every hit that passes its team and immortality checks.
  virtual void TakeDamage(int count, Team team, DamageParameters damageParameters) = 0;
};

}  // namespace Core::Damagables
