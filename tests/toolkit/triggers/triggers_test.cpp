/*
 * Checks when triggers fire their action: on frames, on button edges, as a group, and on physical
 * contact. Each trigger gets a recording action, and the shared `fired` list shows how often and
 * in what order it ran. The physical tests drop a real ball and let the simulation make the
 * contact, so time must pass before the list is read. Conditions are components too, and a trigger
 * asks the ones it was given before firing.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/toolkit/triggers/trigger_fixture.h"
#include "toolkit/triggers/conditions.h"
#include "toolkit/triggers/mono_trigger.h"
#include "toolkit/triggers/physical_triggers.h"

namespace {

using namespace Utils::TriggerAction;
using Strings = std::vector<std::string>;
using Testing::RecordAction;

/// A condition with a fixed answer.
class Answer : public Conditions::PhysicalCondition {
 public:
  bool value = true;
  // The answer does not depend on the collider, so a test can make this condition fail while the
  // tag condition beside it holds.
  bool IsMet(Engine::Collider&) override { return value; }
};

class TriggersTest : public Testing::TriggerTest {
 protected:
  /// A dynamic ball tagged `tag` that drops from 1 unit above `x` onto a static box there.
  Engine::GameObject& Drop(float x, const std::string& tag, Engine::GameObject*& ground) {
    ground = &world().CreateObject("Ground");
    // The box is one unit high, so centring it half a unit down puts its top at y = 0.
    ground->transform().SetPosition({x, -0.5f, 0.0f});
    ground->AddComponent<Engine::BoxCollider>(Engine::Vector3{2.0f, 1.0f, 2.0f});
    Engine::GameObject& ball = world().CreateObject("Ball");
    ball.SetTag(tag);
    ball.transform().SetPosition({x, 1.0f, 0.0f});
    ball.AddComponent<Engine::SphereCollider>(0.5f);
    // Only the ball gets a rigidbody. The ground has none and stays where it is placed.
    ball.AddComponent<Engine::Rigidbody>();
    return ball;
  }
};

TEST_F(TriggersTest, FrameTriggersFireOnTheirFirstFrameAndEveryFrame) {
  auto& start = Add<StartMonoTrigger>();
  start.Action = &Recorder("Start");
  auto& update = Add<UpdateMonoTrigger>();
  update.Action = &Recorder("Update");
  Add<UpdateMonoTrigger>("Unset");  // no action: skipped
  RunFrames(3);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "Start"), 1);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "Update"), 3);
  ExpectNoErrors();
}

TEST_F(TriggersTest, AButtonTriggerFiresOnTheEdgeOrWhileHeldByItsMode) {
  // The button is pressed before three frames and released before two more. Down counts only the
  // first frame, Hold the first three, and Up only the fourth; the fifth shows that the release is
  // not reported twice.
  const struct {
    ButtonMonoTrigger::Mode mode;
    int expected;  // firings over: press frame, two held frames, release frame
  } cases[] = {{ButtonMonoTrigger::Mode::Down, 1},
               {ButtonMonoTrigger::Mode::Hold, 3},
               {ButtonMonoTrigger::Mode::Up, 1}};
  for (const auto& c : cases) {
    fired.clear();
    auto& trigger = Add<ButtonMonoTrigger>();
    trigger.Action = &Recorder("Button");
    trigger.SetMode(c.mode);
    input().PressMouse(0);
    RunFrames(3);
    input().ReleaseMouse(0);
    RunFrames(2);
    EXPECT_EQ(static_cast<int>(fired.size()), c.expected) << static_cast<int>(c.mode);
    // A trigger left alive would react to the next case's press and spoil its count.
    world().Destroy(trigger.gameObject());
    RunFrames(1);
  }

  fired.clear();
  auto& jump = Add<ButtonMonoTrigger>();
  jump.Action = &Recorder("Jump");
  jump.SetButtonName("Jump");
  jump.SetMode(ButtonMonoTrigger::Mode::Down);
  TapKey(Engine::KeyCode::Space);
  // The name is looked up again after the change, so the same key that fired a moment ago now does
  // nothing.
  jump.SetButtonName("No such button");
  TapKey(Engine::KeyCode::Space);
  EXPECT_EQ(fired, Strings{"Jump"}) << "an unknown name never fires";
}

TEST_F(TriggersTest, AGroupFiresItsTriggersInOrder) {
  auto& group = Add<TriggerGroup>("Group");
  for (const char* name : {"First", "Second"}) {
    auto& child = world().CreateObject(name, &group.transform());
    child.AddComponent<StartMonoTrigger>().Action = &Recorder(name);
  }
  // The children were added after the group was created, so the group has to collect them again
  // before its list is read.
  group.Reset();
  ASSERT_EQ(group.Triggers().size(), 2u);
  fired.clear();
  // No frame has run, so the start triggers have not fired by themselves and both entries come
  // from the group.
  group.FireAll();
  EXPECT_EQ(fired, (Strings{"First", "Second"}));
}

TEST_F(TriggersTest, ACollisionTriggerFiresOnlyWhenEveryConditionHoldsAndWhileEnabled) {
  // Each row after the first changes one thing from the row that fires, so a failure points at a
  // single cause.
  const struct {
    const char* name;
    const char* tag;
    bool answer;
    bool enabled;
    bool fires;
  } cases[] = {
      {"both hold", "Ball", true, true, true},
      {"the tag differs", "Rock", true, true, false},
      {"the second fails", "Ball", false, true, false},
      {"disabled", "Ball", true, false, false},
  };
  float x = 0.0f;
  for (const auto& c : cases) {
    fired.clear();
    Engine::GameObject* ground = nullptr;
    // Balls and boxes of earlier cases stay in the world. Steps of 10 units between boxes 2 units
    // wide keep them from touching the new ones.
    Drop(x += 10.0f, c.tag, ground);
    auto& tag = ground->AddComponent<Conditions::ColliderTagCondition>();
    tag.SetTargetTag("Ball");
    auto& answer = ground->AddComponent<Answer>();
    answer.value = c.answer;
    auto& trigger = ground->AddComponent<CollisionEnterTrigger>();
    trigger.SetConditions({&tag, &answer});
    trigger.Action = &Recorder(c.name);
    if (!c.enabled) trigger.Disable();
    RunFor(1.0f);
    EXPECT_EQ(fired.size(), c.fires ? 1u : 0u) << c.name;
  }
}

TEST_F(TriggersTest, AVolumeTriggerMarksItsColliderAndFiresOnEntry) {
  Engine::GameObject* ground = nullptr;
  Engine::GameObject& ball = Drop(0.0f, "Ball", ground);
  (void)ball;
  auto& volume = world().CreateObject("Volume");
  volume.transform().SetPosition({0.0f, -0.5f, 0.0f});
  // The volume reaches from y = -0.8 to -0.2, below the ground's top at 0. The ball cannot enter
  // it until the ground is moved away.
  auto& box = volume.AddComponent<Engine::BoxCollider>(Engine::Vector3{3.0f, 0.6f, 3.0f});
  auto& enter = volume.AddComponent<ColliderTriggerEnterTrigger>();
  enter.Action = &Recorder("Entered");
  EXPECT_TRUE(box.IsTrigger()) << "made a trigger volume on creation";
  auto& tagged = volume.AddComponent<Conditions::ColliderTagCondition>();
  tagged.SetTargetTag("Ball");
  auto& notFirst = volume.AddComponent<Conditions::NotFirstTimeCondition>();
  // The tag test is wrapped, so the trigger asks only the outer condition, which passes the answer
  // on at this first contact.
  notFirst.SetCondition(&tagged);
  enter.SetConditions({&notFirst});

  ground->transform().SetPosition({0.0f, -3.0f, 0.0f});  // the ball falls into the volume
  RunFor(1.0f);
  EXPECT_EQ(fired, Strings{"Entered"});
  EXPECT_FALSE(notFirst.IsFirstTime()) << "met on the first call, which clears the flag";

  enter.Disable();
  EXPECT_FALSE(box.Enabled()) << "Disable switches the volume off";
}

}  // namespace
