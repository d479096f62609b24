#pragma once
// The hash of a world's play state that replays compare every 60th frame: the enemies of the level
// being played (position, health, death) and its road (the path points and the length drawn).
// Equal worlds hash equal on any machine running the same build; a world without a level hashes
// to the empty state.

#include <cstdint>

namespace Engine {
class World;
}

namespace Content::Replay {

/// The state hash of `world` now.
std::uint64_t StateHash(Engine::World& world);

}  // namespace Content::Replay
