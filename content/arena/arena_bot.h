#pragma once
// ArenaBot: a simple player for the arena. Every frame it walks away from the nearest living enemy
// (and away from the walls), aims at that enemy, and throws when the previewed landing point lies
// within the blast of it.

#include "content/arena/arena_design.h"
#include "platform/scene/ref.h"

namespace Content::Arena {

class ArenaPlayer;

class ArenaBot {
 public:
  ArenaBot(const ArenaDesign& design, Engine::Ref<ArenaPlayer> player)
      : _design(design), _player(std::move(player)) {}

  /// One frame's decisions; call before the frame is stepped.
  void Play();

 private:
  ArenaDesign _design;
  Engine::Ref<ArenaPlayer> _player;
};

}  // namespace Content::Arena
