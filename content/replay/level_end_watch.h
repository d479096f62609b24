#pragma once
// LevelEndWatch: the level_end line of every level the game loop ends (GameStatesEM::OnWin and
// OnFail), as a replay records and checks it:
//   {"event":"level_end","frame":1234,"level_index":2,"level":"Levels/Level1","result":"win",
//    "enemies_total":9,"enemies_alive":0,"road_length":26.76}
// It listens from its creation to its destruction.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/events/dispose_container.h"

namespace Engine {
class World;
}

namespace Content::Replay {

class LevelEndWatch {
 public:
  /// Watches the game loop of `world`; `frame` is read when a level ends.
  LevelEndWatch(Engine::World& world, const std::uint32_t& frame);
  ~LevelEndWatch();
  LevelEndWatch(const LevelEndWatch&) = delete;
  LevelEndWatch& operator=(const LevelEndWatch&) = delete;

  /// The lines of the levels ended since the last call.
  std::vector<std::string> Take();

 private:
  void Ended(bool won);

  Engine::World& _world;
  const std::uint32_t& _frame;
  EventDisposal _disposal;
  std::vector<std::string> _lines;
};

}  // namespace Content::Replay
