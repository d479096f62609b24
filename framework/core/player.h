#pragma once
// Player: the player's object in games that have one. Its Instance is what the player hand-off
// (PlayerLogic) passes on, and what the console's player commands act on. In Quillon the base at the
// road's end is the Player (its Damageable is the base's); until the road is drawn there is none, so
// the hand-off at a level's start carries an empty one.

#include <string_view>

#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Core::Damagables {
class Damageable;
}

namespace Main::Game {

/// Constants shared by the player's modules.
struct GameConstants {
  /// The tag of the player's scene object.
  static constexpr std::string_view PlayerTag = "Player";
};

/// The player's settings, for modules that read them.
struct PlayerParameters {
  /// The player cannot be hurt.
  bool godMode = false;

  QUILLON_FIELDS(PlayerParameters, godMode)
};

class Player : public Engine::Component {
 public:
  /// The Player enabled last; empty when none was or it is gone.
  static Engine::Ref<Player> Instance();

  /// The player's damageable, set when the player's object is put together; may be empty.
  const Engine::Ref<Core::Damagables::Damageable>& Damageable() const { return _damageable; }
  void SetDamageable(Engine::Ref<Core::Damagables::Damageable> damageable) {
    _damageable = std::move(damageable);
  }

 protected:
  /// Becomes Instance.
  void OnEnabled() override;

 private:
  Engine::Ref<Core::Damagables::Damageable> _damageable;
};

}  // namespace Main::Game
