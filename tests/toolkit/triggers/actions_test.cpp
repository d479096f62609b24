/*
 * Fires trigger actions directly and checks what they set off, when, and what cancels them.
 * Recording actions write their object's name into the shared `fired` list, so order and count can
 * be read from it. The timed tests step the world's clock between firings, and their margins
 * around each deadline are what tell a right result from a wrong one. The object and animation
 * tests look at the scene itself instead of the list.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"

#include "tests/toolkit/triggers/trigger_fixture.h"
#include "toolkit/triggers/actions/composite_actions.h"
#include "toolkit/triggers/actions/object_actions.h"
#include "toolkit/triggers/actions/timed_actions.h"

namespace {

using namespace Utils::Triggers::Actions;
using Strings = std::vector<std::string>;
using Testing::RecordAction;

class ActionsTest : public Testing::TriggerTest {};

TEST_F(ActionsTest, ComposedActionsFireWhatTheyHoldInTheirOrder) {
  RecordAction& a = Recorder("A");
  RecordAction& b = Recorder("B");
  auto& series = Add<SeriesAction>();
  // The same action stands in the list twice and must fire twice, so entries are not merged.
  series.SetActions({&a, &b, &a});
  series.Fire();
  EXPECT_EQ(fired, (Strings{"A", "B", "A"}));

  fired.clear();
  auto& toggle = Add<ToggleAction>();
  toggle.SetEnabledAction(&a);
  toggle.SetDisabledAction(&b);
  for (int i = 0; i < 3; ++i) toggle.Fire();
  EXPECT_EQ(fired, (Strings{"A", "B", "A"})) << "enabled, disabled, enabled";

  fired.clear();
  auto& once = Add<OnceAction>();
  once.SetAction(&a);
  once.Fire();
  once.Fire();
  EXPECT_EQ(fired, Strings{"A"});
  EXPECT_TRUE(once.IsUsed);

  fired.clear();
  auto& shift = Add<ShiftSplitterAction>();
  shift.SetShiftAction(&a);
  shift.SetStandardAction(&b);
  shift.Fire();
  // The right shift key alone is enough, and the key counts as held without a frame in between.
  input().PressKey(Engine::KeyCode::RightShift);
  shift.Fire();
  EXPECT_EQ(fired, (Strings{"B", "A"}));
}

TEST_F(ActionsTest, AChanceOfNFiresBelowNMinusOne) {
  RecordAction& a = Recorder("A");
  auto& chance = Add<RandomChanceAction>();
  chance.SetAction(&a);

  // The action fires when its draw from 0 to 99 is below the chance minus one. For 1 that means
  // below 0, which no draw can be.
  chance.PercentageChance = 1;
  for (int i = 0; i < 500; ++i) chance.Fire();
  EXPECT_TRUE(fired.empty()) << "a chance of 1 never fires";

  chance.PercentageChance = 100;
  // This is a copy, so drawing from it leaves the world's generator where it was. It must be taken
  // after the 500 firings above and before the next 2000, or the two sequences would no longer
  // match.
  Engine::Random draws = world().RandomNumbers();  // the same sequence the action will draw
  int expected = 0, nineties = 0;
  for (int i = 0; i < 2000; ++i) {
    const int draw = draws.Range(0, 100);
    expected += draw != 99 ? 1 : 0;
    nineties += draw == 99 ? 1 : 0;
  }
  for (int i = 0; i < 2000; ++i) chance.Fire();
  // Without a single 99 among the draws, the test could not tell "below 99" from "always".
  ASSERT_GT(nineties, 0);
  EXPECT_EQ(static_cast<int>(fired.size()), expected) << "100 fires unless the draw is 99";
}

TEST_F(ActionsTest, ACooldownHoldsForItsDelayAndAClearedOneDoesNotEndALaterOneEarly) {
  RecordAction& a = Recorder("A");
  auto& cooldown = Add<CooldownAction>();
  cooldown.SetAction(&a);
  cooldown.Delay = 1.0f;

  cooldown.Fire();  // 0 s
  RunFor(0.5f);
  // The refused firing must not restart the delay. If it did, the cooldown would last until 1.5 s
  // and the firing at 1.2 s would be refused too.
  cooldown.Fire();  // 0.5 s: in cooldown
  RunFor(0.7f);
  cooldown.Fire();  // 1.2 s
  EXPECT_EQ(fired.size(), 2u) << "fired at 0 s and at 1.2 s";

  // The second cooldown runs from 1.2 s to 2.2 s, and this moves the clock to about 2.3 s, so the
  // next part starts with none active.
  RunFor(1.1f);
  fired.clear();
  cooldown.Fire();  // its timer would end at +1 s
  RunFor(0.5f);
  cooldown.ClearCooldown();
  cooldown.Fire();  // a new cooldown, to end 1 s from now
  // Counted from the first firing of this part, the cleared timer was due at 1.0 s and the new one
  // is due at 1.5 s. The last firing comes at 1.1 s, so a leftover timer would show as a third
  // entry.
  RunFor(0.6f);     // past the first timer
  cooldown.Fire();
  EXPECT_EQ(fired.size(), 2u) << "the cleared cooldown's timer left the new one alone";
  EXPECT_TRUE(cooldown.IsInCooldown);
}

TEST_F(ActionsTest, ADelayedActionFiresLaterAndNotAfterItsDestruction) {
  RecordAction& a = Recorder("A");
  auto& delayed = Add<DelayedAction>();
  delayed.SetAction(&a);
  delayed.SetDelay(0.5f);

  delayed.Fire();
  delayed.gameObject().SetActive(false);
  RunFor(0.4f);
  EXPECT_TRUE(fired.empty());
  RunFor(0.2f);
  EXPECT_EQ(fired, Strings{"A"}) << "a deactivation does not cancel a timer";

  delayed.gameObject().SetActive(true);
  // Each firing starts a timer of its own instead of replacing the one before.
  delayed.Fire();
  delayed.Fire();
  EXPECT_EQ(delayed.PendingCount(), 2u);
  world().Destroy(delayed.gameObject());
  RunFor(1.0f);
  EXPECT_EQ(fired, Strings{"A"}) << "destruction cancels both pending timers";
  ExpectNoErrors();
}

TEST_F(ActionsTest, AHitPauseFreezesTheClockForItsFrames) {
  auto& pause = Add<HitPauseAction>();
  RunFrames(1);
  pause.Fire();
  const double frozenAt = world().Clocks().Now();
  RunFrames(5);
  EXPECT_DOUBLE_EQ(world().Clocks().Now(), frozenAt) << "five frames without game time";
  EXPECT_FLOAT_EQ(world().Clocks().TimeScale(), 1.0f) << "the fifth frame restores time scale 1";
  // The scale restored in the fifth frame takes effect in the next one, so the sixth frame is the
  // first to move the clock.
  RunFrames(1);
  EXPECT_GT(world().Clocks().Now(), frozenAt);
}

TEST_F(ActionsTest, ObjectActionsSpawnSwitchAndDestroy) {
  Engine::Template coin("Coin", [](Engine::GameObject&) {});
  auto& spawn = Add<SpawnTemplateAction>("Spawner");
  spawn.transform().SetPosition({1.0f, 2.0f, 3.0f});
  spawn.SetTemplate(coin);
  spawn.SetAttachToSelf(true);
  spawn.IsTemporary = true;
  spawn.TemporaryLifespan = 0.5f;
  spawn.Fire();
  // The reference turns false once the object is destroyed, so it can be tested after the lifespan
  // without touching a dead object.
  Engine::Ref<Engine::GameObject> copy = spawn.LastSpawned();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().Parent(), &spawn.transform());
  EXPECT_NEAR(copy->transform().Position().z, 3.0f, 1e-5f) << "at the action's world position";
  RunFor(0.6f);
  EXPECT_FALSE(copy) << "a temporary copy goes after its lifespan";

  Engine::GameObject& target = world().CreateObject("Target");
  auto& off = Add<SetActiveAction>();
  off.SetObject(&target);
  off.Fire();
  EXPECT_FALSE(target.ActiveSelf());

  Engine::Ref<Engine::GameObject> doomed(&target);
  auto& destroy = Add<DestroyObjectsAction>();
  // The list holds a null entry, which must be passed over, and a target that is already inactive,
  // which must still be destroyed.
  destroy.SetObjects({doomed, nullptr});
  destroy.Fire();
  RunFrames(1);
  EXPECT_FALSE(doomed);

  // Setting an empty template is accepted; it is the firing that throws.
  spawn.SetTemplate({});
  EXPECT_THROW(spawn.Fire(), std::invalid_argument);
}

TEST_F(ActionsTest, AQueuedAnimationPlaysOnceTheCurrentPassHasEnded) {
  auto controller = std::make_shared<Engine::AnimatorController>("Legacy");
  controller->AddState({.name = "Walk", .length = 0.5f, .loop = true})
      .AddState({.name = "Wave", .length = 1.0f});
  auto& animator = world().CreateObject("Actor").AddComponent<Engine::Animator>(controller);
  auto& queue = Add<QueueAnimationAction>();
  queue.SetAnimation(&animator);
  queue.SetAnimationName("Wave");
  // Walk passes last 0.5 s. The request comes at 0.2 s, the check at 0.4 s still falls in the
  // first pass, and the one at 0.6 s falls after its end, well inside the 1 s of Wave.
  RunFor(0.2f);
  queue.Fire();
  queue.Fire();  // already queued: nothing more
  RunFor(0.2f);
  EXPECT_TRUE(animator.IsInState("Walk")) << "the current pass goes on";
  RunFor(0.2f);
  EXPECT_TRUE(animator.IsInState("Wave")) << "then the queued one";
}

}  // namespace
