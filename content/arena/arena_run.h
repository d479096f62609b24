#pragma once
// RunArena: plays the arena headless with the ArenaBot, frame by frame (1/60 s), and reports:
//   {"event": "arena_wave", "wave": 1, "enemies": 3, "player_hp": 100, "sim_seconds": 0.017}
//   {"event": "arena_end", "result": "win", "waves": 3, "kills": 15, "throws": 22, "player_hp": 40,
//    "sim_seconds": 61.2}                       ("result" "fail" when the player died, with
//                                               "timeout": true when no result came in time)
// in text or as JSON lines. The same seed gives the same run, line for line.
// Exit codes: 0 the arena was won, 1 lost or timed out, 4 the front-end's frame hook ended it.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "content/autoplay/level_report.h"

namespace Engine {
class PreferenceStore;
class World;
}  // namespace Engine

namespace Content::Arena {

struct ArenaRunOptions {
  std::uint64_t seed = 1;
  Content::Autoplay::ReportFormat format = Content::Autoplay::ReportFormat::Text;
  /// Where the report goes; null: standard output.
  std::ostream* out = nullptr;
  /// The preference store; null: a fresh in-memory one.
  std::shared_ptr<Engine::PreferenceStore> preferences;
  /// Simulated seconds after which the run ends as a timeout.
  float maxSeconds = 600.0f;
  /// Called once with the new world before the arena loads; may be empty.
  std::function<void(Engine::World&)> attach;
  /// Called after every frame; false ends the run with exit code 4. May be empty.
  std::function<bool(Engine::World&)> afterFrame;
};

/// Plays the arena as described above; returns the exit code.
int RunArena(const ArenaRunOptions& options);

}  // namespace Content::Arena
