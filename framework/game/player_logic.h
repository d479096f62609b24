#pragma once
// PlayerLogic: the player hand-off of the game loop. While a level is prepared, the loop raises
// MainEnumEvent::PreparePlayer; PlayerLogic answers with MainEnumEvent::GeneratePlayer and then hands
// Player::Instance() (possibly empty) to the level's modules with GenerateEnumEM::SetPlayer.
//
// Payloads (typed table): PreparePlayer carries GameLogic::LevelPayload; SetPlayer carries
// Engine::Ref<Player>.

#include "framework/events/dispose_container.h"
#include "framework/game/game_logic.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::Game {

class PlayerLogic : public Engine::Component {
 public:
  /// The PlayerLogic created last; empty before the first or once it is destroyed.
  static Engine::Ref<PlayerLogic> Instance();

 protected:
  /// Becomes Instance; subscribes PreparePlayer, GeneratePlayer and GameStatesEM::OnFail.
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  /// Raises MainEnumEvent::GeneratePlayer. The level data is not read.
  void Initialise(const GameLogic::LevelPayload& level);
  /// Raises GenerateEnumEM::SetPlayer with Player::Instance().
  void GeneratePlayer();
  /// A lost level changes nothing for the player.
  void OnFail() {}

  EventDisposal disp;
};

}  // namespace Main::Game
