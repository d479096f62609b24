/*
 * Checks the triangles made for line ribbons and particle bursts. Each ribbon test places points
 * on a LineRenderer, collects the ribbon's vertices for a camera position, and compares them with
 * places or counts worked out by hand, six vertices to a segment. The burst test runs the world's
 * clock past a start delay and a lifetime and reads the particles at each stage.
 */
#include <gtest/gtest.h>

#include "app/desktop/world_geometry.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color;
using Engine::Vector3;

class WorldGeometryTest : public Testing::EngineTest {
 protected:
  Engine::LineRenderer& Line(std::vector<Vector3> points) {
    auto& line = world().CreateObject("Line").AddComponent<Engine::LineRenderer>();
    line.SetPositions(points);
    return line;
  }
  std::vector<App::ColorVertex> Ribbon(const Engine::LineRenderer& line, Vector3 camera = {0, 10, -10}) {
    std::vector<App::ColorVertex> out;
    App::AppendLineRibbon(line, camera, out);
    return out;
  }
};

/// Distance of `p` from the infinite line through a and b.
float DistanceToLine(Vector3 p, Vector3 a, Vector3 b) {
  // Takes away the part of p - a that runs along the line and measures the rest. For p = (0.5, 0,
  // 2) and a line along the z axis, the rest is (0.5, 0, 0). The points a and b must differ, or
  // normalising divides by zero.
  Vector3 d = glm::normalize(b - a);
  return glm::length((p - a) - d * glm::dot(p - a, d));
}

TEST_F(WorldGeometryTest, RibbonLiesFlatWithItsWidthAndColoursAlongItsLength) {
  // The uneven spacing tells length from index: halfway by index would give the middle point width
  // 1.5, not 1.75.
  auto& line = Line({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}});
  line.SetStartWidth(2.0f);
  line.SetEndWidth(1.0f);
  line.SetStartColor(Color::Black());
  line.SetEndColor(Color::White());
  auto v = Ribbon(line);
  ASSERT_EQ(v.size(), 12U) << "two triangles per segment";
  for (const auto& vertex : v) EXPECT_FLOAT_EQ(vertex.position.y, 0.0f) << "a ground line's ribbon faces up";
  // The first vertex pair sits at the start, full width across x.
  EXPECT_NEAR(std::abs(v[0].position.x), 1.0f, 1e-5f);
  EXPECT_NEAR(v[0].position.x, -v[1].position.x, 1e-5f);
  // The middle point lies a quarter of the way along the length: width 1.75, colour 0.25.
  EXPECT_NEAR(std::abs(v[2].position.x), 0.875f, 1e-5f);
  EXPECT_NEAR(v[2].color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(std::abs(v[11].position.x), 0.5f, 1e-5f);
  EXPECT_NEAR(v[11].color.g, 1.0f, 1e-5f);
}

TEST_F(WorldGeometryTest, RibbonCornersKeepEachSegmentsWidth) {
  auto& line = Line({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
  line.SetWidth(1.0f);
  auto v = Ribbon(line);
  ASSERT_EQ(v.size(), 12U);
  // The corner's two vertices (end of the first segment) are half a width from both segment lines.
  for (int i : {2, 5}) {
    SCOPED_TRACE(i);
    // Measured to the infinite lines because a mitred corner reaches past the segments: (-0.5, 0,
    // 2.5) is 0.5 from both lines but about 0.71 from the corner point.
    EXPECT_NEAR(DistanceToLine(v[static_cast<std::size_t>(i)].position, {0, 0, 0}, {0, 0, 2}), 0.5f, 1e-4f);
    EXPECT_NEAR(DistanceToLine(v[static_cast<std::size_t>(i)].position, {0, 0, 2}, {2, 0, 2}), 0.5f, 1e-4f);
  }
}

TEST_F(WorldGeometryTest, RibbonEdgeCases) {
  EXPECT_TRUE(Ribbon(Line({})).empty());
  EXPECT_TRUE(Ribbon(Line({{1, 0, 1}, {1, 0, 1}})).empty()) << "repeated points have no direction";
  EXPECT_EQ(Ribbon(Line({{0, 0, 0}, {0, 0, 0}, {0, 0, 1}})).size(), 6U) << "repeats are dropped";

  auto& loop = Line({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  loop.SetLoop(true);
  // Four sides of six vertices; left open, the line would have three sides and 18.
  EXPECT_EQ(Ribbon(loop).size(), 24U) << "a loop joins the last point back to the first";

  // A vertical line turns its width to the camera: the ribbon's side is square to the view.
  auto vertical = Ribbon(Line({{0, 0, 0}, {0, 3, 0}}), {0, 1.5f, -10});
  ASSERT_EQ(vertical.size(), 6U);
  Vector3 side = vertical[0].position - vertical[1].position;
  // The camera stands level with the line's middle, so the view runs along z and the ribbon's side
  // must have no z part.
  EXPECT_NEAR(glm::dot(glm::normalize(side), Vector3{0, 0, -1}), 0.0f, 1e-4f);
  EXPECT_GT(glm::length(side), 0.5f);
}

TEST_F(WorldGeometryTest, BurstParticlesFollowTheBurstsClock) {
  auto& object = world().CreateObject("Burst");
  object.transform().SetPosition({1, 2, 3});
  auto& burst = object.AddComponent<Engine::ParticleBurst>();
  burst.SetCount(4);
  burst.SetLifetime(1.0f);
  burst.SetSpeed(2.0f);
  burst.SetGravity(10.0f);
  burst.SetSize(0.4f);
  burst.SetStartDelay(0.5f);
  burst.SetStartColor(Color::White());
  burst.SetEndColor(Color::Black());
  burst.Play();
  std::vector<App::Particle> particles;

  RunFor(0.25f);
  App::BurstParticles(burst, particles);
  EXPECT_TRUE(particles.empty()) << "nothing before the start delay";

  RunFor(0.75f);  // about half-way through the lifetime
  // Reads the burst's own time because whole frames may not land exactly on one second. At t = 0.5
  // a particle has travelled 2 × 0.5 = 1 unit, fallen half of gravity times t squared, 5 × 0.25 =
  // 1.25, and shrunk to size 0.2.
  float t = burst.Time() - 0.5f;
  App::BurstParticles(burst, particles);
  ASSERT_EQ(particles.size(), 4U);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Vector3 expected = Vector3{1, 2, 3} + burst.Direction(i) * (2.0f * t) - Vector3{0, 5.0f * t * t, 0};
    EXPECT_NEAR(glm::distance(particles[static_cast<std::size_t>(i)].position, expected), 0.0f, 1e-4f);
    EXPECT_NEAR(particles[static_cast<std::size_t>(i)].size, 0.4f * (1.0f - t), 1e-4f);
    EXPECT_NEAR(particles[static_cast<std::size_t>(i)].color.r, 1.0f - t, 1e-4f);
  }

  std::vector<App::ColorVertex> quads;
  App::AppendBillboards(particles, {1, 0, 0}, {0, 1, 0}, quads);
  EXPECT_EQ(quads.size(), 24U);
  // With the right axis along x, corners 0 and 2 sit on opposite sides of the square.
  EXPECT_NEAR(quads[2].position.x - quads[0].position.x, particles[0].size, 1e-5f)
      << "squares of the particle's size";

  RunFor(1.0f);
  // Emptied first, so any particle found below would come from this call alone.
  particles.clear();
  App::BurstParticles(burst, particles);
  EXPECT_TRUE(particles.empty()) << "nothing after the lifetime";
}

}  // namespace
