#pragma once
// EngineTest: the fixture every engine-level test starts from.
//
// It builds a headless world with a manual clock, an in-memory preference store, a fixed wall clock
// and a seeded random service; it captures log lines and resets process-wide state before and after
// each test. Helpers step frames and script the pointer and keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/world.h"
#include "platform/services/wall_clock.h"

namespace Testing {

/// Seconds of one simulated frame (60 frames per second).
inline constexpr float kFrame = 1.0f / 60.0f;

/// A temporary resource root that lives as long as this object; the previous root comes back after.
class TempResources {
 public:
  TempResources();
  ~TempResources();
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  /// Writes `text` to resource `path` with `extension` (folders are created).
  void Write(std::string_view path, std::string_view text, std::string_view extension = ".json");
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
  std::filesystem::path _previous;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  /// Ends the world before the test's own members go, so components never outlive what they use.
  void TearDown() override;

  Engine::World& world() { return *_world; }
  Engine::Input& input() { return _world->InputState(); }
  Engine::LogCapture& log() { return _log; }
  Engine::ManualWallClock& wallClock() { return *_wallClock; }
  Engine::MemoryPreferenceStore& prefs() { return *_prefs; }

  /// Runs `n` frames of `dt` seconds each.
  void RunFrames(int n, float dt = kFrame);
  /// Runs frames of `dt` until `seconds` of real time have passed (at least one frame).
  void RunFor(float seconds, float dt = kFrame);
  /// Runs frames until `condition` holds or `maxSeconds` pass; true when it held.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30.0f, float dt = kFrame);

  /// The primary button goes down at `screen` (pixels from the bottom-left), for the next frame.
  void PointerDown(Engine::Vector2 screen);
  /// The pointer moves to `screen` while held.
  void PointerMove(Engine::Vector2 screen);
  /// The primary button goes up at the pointer's position.
  void PointerUp();
  /// Presses at `from`, moves to `to` over `frames` frames, and releases; runs the frames.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames);
  /// Presses and releases `key` over two frames.
  void TapKey(Engine::KeyCode key);

  /// Fails the test unless no error was logged.
  void ExpectNoErrors() const;

  /// Builds a fresh world (same stores and clock), as a process restart would; the old one ends.
  void RestartWorld();

 private:
  Engine::LogCapture _log;
  std::shared_ptr<Engine::ManualWallClock> _wallClock;
  std::shared_ptr<Engine::MemoryPreferenceStore> _prefs;
  std::unique_ptr<Engine::World> _world;
};

}  // namespace Testing
