#pragma once
// FrameStats: where a frame's time goes — logic (World::Step without physics), physics (the engine
// systems' Simulate calls), rendering and the buffer swap — averaged over a reporting period.
//
// Physics is timed from outside the engine: PhysicsTimer installs two engine systems, one ordered
// before every other and one after, whose Simulate calls mark the start and the end of each fixed
// step's simulation.

#include <chrono>
#include <climits>
#include <string>

#include "platform/scene/engine_system.h"

namespace Engine {
class World;
}

namespace App {

using StatsClock = std::chrono::steady_clock;

/// Seconds of each part of the frame, summed over the frames of a period.
struct FrameTimes {
  double logic = 0.0;
  double physics = 0.0;
  double render = 0.0;
  double swap = 0.0;
  double frame = 0.0;  // the whole frame, pacing included
  int frames = 0;
};

class FrameStats {
 public:
  /// Installs the physics timer systems into `world`.
  void Attach(Engine::World& world);

  /// Records one frame's measured parts (the physics part comes from the timer systems).
  void AddFrame(double step, double render, double swap, double frame);
  /// Called by the timer systems.
  void AddPhysics(double seconds) { _physicsThisFrame += seconds; }

  const FrameTimes& Period() const { return _period; }
  /// Starts a new period.
  void Reset() { _period = {}; }
  /// One line: "stats: 59.9 fps, frame 16.69 ms = logic 0.41 + physics 0.12 + render 3.20 + swap 12.90 ms
  /// (<renderer>, <detail>)".
  std::string Line(const std::string& renderer, const std::string& detail) const;

 private:
  FrameTimes _period;
  double _physicsThisFrame = 0.0;
};

/// The engine system that opens the timing of each fixed step's simulation.
class PhysicsTimerStart final : public Engine::EngineSystem {
 public:
  explicit PhysicsTimerStart(Engine::World&) {}
  int Order() const override { return INT_MIN; }
  void Simulate(float) override { start = StatsClock::now(); }
  StatsClock::time_point start{};
};

/// The engine system that closes it and reports to the stats.
class PhysicsTimerEnd final : public Engine::EngineSystem {
 public:
  explicit PhysicsTimerEnd(Engine::World& world) : _world(world) {}
  int Order() const override { return INT_MAX; }
  void Simulate(float) override;
  FrameStats* stats = nullptr;

 private:
  Engine::World& _world;
};

}  // namespace App
