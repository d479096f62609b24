// The bot's road planner: the road it plans fits the level, repeats for a seed, and prefers what
// kills enemies: passing every tower over winding around one, never folding back past its own end.

#include <gtest/gtest.h>

#include <vector>

#include "content/autoplay/road_planner.h"

namespace {

using Content::Autoplay::CutRoad;
using Content::Autoplay::PlanRoad;
using Content::Autoplay::RoadLength;
using Content::Autoplay::RoadProblem;
using Content::Autoplay::ScoreRoad;
using Engine::Vector3;

// A start at z = 8 with two towers on opposite sides of the middle line, at x = -4 and x = 4. A
// straight road down x = 0 passes both at a distance of 4, more than the 3.5 given with each
// tower, so a good road has to bend.
RoadProblem TwoTowers() {
  RoadProblem problem;
  problem.start = {0.0f, 0.0f, 8.0f};
  problem.towers = {{{-4.0f, 0.0f, 2.0f}, 3.5f}, {{4.0f, 0.0f, -4.0f}, 3.5f}};
  problem.budget = 24.0f;
  // The area is two-dimensional: its y bounds the world's z, which is how the first test compares
  // them.
  problem.areaMin = {-6.0f, -12.0f};
  problem.areaMax = {6.0f, 12.0f};
  problem.baseRadius = 4.0f;
  problem.seed = 5;
  return problem;
}

TEST(RoadPlannerTest, APlannedRoadFitsTheLevelAndRepeatsForASeed) {
  const RoadProblem problem = TwoTowers();
  const auto road = PlanRoad(problem);
  ASSERT_GE(road.size(), 2u);
  EXPECT_EQ(road.front(), problem.start);
  // The slack absorbs the rounding of summed float segment lengths.
  EXPECT_LE(RoadLength(road), problem.budget + 1e-3f);
  for (const Vector3& p : road) {
    EXPECT_GE(p.x, problem.areaMin.x);
    EXPECT_LE(p.x, problem.areaMax.x);
    EXPECT_GE(p.z, problem.areaMin.y);
    EXPECT_LE(p.z, problem.areaMax.y);
  }
  // The seed is part of the problem, so planning the same problem again must give exactly equal
  // points.
  EXPECT_EQ(PlanRoad(problem), road);
  // It beats the straight road down the middle by far.
  const std::vector<Vector3> straight{problem.start, problem.start - Vector3{0.0f, 0.0f, problem.budget}};
  // The straight road uses the whole budget and ends at z = 8 - 24 = -16. That lies outside the
  // area's -12, but here it is only scored, not checked for fit.
  EXPECT_GT(ScoreRoad(problem, road), ScoreRoad(problem, straight) + 5.0f);
}

TEST(RoadPlannerTest, TheScorePrefersWhatKillsEnemies) {
  const RoadProblem problem = TwoTowers();
  const Vector3 s = problem.start;
  const struct {
    const char* name;
    std::vector<Vector3> better;
    std::vector<Vector3> worse;
  } cases[] = {
      {"past both towers beats around one",
       {s, {-2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -9.0f}},
       {s,
        {-2.0f, 0.0f, 2.0f},
        {-4.0f, 0.0f, 0.0f},
        {-6.0f, 0.0f, 2.0f},
        {-4.0f, 0.0f, 4.0f},
        {-2.0f, 0.0f, 2.0f},
        {-4.0f, 0.0f, 0.0f},
        {-5.0f, 0.0f, 1.0f}}},
      {"a road that passes its own end early walks into the base",
       {s, {-2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -6.0f}},
       {s, {-2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -6.0f}, {2.0f, 0.0f, -1.0f}}},
      {"a hairpin costs",
       {s, {-2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -6.0f}},
       {s,
        {-2.0f, 0.0f, 2.0f},
        {-0.5f, 0.0f, 7.0f},
        {-2.2f, 0.0f, 1.6f},
        {2.0f, 0.0f, -2.0f},
        {2.0f, 0.0f, -6.0f}}},
  };
  // Only the order within a pair counts, not the scores themselves, and a tie fails. The first two
  // worse roads are about 21.9 and 21.0 long, within the budget of 24; the hairpin road is about
  // 26.7, so its last stretch falls under the cut checked below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(ScoreRoad(problem, c.better), ScoreRoad(problem, c.worse));
  }
  // Beyond the budget a road counts as cut there.
  const std::vector<Vector3> longRoad{s, s - Vector3{0.0f, 0.0f, 40.0f}};
  // The road is 40 long, so the cut at 24 should leave its end at z = -16.
  EXPECT_FLOAT_EQ(ScoreRoad(problem, longRoad), ScoreRoad(problem, CutRoad(longRoad, problem.budget)));
}

}  // namespace
