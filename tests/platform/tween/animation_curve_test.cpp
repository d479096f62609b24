/*
 * Checks that curves give the right value between, at and beyond their keys, that keys stay sorted
 * however they are added or loaded, and that the easing functions start at 0 and end at 1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace {

using Engine::AnimationCurve;
using Engine::CurveWrap;

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  const float step = std::numeric_limits<float>::infinity();
  AnimationCurve ramp = AnimationCurve::Linear(0, 0, 2, 4);
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The infinite tangents face each other across the segment from 0 to 1, so the value stays at 1
  // until time 1, where it becomes 3.
  AnimationCurve stairs({{0, 1, 0, step}, {1, 3, step, 0}});
  AnimationCurve looped = AnimationCurve::Linear(0, 0, 2, 4);
  looped.SetPostWrapMode(CurveWrap::Loop);
  looped.SetPreWrapMode(CurveWrap::PingPong);
  AnimationCurve empty;
  AnimationCurve single({{1, 7, 0, 0}});
  const struct {
    const char* name;
    const AnimationCurve& curve;
    float time;
    float value;
  } cases[] = {
      {"a line between its keys", ramp, 0.5f, 1},
      {"clamped after the last key", ramp, 5, 4},
      {"clamped before the first key", ramp, -1, 0},
      {"flat tangents: slow at the ends", smooth, 0.25f, 0.15625f},
      {"flat tangents: halfway in the middle", smooth, 0.5f, 0.5f},
      {"an infinite tangent holds the value", stairs, 0.99f, 1},
      {"the step lands on the next key", stairs, 1, 3},
      {"looping after the end", looped, 2.5f, 1},
      {"ping-pong before the start", looped, -0.5f, 1},
      {"a curve without keys is zero", empty, 3, 0},
      {"one key is that value everywhere", single, -5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With flat tangents the curve is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625.
    // The looped ramp rises by 2 per second over 2 seconds: time 2.5 wraps to 0.5, and -0.5 is
    // mirrored to 0.5, so both give 1.
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
  }
}

TEST(AnimationCurveTest, KeepsItsKeysInTimeOrderThroughJson) {
  AnimationCurve curve;
  curve.AddKey({1, 10, 0, 0});
  curve.AddKey({0, 0, 0, 0});
  // AddKey() returns the key's index: 1, because the key at time 0 was added later but sorts
  // first.
  EXPECT_EQ(curve.AddKey({1, 20, 0, 0}), 1u) << "a key at an existing time replaces it";
  ASSERT_EQ(curve.Length(), 2u);
  EXPECT_EQ(curve.Keys()[1].value, 20);

  auto read = Engine::ParseJson(
      R"({"keys": [{"time": 2, "value": 4}, {"time": 0, "value": 0}], "postWrapMode": "PingPong"})", "curve");
  AnimationCurve loaded;
  Engine::FromJson(read, loaded);
  ASSERT_EQ(loaded.Length(), 2u);
  // The JSON lists time 2 first, so loading has to sort as well.
  EXPECT_EQ(loaded.Keys()[0].time, 0);
  EXPECT_EQ(loaded.PostWrapMode(), CurveWrap::PingPong);
  AnimationCurve again;
  Engine::FromJson(Engine::ToJson(loaded), again);
  EXPECT_EQ(again, loaded);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  // Goes through the enum's own names, so an ease added there is covered without changing this
  // test.
  for (std::string_view name : Engine::EnumNames<Engine::Ease>()) {
    SCOPED_TRACE(std::string(name));
    Engine::Ease ease = *Engine::EnumFromName<Engine::Ease>(name);
    EXPECT_NEAR(Engine::EvaluateEase(ease, 0), 0, 1e-6f);
    EXPECT_NEAR(Engine::EvaluateEase(ease, 1), 1, 1e-6f);
  }
}

}  // namespace
