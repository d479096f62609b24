#pragma once
// ReplayRecorder: records a session into a ReplayFile as it is played.
//
// Create it before the world, with the seed and the store the world will get, and give the world
// its WallClock (a manual clock that moves by each frame's time step, so that a replay sees the
// same dates). Attach it once the world exists; then call BeforeStep(dt) just before every
// World::Step and AfterStep() just after; Finish writes the file. Every input event fed to the
// world's Input in between is recorded (a pointer move only when the pointer moved). The cost per
// frame is a few bytes appended, and a state hash every 60th frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/replay/level_end_watch.h"
#include "content/replay/replay_file.h"
#include "platform/services/wall_clock.h"

namespace Engine {
class World;
}

namespace Content::Replay {

/// Frames between two state hashes.
inline constexpr std::uint32_t kHashEvery = 60;

class ReplayRecorder final : public Engine::InputTap {
 public:
  /// A recorder of a session of seed `seed` over a store holding `store` at the start.
  ReplayRecorder(std::uint64_t seed, std::vector<StoredPreference> store);
  ~ReplayRecorder() override;

  /// The wall clock the world must be given.
  std::shared_ptr<Engine::ManualWallClock> Clock() const { return _clock; }
  /// Starts recording `world`'s input.
  void Attach(Engine::World& world);
  /// Records a frame of `dt` seconds about to run, and moves the clock by it.
  void BeforeStep(float dt);
  /// Records what the frame ended (levels) and, every kHashEvery frames, the state hash.
  void AfterStep();
  /// Stops listening to the world; call before the world ends (Finish does it too).
  void Detach();
  /// Ends the recording and writes it to `path` (throws as WriteReplay does).
  void Finish(const std::filesystem::path& path);

  void MouseMoved(Engine::Vector2 screen) override;
  void MouseButton(int button, bool down) override;
  void Key(Engine::KeyCode key, bool down) override;
  void Touches(const std::vector<Engine::Touch>& touches) override;
  void TouchSupported(bool supported) override;
  void Text(std::string_view text) override;

 private:
  void Add(RecordKind kind, std::uint8_t code = 0, float x = 0.0f, float y = 0.0f);

  ReplayFile _file;
  std::shared_ptr<Engine::ManualWallClock> _clock;
  Engine::World* _world = nullptr;
  std::unique_ptr<LevelEndWatch> _watch;
  std::uint32_t _frame = 0;
  std::optional<Engine::Vector2> _pointer;
};

}  // namespace Content::Replay
