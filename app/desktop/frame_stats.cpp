/*
 * Splits frame time into parts and averages them over a period. PhysicsTimerEnd adds the time
 * since PhysicsTimerStart's mark after each fixed step, and AddFrame moves that sum into the
 * period and clears it, so it belongs after the frame's world step.
 */
#include "app/desktop/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/world.h"

namespace App {

void PhysicsTimerEnd::Simulate(float) {
  if (stats == nullptr) return;
  auto* start = _world.FindSystem<PhysicsTimerStart>();
  if (start == nullptr) return;
  stats->AddPhysics(std::chrono::duration<double>(StatsClock::now() - start->start).count());
}

void FrameStats::Attach(Engine::World& world) {
  world.System<PhysicsTimerStart>();
  world.System<PhysicsTimerEnd>().stats = this;
}

void FrameStats::AddFrame(double step, double render, double swap, double frame) {
  // Physics is part of the step: 5 ms with 2 ms of physics leaves 3 ms of logic. The cap keeps
  // logic from going negative.
  double physics = std::min(_physicsThisFrame, step);
  _physicsThisFrame = 0.0;
  _period.logic += step - physics;
  _period.physics += physics;
  _period.render += render;
  _period.swap += swap;
  _period.frame += frame;
  ++_period.frames;
}

std::string FrameStats::Line(const std::string& renderer, const std::string& detail) const {
  // Avoids dividing by zero in an empty period.
  const double n = std::max(1, _period.frames);
  auto ms = [&](double seconds) { return seconds / n * 1000.0; };
  double fps = _period.frame > 0.0 ? _period.frames / _period.frame : 0.0;
  return fmt::format(
      "stats: {:.1f} fps, frame {:.2f} ms = logic {:.2f} + physics {:.2f} + render {:.2f} + swap {:.2f} ms "
      "over {} frames ({}, {})",
      fps, ms(_period.frame), ms(_period.logic), ms(_period.physics), ms(_period.render), ms(_period.swap),
      _period.frames, renderer, detail);
}

}  // namespace App
