// The show/hide providers outside popups: the transform root and its effects, the canvas-group
// fade, the Try/Force/Instantly rules of the base, and RootBehavior.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/canvas_group.h"
#include "tests/support/engine_test.h"
#include "ui/screens/root_provider.h"
#include "ui/screens/transform_switch_effect.h"

namespace {

using Core::Providers::DoLocalMoveTransformEffect;
using Core::Providers::DoScaleTransformEffect;
using Core::Providers::TransformSwitchEffect;
using Engine::Vector3;
using Toolkit::Providers::Root::CanvasGroupRoot;
using Toolkit::Providers::Root::RootBehavior;
using Toolkit::Providers::Root::RootProvider;
using Toolkit::Providers::Root::TransformRoot;

// Each test starts with the target hidden, so the first Enable has something to show. The members
// are built before the constructor body runs, so the target already exists there.
class ProvidersTest : public Testing::EngineTest {
 protected:
  ProvidersTest() { target.SetActive(false); }

  Engine::GameObject& target = world().CreateObject("Target");
  int completions = 0;
  // Serves as the callback for shows and hides alike, so `completions` adds up over both and a
  // test with several rows has to reset it.
  std::function<void()> count = [this] { ++completions; };
};

// Compares each axis with a tolerance of 1e-4, since the effects reach their values frame by frame
// in floating point.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The member pointer `read` selects scale or position, so one table covers both kinds of effect.
// Each row is read right after Enable, halfway through and after the end.
TEST_F(ProvidersTest, TransformRootPlaysItsEffectsAndReportsTheirEnd) {
  const struct {
    const char* name;
    std::function<std::shared_ptr<TransformSwitchEffect>()> effect;  // null: no effect
    Vector3 (Engine::Transform::*read)() const;
    Vector3 before;  // the value the object has before Enable
    Vector3 start;   // right after Enable
    Vector3 end;     // once the effect has ended
  } cases[] = {
      {"no effect: at once", nullptr, &Engine::Transform::LocalScale, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
      {"scale from its initial value by the delta",
       [] {
         // The object's own scale of 3 plays no part: the effect starts at 0.5 and adds 0.5, which
         // ends at 1.
         auto e = std::make_shared<DoScaleTransformEffect>();
         e->InitialValue = {0.5f, 0.5f, 0.5f};
         e->SetDelta({0.5f, 0.5f, 0.5f});
         return e;
       },
       &Engine::Transform::LocalScale,
       {3, 3, 3},
       {0.5f, 0.5f, 0.5f},
       {1, 1, 1}},
      {"move by the default delta from where it stands",
       [] { return std::make_shared<DoLocalMoveTransformEffect>(); },
       &Engine::Transform::LocalPosition,
       {1, 2, 3},
       {1, 2, 3},
       {1, 2.5f, 3}},
      {"move from the initial value when not local",
       [] {
         // Enable does not move the object to the initial value, so it still stands at (1, 2, 3)
         // at first. It ends at the initial value plus the default delta of 0.5 in y, which gives
         // (10, 0.5, 0).
         auto e = std::make_shared<DoLocalMoveTransformEffect>();
         e->SetUseLocal(false);
         e->InitialValue = {10, 0, 0};
         return e;
       },
       &Engine::Transform::LocalPosition,
       {1, 2, 3},
       {1, 2, 3},
       {10, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    completions = 0;
    target.SetActive(false);
    // Gives the property under test its `before` value and the other one its neutral value, so
    // nothing carries over from the row before.
    target.transform().SetLocalScale(c.read == &Engine::Transform::LocalScale ? c.before : Vector3{1.0f});
    target.transform().SetLocalPosition(c.read == &Engine::Transform::LocalPosition ? c.before
                                                                                    : Vector3{0.0f});
    auto effect = c.effect ? c.effect() : nullptr;
    // The second argument is the show effect and the third the hide effect, which this test leaves
    // out.
    TransformRoot root(&target, effect, nullptr);

    root.Enable(count);
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_TRUE(root.IsActive());
    // No frame has run yet, so this is what Enable itself sets: the scale row jumps from 3 to 0.5
    // at once.
    ExpectNear((target.transform().*c.read)(), c.start);
    EXPECT_EQ(completions, effect ? 0 : 1);
    RunFor(0.1f);
    EXPECT_EQ(completions, effect ? 0 : 1) << "the effect takes 0.2 s";
    // Brings the total to 0.25 s, just past the 0.2 s of the effect.
    RunFor(0.15f);
    EXPECT_EQ(completions, 1);
    ExpectNear((target.transform().*c.read)(), c.end);
  }
}

TEST_F(ProvidersTest, TransformRootReportsTheHideBeforeItDeactivates) {
  auto shrink = std::make_shared<DoScaleTransformEffect>();
  // Added to the initial scale of 1 this shrinks the object to 0.
  shrink->SetDelta({-1.0f, -1.0f, -1.0f});
  shrink->InitialValue = {1.0f, 1.0f, 1.0f};
  TransformRoot root(&target, nullptr, shrink);
  root.Enable();
  bool activeWhenReported = false;
  // The active state is recorded inside the callback, because after the run the object is inactive
  // either way and the order could no longer be seen.
  root.Disable([&] {
    ++completions;
    activeWhenReported = target.ActiveSelf();
  });
  EXPECT_TRUE(target.ActiveSelf()) << "the hide plays first";
  RunFor(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(activeWhenReported);
  EXPECT_FALSE(target.ActiveSelf());
}

TEST_F(ProvidersTest, CanvasGroupRootFadesInAndOut) {
  auto& group = target.AddComponent<Engine::CanvasGroup>();
  CanvasGroupRoot root(&group);
  root.Enable(count);
  EXPECT_TRUE(target.ActiveSelf());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  RunFor(0.1f);
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f);
  EXPECT_EQ(completions, 0);
  // 0.25 s in all, so the fade has ended and reported exactly once.
  RunFor(0.15f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_EQ(completions, 1);

  root.Disable(count);
  RunFor(0.1f);
  EXPECT_TRUE(target.ActiveSelf());
  RunFor(0.15f);
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  // The same counter as for the show, so 2 means one report for each direction.
  EXPECT_EQ(completions, 2);

  // The setter clamps and does not refuse: 3 becomes 1.
  root.SetAnimationDuration(3.0f);
  EXPECT_FLOAT_EQ(root.AnimationDuration(), 1.0f) << "held within 0 to 1";
}

// The root has no effects, so every act is finished when the call returns and the rows need no
// frames.
TEST_F(ProvidersTest, TryActsOnlyOnAChangeForceAlwaysAndInstantlyWithoutReport) {
  TransformRoot root(&target);
  const struct {
    const char* name;
    bool activeBefore;
    std::function<void(RootProvider&)> act;
    bool activeAfter;
    int completions;
  } cases[] = {
      {"TryEnable shows a hidden root", false, [this](RootProvider& r) { r.TryEnable(count); }, true, 1},
      {"TryEnable leaves a shown root alone", true, [this](RootProvider& r) { r.TryEnable(count); }, true, 0},
      {"TryDisable hides a shown root", true, [this](RootProvider& r) { r.TryDisable(count); }, false, 1},
      {"TryDisable leaves a hidden root alone", false, [this](RootProvider& r) { r.TryDisable(count); },
       false, 0},
      {"ForceEnable shows a shown root again", true, [](RootProvider& r) { r.ForceEnable(); }, true, 0},
      {"DisableInstantly reports nothing", true, [](RootProvider& r) { r.DisableInstantly(); }, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    completions = 0;
    // One root serves all rows. Setting the state on the object itself starts a row from
    // `activeBefore`, whatever the last row left behind.
    target.SetActive(c.activeBefore);
    c.act(root);
    EXPECT_EQ(target.ActiveSelf(), c.activeAfter);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(ProvidersTest, RootBehaviorWrapsOneProviderAndRefusesNone) {
  auto& behavior = target.AddComponent<RootBehavior>();
  EXPECT_THROW(behavior.Enable(), std::logic_error) << "the default transform root has no object yet";
  // Reset gives the default root the object the behavior sits on. Before it, Enable has nothing to
  // show and throws.
  behavior.Reset();
  EXPECT_EQ(behavior.Provider().Root(), &target);
  behavior.Enable();
  EXPECT_TRUE(target.ActiveSelf());
  behavior.Disable();
  EXPECT_FALSE(target.ActiveSelf());

  // Kept to compare addresses later: a refused ChangeType must leave the very same provider in
  // place, not an equal one.
  RootProvider& before = behavior.Provider();
  try {
    behavior.ChangeType(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Root is null!");
  }
  EXPECT_EQ(&behavior.Provider(), &before) << "the old provider is kept";

  auto& group = target.AddComponent<Engine::CanvasGroup>();
  // The object was hidden by the Disable above, so the next Enable is a real show for the new
  // provider.
  behavior.ChangeType(std::make_shared<CanvasGroupRoot>(&group));
  behavior.Enable();
  EXPECT_TRUE(target.ActiveSelf());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "the new provider fades";
}

}  // namespace
