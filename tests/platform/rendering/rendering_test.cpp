/*
 * Checks the rendering components through values a test can read, with no image compared: line
 * points, materials, shape bounds, fog and sky settings, colour parsing and the life of a particle
 * effect. Objects and settings come from the fixture's `world()`, and time passes there only when
 * a test calls `RunFor`. Several tests loop over a table of cases, with `SCOPED_TRACE` naming the
 * case that fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/rendering/line_renderer.h"
#include "platform/rendering/material.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/renderer.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color;
using Engine::Vector3;

// Uses `EXPECT_NEAR` and not an `ASSERT`, so one wrong axis does not hide the others, and each
// failure says which axis it was.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}

class RenderingTest : public Testing::EngineTest {};

TEST_F(RenderingTest, LineRendererKeepsItsCountAndPoints) {
  auto& object = world().CreateObject("Road");
  object.transform().SetPosition({0, 1, 0});
  auto& line = object.AddComponent<Engine::LineRenderer>();
  EXPECT_EQ(line.PositionCount(), 0);
  line.SetPositions(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}});
  // Growing from 2 to 4 fills indices 2 and 3 with the origin. Index 3 is then overwritten, so
  // index 2 is left to show the fill.
  line.SetPositionCount(4);
  line.SetPosition(3, {2, 0, 5});
  EXPECT_EQ(line.Positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {2, 0, 5}}))
      << "growing keeps the points and adds points at the origin";
  line.SetPositionCount(2);
  EXPECT_EQ(line.Positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}}))
      << "shrinking keeps the first points";
  EXPECT_EQ(line.GetPosition(1), (Vector3{0, 0, 1}));

  // After shrinking to 2 points the valid indices are 0 and 1, so 2 is the first index past the
  // end.
  EXPECT_THAT([&] { line.SetPosition(2, {}); },
              testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr(
                  "LineRenderer.SetPosition: the index is outside the line of 2 points (got 2)")));
  EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
  EXPECT_THROW(line.SetPositionCount(-1), std::invalid_argument);

  // The line starts out in world space: although the object stands at y = 1, the highest y of the
  // bounds is still 0.
  ExpectNear(line.WorldBounds().Max(), {0, 0, 1}, 1e-6f, "world-space points");
  line.SetUseWorldSpace(false);
  // Point 1 is (0, 0, 1) and the object stands at (0, 1, 0), so as a local point it lands at (0,
  // 1, 1).
  ExpectNear(line.WorldPosition(1), {0, 1, 1}, 1e-6f, "local points follow the object");
}

TEST_F(RenderingTest, ARenderersOwnMaterialChangesOnlyThatRenderer) {
  auto shared = std::make_shared<Engine::Material>(Color::Red());
  auto& a = world().CreateObject("A").AddComponent<Engine::ShapeRenderer>();
  auto& b = world().CreateObject("B").AddComponent<Engine::ShapeRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The call to `Material()` gives `a` a copy of the shared material, and the change goes into
  // that copy. The next line calls it again and must reach the same copy, not a fresh one with
  // alpha 1.
  a.Material().color.a = 0.2f;
  EXPECT_FLOAT_EQ(a.Material().color.a, 0.2f);
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f) << "the shared material is untouched";
  EXPECT_EQ(b.SharedMaterial(), shared);
  EXPECT_NE(a.SharedMaterial(), shared) << "a draws its own copy";
  EXPECT_EQ(a.Material().color.r, 1.0f) << "the copy started from the shared look";

  shared->color = Color::Blue();
  EXPECT_EQ(b.SharedMaterial()->color, Color::Blue())
      << "a change to the shared material shows on its sharers";
  // The copy still has alpha 0.2, so alpha is set to 1 before comparing; what matters is that the
  // red did not turn blue.
  EXPECT_EQ(a.Material().color.WithAlpha(1), Color::Red());

  Engine::Material ghost(Color::White(), true);
  b.SetMaterial(ghost);
  ghost.color = Color::Black();
  EXPECT_EQ(b.Material().color, Color::White()) << "SetMaterial takes a copy";
  EXPECT_TRUE(b.Material().transparent);
}

TEST_F(RenderingTest, ShapeBoundsFollowTheTransform) {
  using Shape = Engine::PrimitiveShape;
  const struct {
    const char* name;
    Shape shape;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    // Half sizes along the world axes, after scale and rotation. The box turned by 45 degrees
    // reaches half its diagonal on x and z: 0.5 * sqrt(2) = 0.7071. The quad has no depth, so
    // turning it 90 degrees about x moves its 0.5 from y to z and leaves y at 0.
    Vector3 extents;
  } cases[] = {
      // clang-format off
      {"unit box",                  Shape::Box,     {0, 0, 0}, {0, 0, 0},  {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
      {"ground plane scaled by 2",  Shape::Plane,   {0, 1, 0}, {0, 0, 0},  {2, 1, 2}, {10, 0, 10}},
      {"box turned by 45 degrees",  Shape::Box,     {3, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0.7071f, 0.5f, 0.7071f}},
      {"capsule scaled by 2",       Shape::Capsule, {0, 0, 0}, {0, 0, 0},  {2, 2, 2}, {1, 2, 1}},
      {"quad stood up",             Shape::Quad,    {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0.5f, 0, 0.5f}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = world().CreateObject("Shape");
    object.transform().SetPositionAndRotation(c.position, Engine::FromEuler(c.euler));
    object.transform().SetLocalScale(c.scale);
    auto bounds = object.AddComponent<Engine::ShapeRenderer>(c.shape).WorldBounds();
    ExpectNear(bounds.center, c.position, 1e-4f, "centre");
    ExpectNear(bounds.extents, c.extents, 1e-4f, "extents");
  }
}

TEST_F(RenderingTest, RenderSettingsChangesAreSeenByEveryReader) {
  Testing::TempResources resources;
  resources.Write("Skies/Dusk",
                  R"({"$type": "SkyMaterial", "topColor": "#203060", "horizonColor": [1, 0.5, 0.2]})");
  auto& settings = world().System<Engine::RenderSettings>();
  EXPECT_FALSE(settings.Fog());
  EXPECT_EQ(settings.FogMode(), Engine::FogMode::Linear)
      << "start and end distances work without choosing a mode";
  // Taken before the setters run. The test asks only that the version grows, not by how much for
  // each change.
  auto before = settings.Version();

  settings.SetFog(true);
  settings.SetFogColor(Engine::ColorFromHex("#336699"));
  settings.SetFogStartDistance(10);
  settings.SetFogEndDistance(30);
  settings.SetSkybox(Engine::Assets::Load<Engine::SkyMaterial>("Skies/Dusk"));

  auto& seen = Engine::RenderSettings::Current();
  EXPECT_EQ(&seen, &settings);
  EXPECT_GT(seen.Version(), before);
  EXPECT_TRUE(seen.Fog());
  // The last hex pair is 99, which is 153, and 153 / 255 = 0.6.
  EXPECT_NEAR(seen.FogColor().b, 0.6f, 1e-6f);
  ASSERT_NE(seen.Skybox(), nullptr);
  EXPECT_EQ(seen.Skybox()->Name(), "Skies/Dusk");
  EXPECT_NEAR(seen.Skybox()->topColor.b, 0x60 / 255.0f, 1e-6f);
  EXPECT_EQ(seen.Skybox()->horizonColor, (Color{1, 0.5f, 0.2f, 1}));

  // Linear fog from 10 to 30: the factor is (distance - 10) / 20, held between 0 and 1. At 20 that
  // gives 0.5, and at 100 it stays 1.
  const struct {
    float distance;
    float factor;
  } fog[] = {{0, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {100, 1}};
  for (const auto& f : fog)
    EXPECT_NEAR(seen.FogFactor(f.distance), f.factor, 1e-6f) << "distance " << f.distance;
  // Distance 100 gave full fog just above, so a 0 here can come only from the switch.
  settings.SetFog(false);
  EXPECT_EQ(seen.FogFactor(100), 0.0f);
}

TEST_F(RenderingTest, ColoursReadFromEveryJsonForm) {
  // Forms that leave alpha out read as alpha 1, and the hex form works with or without the leading
  // #.
  const struct {
    const char* json;
    Color expected;
  } cases[] = {
      {R"({"r": 1, "g": 0.5, "b": 0})", {1, 0.5f, 0, 1}},
      {"[0.2, 0.4, 0.6]", {0.2f, 0.4f, 0.6f, 1}},
      {"[0.2, 0.4, 0.6, 0.5]", {0.2f, 0.4f, 0.6f, 0.5f}},
      {R"("#FF000080")", {1, 0, 0, 128 / 255.0f}},
      {R"("00ff00")", {0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Color color;
    Engine::FromJson(Engine::ParseJson(c.json, "test"), color);
    EXPECT_EQ(color, c.expected);
    Color back;
    Engine::FromJson(Engine::ToJson(color), back);
    EXPECT_EQ(back, color);
  }
  // Each of these is valid JSON, so the error has to come from reading the colour and not from the
  // parser.
  for (const char* bad : {R"("#12345")", R"("#GG0000")", "[1, 2]", "true"}) {
    SCOPED_TRACE(bad);
    Color color;
    EXPECT_THROW(Engine::FromJson(Engine::ParseJson(bad, "test"), color), Engine::JsonError);
  }
}

TEST_F(RenderingTest, AnEffectPlaysWhenActivatedAndCleansItselfUp) {
  const struct {
    const char* name;
    Engine::ParticleStopAction action;
    bool exists;
    bool active;
  } cases[] = {
      {"kept", Engine::ParticleStopAction::None, true, true},
      {"deactivated", Engine::ParticleStopAction::Disable, true, false},
      {"destroyed", Engine::ParticleStopAction::Destroy, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = world().CreateObject("Explosion");
    // Inactive before the component is added, so that activation is what starts the effect.
    object.SetActive(false);
    auto& burst = object.AddComponent<Engine::ParticleBurst>();
    burst.SetLifetime(0.5f);
    burst.SetStartDelay(0.1f);
    burst.SetStopAction(c.action);
    // In the destroyed case `object` and `burst` dangle once the effect ends. The test asks this
    // reference first and touches them only while it still holds.
    Engine::Ref<Engine::GameObject> ref(object);
    EXPECT_FALSE(burst.IsPlaying());

    object.SetActive(true);
    EXPECT_TRUE(burst.IsPlaying());
    RunFor(0.3f);
    // The time includes the start delay: after 0.3 s it reads 0.3, not 0.2.
    EXPECT_NEAR(burst.Time(), 0.3f, 1e-3f);
    EXPECT_TRUE(burst.IsPlaying());
    // 0.3 + 0.35 = 0.65 s, just past the 0.1 s delay plus the 0.5 s lifetime, so the stop action
    // has run.
    RunFor(0.35f);
    EXPECT_EQ(static_cast<bool>(ref), c.exists);
    if (ref) {
      EXPECT_FALSE(burst.IsPlaying());
      EXPECT_EQ(object.ActiveSelf(), c.active);
    }
  }
}

}  // namespace
