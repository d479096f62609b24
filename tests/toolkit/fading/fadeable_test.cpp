/*
 * Checks that renderers standing between the camera and a target turn see-through and become
 * opaque again when they no longer do. The fixture puts a camera at the origin and the target at z
 * = 10, and boxes are placed on the same axis, so comparing z values tells which of them should
 * fade. Once enabled with a target, the controller goes through the provider's list as frames run
 * and switches each renderer's state; the alpha then moves over about one second. One test drives
 * a renderer directly, without enabling the controller.
 */
#include "toolkit/fading/fadeable.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"
#include "toolkit/camera/camera_manager.h"

namespace {

using namespace Misc::Fadeable;

class FadeableTest : public Testing::EngineTest {
 protected:
  FadeableTest() {
    // The camera rig's main camera at the origin.
    world().Construct([&] {
      Engine::GameObject& rig = world().CreateObject("Rig");
      auto& manager = rig.AddComponent<Toolkit::Cameras::CameraManager>();
      auto& camera = rig.AddComponent<Engine::Camera>();
      rig.AddComponent<Toolkit::Cameras::CameraHolder>().SetMain(&camera);
      manager.Reset();
    });
    controller = &world().CreateObject("Controller").AddComponent<FadeableController>();
    provider = &controller->gameObject().AddComponent<LevelFadeableProvider>();
    controller->SetProvider(provider);
    target.transform().SetPosition({0.0f, 0.0f, 10.0f});
  }

  // Reset is called once the shape renderer is attached, and the result is added to the provider's
  // list, which is where the controller finds it.
  FadeableRenderer& AddRenderer(const std::string& name, float distance) {
    Engine::GameObject& object = world().CreateObject(name);
    object.transform().SetPosition({0.0f, 0.0f, distance});
    object.AddComponent<Engine::ShapeRenderer>(Engine::PrimitiveShape::Box);
    auto& fadeable = object.AddComponent<FadeableRenderer>();
    fadeable.Reset();
    provider->Components.emplace_back(&fadeable);
    return fadeable;
  }
  static float Alpha(const FadeableRenderer& r) { return r.GetRenderer()->Material().color.a; }

  FadeableController* controller = nullptr;
  LevelFadeableProvider* provider = nullptr;
  // Initialised before the constructor body runs, which is why the body can already move it.
  Engine::GameObject& target = world().CreateObject("Target");
};

// The near box at 5 lies before the target at 10 and must fade; the one at 12 lies behind it and
// stays opaque.
TEST_F(FadeableTest, ScenesNearerThanTheTargetFadeOutAndTheOthersStay) {
  FadeableRenderer& near = AddRenderer("Near", 5.0f);
  FadeableRenderer& far = AddRenderer("Far", 12.0f);
  controller->Enable(target.transform());
  RunFor(0.5f);
  EXPECT_TRUE(near.IsHided);
  EXPECT_GT(Alpha(near), 0.2f) << "still fading";
  EXPECT_LT(Alpha(near), 1.0f);
  RunFor(0.6f);
  EXPECT_NEAR(Alpha(near), 0.2f, 1e-4f) << "the see-through alpha after 1 s";
  EXPECT_TRUE(near.GetRenderer()->Material().transparent);
  EXPECT_FALSE(far.IsHided);
  EXPECT_FLOAT_EQ(Alpha(far), 1.0f);
}

TEST_F(FadeableTest, AFadeIsNotRestartedAndFadingInAnOpaqueRendererDoesNothing) {
  FadeableRenderer& r = AddRenderer("R", 5.0f);
  r.FadeIn();
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Alpha(r), 1.0f);
  r.FadeOut();
  // Half the fade has passed when FadeOut is called again. After 0.55 s more, 1.05 s have gone by
  // and the alpha is at its end value; a restart would have left it only about halfway.
  RunFor(0.5f);
  r.FadeOut();  // already hidden: the first fade goes on
  RunFor(0.55f);
  EXPECT_NEAR(Alpha(r), 0.2f, 1e-4f) << "done 1 s after the first FadeOut";
}

TEST_F(FadeableTest, ARendererTurnsBackFromWhereItsFadeStoodAndEndsOpaque) {
  FadeableRenderer& r = AddRenderer("R", 5.0f);
  AddRenderer("Other", 6.0f);
  controller->Enable(target.transform());
  while (Alpha(r) > 0.6f) RunFrames(1);
  // Remembers the alpha at the moment of turning, so that a jump to either end of the range would
  // show in the next frame.
  const float turnedAt = Alpha(r);
  target.transform().SetPosition({0.0f, 0.0f, 3.0f});  // now the renderer is farther than the target
  RunFrames(1);
  EXPECT_FALSE(r.IsHided);
  EXPECT_NEAR(Alpha(r), turnedAt, 0.05f) << "the fade-in starts where the fade-out stood";

  // Both boxes are nearer than the target again and get 1.2 s to fade out fully, so that Disable
  // has to bring them back from the see-through state.
  target.transform().SetPosition({0.0f, 0.0f, 20.0f});
  RunFor(1.2f);
  controller->Disable();
  RunFor(0.5f);
  EXPECT_LT(Alpha(r), 1.0f);
  RunFor(0.6f);
  for (const auto& renderer : provider->Components) {
    EXPECT_FALSE(renderer->IsHided);
    EXPECT_EQ(Alpha(*renderer), 1.0f) << "exactly 1 at the end";
    EXPECT_FALSE(renderer->GetRenderer()->Material().transparent) << "its own setting back";
  }
  EXPECT_EQ(controller->Target(), nullptr);
}

// The renderer is already marked as hidden when its target goes away. The controller must then
// neither bring it back nor log errors from using a destroyed transform.
TEST_F(FadeableTest, ADestroyedTargetStopsThePasses) {
  FadeableRenderer& r = AddRenderer("R", 5.0f);
  controller->Enable(target.transform());
  RunFrames(1);
  world().Destroy(target);
  RunFor(1.5f);
  EXPECT_TRUE(r.IsHided) << "renderers keep their last state";
  ExpectNoErrors();
}

}  // namespace
