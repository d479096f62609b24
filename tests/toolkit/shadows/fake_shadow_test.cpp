/*
 * Checks a flat shadow object that follows its parent across the ground, shrinks as the parent
 * rises and keeps just the chosen rotation. The fixture installs a configuration first, then
 * builds a parent with a shadow child, and each test moves the parent or changes the rotation
 * mode, runs a frame and reads the shadow's transform. The order of the fixture's members matters,
 * because they are initialised from top to bottom.
 */
#include "toolkit/shadows/fake_shadow.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/world.h"
#include "tests/support/engine_test.h"
#include "toolkit/shadows/fake_shadow_config.h"

namespace {

using Misc::FakeShadow::FakeShadow;
using Misc::FakeShadow::FakeShadowConfig;

class FakeShadowTest : public Testing::EngineTest {
 protected:
  static bool Configure() {
    // The default offset, and a curve falling from 1 at height 0 to 0.5 at height 2.
    auto config = std::make_shared<FakeShadowConfig>();
    // Both tangents equal the slope between the keys, (0.5 - 1) / 2 = -0.25, so the curve is a
    // straight line and the scale at height h is 1 - 0.25 × h.
    config->ReadFields(Engine::ParseJson(R"({"_yOffset": 0.1, "_scaleByDistance": {"keys": [
        {"time": 0, "value": 1, "inTangent": -0.25, "outTangent": -0.25},
        {"time": 2, "value": 0.5, "inTangent": -0.25, "outTangent": -0.25}]}})",
                                         "test"));
    FakeShadowConfig::OverrideInstance(config);
    return true;
  }

  // Exists to run Configure before the members below it, so the configuration is in place when the
  // shadow component is added.
  bool configured = Configure();

  Engine::GameObject& parent = world().CreateObject("Enemy");
  Engine::GameObject& shadowObject = [this]() -> Engine::GameObject& {
    Engine::GameObject& object = world().CreateObject("Shadow", &parent.transform());
    // Set before the component is added; the expected sizes in the tests are this scale multiplied
    // by the curve.
    object.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
    return object;
  }();
  FakeShadow& shadow = shadowObject.AddComponent<FakeShadow>();
  Engine::Transform& t = shadowObject.transform();
};

TEST_F(FakeShadowTest, LiesOnTheGroundAndScalesWithTheParentsHeight) {
  parent.transform().SetPosition({3.0f, 0.0f, -4.0f});
  RunFrames(1);
  EXPECT_NEAR(t.Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(t.Position().y, 0.1f, 1e-5f) << "the offset above the ground";
  EXPECT_NEAR(t.Position().z, -4.0f, 1e-5f);
  EXPECT_NEAR(t.LocalScale().x, 2.0f * 0.975f, 1e-4f) << "the curve at |0 - 0.1| = 0.1";

  // The height above the offset is 2.1 - 0.1 = 2.0, where the curve gives 0.5. The scale (2, 1, 2)
  // therefore becomes (1, 0.5, 1).
  parent.transform().SetPosition({3.0f, 2.1f, -4.0f});
  RunFrames(1);
  EXPECT_NEAR(t.Position().y, 0.1f, 1e-5f) << "a jumping parent leaves its shadow on the ground";
  EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f) << "the curve at 2.0 halves the shadow";
  EXPECT_NEAR(t.LocalScale().z, 1.0f, 1e-4f);
  EXPECT_NEAR(t.LocalScale().y, 0.5f, 1e-4f);
}

TEST_F(FakeShadowTest, KeepsOnlyTheAxesItIsToldTo) {
  shadow.RotationAxis = FakeShadow::RotationMode::Y;
  t.SetLocalEulerAngles({20.0f, 40.0f, 30.0f});
  RunFrames(1);
  EXPECT_NEAR(t.LocalEulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(t.LocalEulerAngles().y, 40.0f, 1e-3f) << "Y keeps the yaw";
  EXPECT_NEAR(t.LocalEulerAngles().z, 0.0f, 1e-3f);

  shadow.RotationAxis = FakeShadow::RotationMode::None;
  parent.transform().SetEulerAngles({10.0f, 70.0f, 5.0f});
  RunFrames(1);
  const Engine::Quaternion world = t.Rotation();
  // A quaternion and its negative describe the same rotation, so w may be 1 or -1 and the absolute
  // value is compared.
  EXPECT_NEAR(std::abs(world.w), 1.0f, 1e-5f) << "None lies level with no rotation, whatever the parent does";
}

// The first frame lets the shadow settle. After that the transform's version must stay the same
// while nothing moves, and the final move shows that skipping idle frames does not stop the shadow
// from following.
TEST_F(FakeShadowTest, AFrameWithoutMovementChangesNothing) {
  RunFrames(1);
  const std::uint64_t settled = t.Version();
  RunFrames(3);
  EXPECT_EQ(t.Version(), settled);
  parent.transform().SetPosition({1.0f, 0.0f, 0.0f});
  RunFrames(1);
  EXPECT_NEAR(t.Position().x, 1.0f, 1e-5f);
}

}  // namespace
