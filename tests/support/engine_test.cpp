/*
 * Implements the engine test fixture and the temporary resource root. The fixture keeps the clock
 * and preference store in shared pointers of its own and hands them to each world, which is why
 * saved values survive RestartWorld. The stepping and input helpers all drive that one world
 * through Step.
 */
#include "tests/support/engine_test.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/process_state.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"

namespace Testing {

TempResources::TempResources() : _previous(Engine::Resources::Root()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillon-res-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("TempResources: cannot create a folder");
  _root = pattern;
  Engine::Resources::SetRoot(_root);
  // Assets loaded under the old root would otherwise still be served.
  Engine::Assets::Clear();
}

TempResources::~TempResources() {
  Engine::Resources::SetRoot(_previous);
  Engine::Assets::Clear();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_root, ec);
}

void TempResources::Write(std::string_view path, std::string_view text, std::string_view extension) {
  auto file = _root / (std::string(path) + std::string(extension));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

EngineTest::EngineTest()
    : _wallClock(std::make_shared<Engine::ManualWallClock>()),
      _prefs(std::make_shared<Engine::MemoryPreferenceStore>()) {
  Engine::ResetProcessState();
  Engine::WorldOptions options;
  options.seed = 1;
  options.wallClock = _wallClock;
  options.preferences = _prefs;
  _world = std::make_unique<Engine::World>(options);
}

EngineTest::~EngineTest() {
  // Does nothing after a normal TearDown, but still ends the world before the process state is
  // reset.
  _world.reset();
  Engine::ResetProcessState();
}

void EngineTest::TearDown() {
  _world.reset();
}

void EngineTest::RestartWorld() {
  _world.reset();
  Engine::ResetProcessState();
  Engine::WorldOptions options;
  options.seed = 1;
  options.wallClock = _wallClock;
  options.preferences = _prefs;
  _world = std::make_unique<Engine::World>(options);
}

void EngineTest::RunFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) _world->Step(dt);
}

void EngineTest::RunFor(float seconds, float dt) {
  // The small allowance absorbs rounding in the summed frame times, which could otherwise cost one
  // extra frame.
  double end = _world->Clocks().UnscaledNow() + seconds - 1e-6;
  do {
    _world->Step(dt);
  } while (_world->Clocks().UnscaledNow() < end);
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float maxSeconds, float dt) {
  double end = _world->Clocks().UnscaledNow() + maxSeconds;
  // The condition is tested before the time limit, so one met by the last step still counts, and
  // one already true runs no frame.
  while (!condition()) {
    if (_world->Clocks().UnscaledNow() >= end) return false;
    _world->Step(dt);
  }
  return true;
}

void EngineTest::PointerDown(Engine::Vector2 screen) {
  input().SetMousePosition(screen);
  input().PressMouse(0);
}

void EngineTest::PointerMove(Engine::Vector2 screen) {
  input().SetMousePosition(screen);
}

void EngineTest::PointerUp() {
  input().ReleaseMouse(0);
}

void EngineTest::Drag(Engine::Vector2 from, Engine::Vector2 to, int frames) {
  PointerDown(from);
  RunFrames(1);
  // With 4 frames the pointer visits 0.25, 0.5, 0.75 and 1 of the way, ending at `to`; six frames
  // run in all. With 0 frames it is released at `from`.
  for (int i = 1; i <= frames; ++i) {
    PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    RunFrames(1);
  }
  PointerUp();
  RunFrames(1);
}

void EngineTest::TapKey(Engine::KeyCode key) {
  input().PressKey(key);
  RunFrames(1);
  input().ReleaseKey(key);
  RunFrames(1);
}

void EngineTest::ExpectNoErrors() const {
  for (const auto& line : _log.Lines())
    EXPECT_NE(line.level, Engine::LogLevel::Error) << "unexpected error logged: " << line.text;
}

}  // namespace Testing
