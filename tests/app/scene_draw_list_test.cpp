/*
 * Checks how a scene becomes the lists that the desktop renderer draws from: opaque and
 * transparent shapes, lights, lines and texts, and the order of cameras. Each test fills the
 * fixture's world with objects, collects through the fixture's camera and compares the resulting
 * list. Where objects change during play, frames are run before collecting again.
 */
#include <gtest/gtest.h>

#include "app/desktop/scene_draw_list.h"
#include "platform/camera/camera.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/text_mesh.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color;
using Engine::PrimitiveShape;
using Engine::Vector3;

// Gives each test a world holding one camera at z = -10. Since it is created first, it precedes
// any camera a test adds in scene order.
class SceneDrawListTest : public Testing::EngineTest {
 protected:
  SceneDrawListTest() {
    auto& object = world().CreateObject("Camera");
    object.transform().SetPosition({0, 0, -10});
    camera = &object.AddComponent<Engine::Camera>();
  }
  // Adds a sphere with a material of its own. The returned reference lets a test disable the shape
  // or reach its object afterwards.
  Engine::ShapeRenderer& Shape(const char* name, Vector3 at, Color color, bool transparent = false) {
    auto& object = world().CreateObject(name);
    object.transform().SetPosition(at);
    auto& shape = object.AddComponent<Engine::ShapeRenderer>(PrimitiveShape::Sphere);
    shape.SetMaterial(Engine::Material(color, transparent));
    return shape;
  }
  // Starts from a new list each time, so nothing from an earlier call can hide a missing or stale
  // entry.
  App::SceneDrawList Collect() {
    App::SceneDrawList list;
    App::CollectScene(world(), *camera, list);
    return list;
  }
  // Points at the component on the world's camera object; the fixture does not own it.
  Engine::Camera* camera = nullptr;
};

TEST_F(SceneDrawListTest, DrawsWhatIsEnabledActiveAndOnTheCamerasLayers) {
  Shape("Shown", {0, 0, 0}, Color::Red());
  Shape("Disabled", {0, 0, 0}, Color::Red()).SetEnabled(false);
  Shape("Inactive", {0, 0, 0}, Color::Red()).gameObject().SetActive(false);
  Shape("Other layer", {0, 0, 0}, Color::Red()).gameObject().SetLayer(5);
  // The mask has one bit per layer; clearing bit 5 hides layer 5 alone.
  camera->SetCullingMask(~(1 << 5));
  auto list = Collect();
  ASSERT_EQ(list.opaque.size(), 1U);
  EXPECT_EQ(list.opaque[0].color, Color::Red());

  // -1 sets every bit, so the shape on layer 5 joins the first one. The disabled and inactive
  // shapes stay out whatever the mask.
  camera->SetCullingMask(-1);
  EXPECT_EQ(Collect().opaque.size(), 2U);
}

TEST_F(SceneDrawListTest, ResolvesMaterialsAndSortsTransparentShapesBackToFront) {
  Shape("Opaque with alpha", {0, 0, 0}, Color{0, 1, 0, 0.3f});
  // Created in the order near, far, middle, so neither creation order nor its reverse gives the
  // expected result. Seen from z = -10 the distances are 11, 30 and 15.
  Shape("Near glass", {0, 0, 1}, Color{0, 0, 1, 0.5f}, true);
  Shape("Far glass", {0, 0, 20}, Color{1, 0, 0, 0.5f}, true);
  Shape("Middle glass", {0, 0, 5}, Color{0, 1, 0, 0.5f}, true);
  // Lies between the near and middle glass, and would make a fourth entry if alpha 0 were not
  // filtered out.
  Shape("Invisible glass", {0, 0, 3}, Color{1, 1, 1, 0.0f}, true);
  auto& shared = world().CreateObject("Shared").AddComponent<Engine::ShapeRenderer>(PrimitiveShape::Box);
  auto glow = std::make_shared<Engine::Material>(Color::Black());
  glow->emission = true;
  glow->emissionColor = Color::Yellow();
  shared.SetSharedMaterial(glow);
  world().CreateObject("Default").AddComponent<Engine::ShapeRenderer>(PrimitiveShape::Box);

  auto list = Collect();
  // The three are the sphere with alpha, the shared box and the box without a material, in
  // creation order, which the indices below rely on.
  ASSERT_EQ(list.opaque.size(), 3U);
  EXPECT_EQ(list.opaque[0].color.a, 1.0f) << "an opaque material's alpha is ignored";
  EXPECT_EQ(list.opaque[1].emission, (Vector3{Color::Yellow().r, Color::Yellow().g, Color::Yellow().b}));
  EXPECT_EQ(list.opaque[2].color, Color::White()) << "no material draws white";
  EXPECT_FALSE(shared.HasOwnMaterial()) << "reading a shared material makes no copy";
  ASSERT_EQ(list.transparent.size(), 3U) << "a fully transparent surface is left out";
  // The colours identify the shapes: red is the far one, green the middle, blue the near. Blending
  // needs the farthest drawn first.
  EXPECT_EQ(list.transparent[0].color.r, 1.0f);
  EXPECT_EQ(list.transparent[1].color.g, 1.0f);
  EXPECT_EQ(list.transparent[2].color.b, 1.0f);
}

TEST_F(SceneDrawListTest, CollectsLightsAndWorldTexts) {
  auto& sun = world().CreateObject("Sun");
  sun.transform().SetRotation(Engine::FromEuler(90, 0, 0));
  auto& light = sun.AddComponent<Engine::Light>();
  light.SetColor({1, 0.5f, 0, 1});
  light.SetIntensity(2.0f);
  auto& lamp = world().CreateObject("Lamp");
  lamp.transform().SetPosition({1, 2, 3});
  lamp.AddComponent<Engine::Light>(Engine::LightType::Point).SetRange(4.0f);
  // A disabled light must not appear in either light list, so both counts below stay at 1.
  world().CreateObject("Off").AddComponent<Engine::Light>().SetEnabled(false);

  auto& text = world().CreateObject("Damage").AddComponent<Engine::TextMesh>();
  text.SetText("-12");
  text.SetAnchor(Engine::TextAnchor::LowerRight);
  world().CreateObject("Empty").AddComponent<Engine::TextMesh>();

  auto list = Collect();
  ASSERT_EQ(list.directionalLights.size(), 1U);
  EXPECT_NEAR(list.directionalLights[0].direction.y, -1.0f, 1e-5f) << "pitched 90° down, it shines down";
  // Intensity is already multiplied in: (1, 0.5, 0) times 2 gives (2, 1, 0).
  EXPECT_EQ(list.directionalLights[0].color, (Vector3{2, 1, 0}));
  ASSERT_EQ(list.pointLights.size(), 1U);
  EXPECT_EQ(list.pointLights[0].position, (Vector3{1, 2, 3}));
  EXPECT_EQ(list.pointLights[0].range, 4.0f);
  ASSERT_EQ(list.texts.size(), 1U) << "an empty text draws nothing";
  EXPECT_EQ(list.texts[0].text, "-12");
  // The anchor arrives as separate column and row numbers; LowerRight gives 2 for both.
  EXPECT_EQ(list.texts[0].anchorColumn, 2);
  EXPECT_EQ(list.texts[0].anchorRow, 2);
}

TEST_F(SceneDrawListTest, WhatIsDisabledOrDestroyedMidLevelIsNotDrawnAndWhatIsEnabledAgainIs) {
  Shape("Red", {0, 0, 0}, Color::Red());
  auto& green = Shape("Green", {1, 0, 0}, Color::Green());
  auto& blue = Shape("Blue", {2, 0, 0}, Color::Blue());
  auto& road = world().CreateObject("Road").AddComponent<Engine::LineRenderer>();
  // The line needs points and the label needs text, or their absence later would prove nothing
  // about disabling.
  road.SetPositions(std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}});
  auto& label = world().CreateObject("Label").AddComponent<Engine::TextMesh>();
  label.SetText("12");
  RunFrames(3);
  // Reduces the list to its colours in drawing order, so one comparison checks both which shapes
  // are present and their sequence.
  auto colours = [](const App::SceneDrawList& list) {
    std::vector<Color> out;
    for (const auto& draw : list.opaque) out.push_back(draw.color);
    return out;
  };
  ASSERT_EQ(colours(Collect()), (std::vector<Color>{Color::Red(), Color::Green(), Color::Blue()}));

  // Covers the different ways of leaving the picture: a disabled component, a destroyed object and
  // an inactive object. The frame run afterwards lets the world process them before the list is
  // collected.
  green.SetEnabled(false);
  world().Destroy(blue.gameObject());
  road.gameObject().SetActive(false);
  label.SetEnabled(false);
  RunFrames(1);
  auto list = Collect();
  EXPECT_EQ(colours(list), (std::vector<Color>{Color::Red()}));
  EXPECT_TRUE(list.lines.empty());
  EXPECT_TRUE(list.texts.empty());

  // Yellow is added while green is still disabled, so a list that appended re-enabled shapes at
  // the end would give red, yellow, green.
  Shape("Yellow", {3, 0, 0}, Color::Yellow());
  green.SetEnabled(true);
  road.gameObject().SetActive(true);
  label.SetEnabled(true);
  RunFrames(1);
  list = Collect();
  EXPECT_EQ(colours(list), (std::vector<Color>{Color::Red(), Color::Green(), Color::Yellow()}))
      << "one enabled again is drawn in its old place";
  EXPECT_FALSE(list.lines.empty());
  ASSERT_EQ(list.texts.size(), 1U);
}

TEST_F(SceneDrawListTest, CamerasDrawByDepthThenInSceneOrder) {
  // The explicit return type hands back a reference; without it the lambda would try to return the
  // camera by value, and the addresses compared below would not be those in the world.
  auto add = [&](const char* name, float depth) -> Engine::Camera& {
    auto& c = world().CreateObject(name).AddComponent<Engine::Camera>();
    c.SetDepth(depth);
    return c;
  };
  camera->SetDepth(1);
  auto& overlay = add("Overlay", 2);
  auto& background = add("Background", -1);
  auto& same = add("Same depth, later", 1);
  // Its depth of 0 would put it between Background and the fixture's camera if disabled cameras
  // were listed.
  add("Off", 0).SetEnabled(false);
  std::vector<Engine::Camera*> order;
  App::DrawingCameras(world(), order);
  // Depths run -1, 1, 1, 2. The tie at 1 goes to the fixture's camera because it was created
  // earlier.
  EXPECT_EQ(order, (std::vector<Engine::Camera*>{&background, camera, &same, &overlay}));
}

}  // namespace
