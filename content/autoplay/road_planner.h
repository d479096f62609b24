#pragma once
// RoadPlanner: the road a good player draws. It searches for a polyline from the road's start that
// keeps the enemy column inside the towers' ranges for as long as the road's length allows.
//
// Score of a road (sampled every 0.25 units along it, cut at the length budget): for each tower, the
// worth of the road inside its range (full weight well inside, fading over the last 0.6 units), which
// grows less and less with more road (a tower shoots one enemy at a time, so a road that passes
// every tower beats one that winds around a single one) and jumps for the first stretch; plus the
// stretch before the end that the base (standing at the end) covers, weighted by its guns. Samples
// that pass through a tower, samples before the end's last stretch that pass by the end (where the
// base will stand), corners that fold back on the road (hairpins), and an end too close to a tower
// for the base to stand, cost points.
// The search is a seeded hill climb over the polyline's corners from several greedy tours, so the
// same problem and seed always give the same road.

#include <cstdint>
#include <vector>

#include "content/autoplay/level_view.h"
#include "platform/math/math.h"

namespace Content::Autoplay {

struct RoadProblem {
  Engine::Vector3 start{0.0f};
  std::vector<TowerInfo> towers;
  /// The longest road to plan (a little under the level's maximum).
  float budget = 0.0f;
  /// Where corners may lie (x and z; already inset from the ground's edges).
  Engine::Vector2 areaMin{0.0f};
  Engine::Vector2 areaMax{0.0f};
  /// Range of the base that will stand at the end, and its weight against one tower's gun.
  float baseRadius = 0.0f;
  float baseWeight = 1.0f;
  std::uint64_t seed = 1;
};

/// The planned road: its start first, then its corners (on the ground, y = start's y), at most
/// `budget` long.
std::vector<Engine::Vector3> PlanRoad(const RoadProblem& problem);
/// The score PlanRoad maximises (see the top of this file), for tests and reports.
float ScoreRoad(const RoadProblem& problem, const std::vector<Engine::Vector3>& road);
/// `road` cut where its length reaches `length` (unchanged when shorter).
std::vector<Engine::Vector3> CutRoad(const std::vector<Engine::Vector3>& road, float length);
/// Points every `step` units along `road`, its first and last points included.
std::vector<Engine::Vector3> Resample(const std::vector<Engine::Vector3>& road, float step);
float RoadLength(const std::vector<Engine::Vector3>& road);

}  // namespace Content::Autoplay
