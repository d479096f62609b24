#pragma once
// PlayReplay: plays a recorded session back and checks that it ends as it did.
//
// A world of the recorded seed starts in the boot scene over an in-memory store holding the recorded
// snapshot, with a manual wall clock from the recorded start; every recorded input event is fed in
// order and every frame stepped by its recorded time step. After each frame the state hash (every
// 60th frame) and the level_end lines are compared with the recording; the first difference ends the
// play back with the frame it showed at. The report on `out`, one line each:
//   the level_end lines as they happen (level_end_watch.h), then
//   "Replay: agrees with the recording: 1234 frames, 20 state hashes, 1 level end", or
//   "Replay: diverges at frame 360: the state hash is 0x..., the recording has 0x..."
// (or: a level ended that the recording does not have, or one the recording has did not end).

#include <functional>
#include <iosfwd>

#include "content/replay/replay_file.h"

namespace Engine {
class World;
}

namespace Content::Replay {

inline constexpr int kReplayAgrees = 0;
inline constexpr int kReplayDiverges = 1;
inline constexpr int kReplayStopped = 4;

struct ReplayOptions {
  /// Called once with the new world, before the boot scene loads (a window's hooks); may be empty.
  std::function<void(Engine::World&)> attach;
  /// Called after every frame; false ends the play back with kReplayStopped. May be empty.
  std::function<bool(Engine::World&)> afterFrame;
};

/// Plays `file` back as described above; answers kReplayAgrees, kReplayDiverges or kReplayStopped.
int PlayReplay(const ReplayFile& file, std::ostream& out, const ReplayOptions& options = {});

}  // namespace Content::Replay
