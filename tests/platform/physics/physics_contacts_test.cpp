/*
 * Checks which trigger and collision callbacks reach each side of a pair, how often and in what
 * order. Recorders on the objects write "Event:OtherName" lines into journals, and the tests step
 * the simulation and count those lines. Journals belong to the fixture or the test and not to the
 * objects, so they can still be read after an object is destroyed. Tests that loop over cases
 * clear the journals they reuse and remove their objects before the next case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace {

using namespace Engine;
using Testing::BodyKind;
using Testing::PhysicsRecorder;
using Testing::PhysicsTest;

// Counts exact matches only, so the event and the other object's name must both agree.
long Count(const std::vector<std::string>& journal, const std::string& entry) {
  return std::count(journal.begin(), journal.end(), entry);
}

class PhysicsContactsTest : public PhysicsTest {
 protected:
  /// A static trigger box of 2 × 2 × 2 centred at (0, 1, 0), recording into `gate`.
  GameObject& Gate() {
    // The gate gets a collider but no rigidbody, which makes it static.
    auto& gate = Box("Gate", {0, 1, 0}, Vector3(2.0f));
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<PhysicsRecorder>(&gateJournal);
    return gate;
  }
  std::vector<std::string> gateJournal;
  std::vector<std::string> moverJournal;
};

TEST_F(PhysicsContactsTest, AStaticTriggerSeesEachPassOfABodyOnceAndStaticCollidersNever) {
  const struct {
    const char* name;
    BodyKind body;
    bool falls;        // dropped from above under gravity; otherwise moved along x by code
    bool byTransform;  // moved by its transform; otherwise with MovePosition
    bool reported;
  } cases[] = {
      {"kinematic body moved with MovePosition", BodyKind::Kinematic, false, false, true},
      {"kinematic body moved by its transform", BodyKind::Kinematic, false, true, true},
      {"dynamic body falling through", BodyKind::Dynamic, true, false, true},
      {"static collider moved by its transform", BodyKind::None, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gateJournal.clear();
    moverJournal.clear();
    auto& gate = Gate();
    auto& mover = Ball("Mover", c.falls ? Vector3{0, 6, 0} : Vector3{-4, 1, 0}, 0.4f, 0, c.body);
    mover.AddComponent<PhysicsRecorder>(&moverJournal);
    // 80 moves of 0.1 take the mover from x = -4 to 4. The gate spans -1 to 1 and the ball's
    // radius is 0.4, so contact ends at about x = 1.4, well before the last step.
    for (int step = 0; step < 80; ++step) {
      if (!c.falls) {
        Vector3 next = mover.transform().Position() + Vector3(0.1f, 0, 0);
        if (c.byTransform)
          mover.transform().SetPosition(next);
        else
          mover.GetComponent<Rigidbody>()->MovePosition(next);
      }
      Steps(1);
    }
    const Vector3 end = mover.transform().Position();
    ASSERT_TRUE(c.falls ? end.y < -1.0f : end.x > 2.0f);  // the mover went right through the gate
    // Static against static gives no events, although the mover passes through the gate just the
    // same.
    const long expected = c.reported ? 1 : 0;
    EXPECT_EQ(Count(gateJournal, "TriggerEnter:Mover"), expected);
    EXPECT_EQ(Count(gateJournal, "TriggerExit:Mover"), expected);
    EXPECT_EQ(Count(moverJournal, "TriggerEnter:Gate"), expected);
    EXPECT_EQ(Count(moverJournal, "TriggerExit:Gate"), expected);
    if (c.reported) {
      EXPECT_GT(Count(gateJournal, "TriggerStay:Mover"), 0);
      // Entry has to be the first line and exit the last, with every stay in between.
      EXPECT_EQ(gateJournal.front(), "TriggerEnter:Mover");
      EXPECT_EQ(gateJournal.back(), "TriggerExit:Mover");
    }
    world().DestroyImmediate(gate);
    world().DestroyImmediate(mover);
  }
}

TEST_F(PhysicsContactsTest, LeavingTheWorldEndsContactsAtOnce) {
  const struct {
    const char* name;
    std::function<void(GameObject& gate, GameObject& visitor)> leave;
  } cases[] = {
      {"visitor's collider disabled",
       [](GameObject&, GameObject& v) { v.GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"visitor deactivated", [](GameObject&, GameObject& v) { v.SetActive(false); }},
      {"visitor destroyed now", [](GameObject&, GameObject& v) { v.world().DestroyImmediate(v); }},
      {"visitor destroyed at the end of the frame", [](GameObject&, GameObject& v) { v.world().Destroy(v); }},
      {"gate's collider disabled",
       [](GameObject& g, GameObject&) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"gate made solid",
       [](GameObject& g, GameObject&) { g.GetComponent<BoxCollider>()->SetIsTrigger(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gateJournal.clear();
    auto& gate = Gate();
    auto& visitor = Ball("Visitor", {0, 1, 0}, 0.5f, 0, BodyKind::Kinematic);
    // Some cases destroy the visitor, so a plain reference could dangle; the Ref tells afterwards
    // whether there is still something to remove.
    Ref<GameObject> visitorRef(visitor);
    Steps(2);
    ASSERT_EQ(Count(gateJournal, "TriggerEnter:Visitor"), 1);
    c.leave(gate, visitor);
    // Several steps run so that a repeated exit or a second entry would show up in the counts
    // below.
    Steps(3);
    EXPECT_EQ(Count(gateJournal, "TriggerExit:Visitor"), 1);
    EXPECT_EQ(gateJournal.back(), "TriggerExit:Visitor");
    EXPECT_EQ(Count(gateJournal, "TriggerEnter:Visitor"), 1);
    world().DestroyImmediate(gate);
    if (visitorRef) world().DestroyImmediate(*visitorRef);
    Steps(1);
  }
}

TEST_F(PhysicsContactsTest, ABallLandingOnTheGroundReportsOneCollisionWithItsData) {
  std::vector<std::string> groundJournal;
  auto& ground = Ground();
  auto& groundRecorder = ground.AddComponent<PhysicsRecorder>(&groundJournal);
  auto& ball = Ball("Ball", {0, 3, 0}, 0.5f, 0, BodyKind::Dynamic);
  auto& ballRecorder = ball.AddComponent<PhysicsRecorder>(&moverJournal);
  ASSERT_TRUE(RunUntil([&] { return Count(moverJournal, "CollisionEnter:Ground") > 0; }, 3.0f));

  // This refers to the recorder's member, which each later enter or stay report overwrites. The
  // values of the landing must therefore be read before the simulation runs on.
  const Collision& hit = ballRecorder.lastCollision;
  EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.gameObject, &ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GT(hit.ContactCount(), 0u);
  // The normal points from the other object towards the one receiving the report: up for the ball
  // and down for the ground. The impulse changes its sign in the same way.
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f,
              0.1f);  // a fast ball sinks in a little in its first step of contact
  EXPECT_EQ(hit.GetContact(0).thisCollider, ball.GetComponent<SphereCollider>());
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the ground comes up at the ball at impact speed
  EXPECT_GT(hit.impulse.y, 0.0f);
  EXPECT_NEAR(groundRecorder.lastCollision.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_LT(groundRecorder.lastCollision.impulse.y, 0.0f);

  RunFor(2.0f);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count(moverJournal, "CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count(groundJournal, "CollisionEnter:Ball"), 1);
  EXPECT_GT(Count(moverJournal, "CollisionStay:Ground"), 10);
  // Stay reports stop once the ball sleeps, so the count is taken only after that and must not
  // grow in the next half second.
  ASSERT_TRUE(RunUntil([&] { return ball.GetComponent<Rigidbody>()->IsSleeping(); }, 5.0f));
  const long stays = Count(moverJournal, "CollisionStay:Ground");
  RunFor(0.5f);
  EXPECT_EQ(Count(moverJournal, "CollisionStay:Ground"), stays);  // a pair at rest is not reported

  // Lifting the sleeping ball by its transform must still end the contact, with one exit for each
  // side.
  ball.transform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(Count(moverJournal, "CollisionExit:Ground"), 1);
  EXPECT_EQ(Count(groundJournal, "CollisionExit:Ball"), 1);
}

TEST_F(PhysicsContactsTest, CallbacksReachTheBodyObjectOfAColliderOnAChild) {
  Gate();
  auto& cart = Object("Cart", {-4, 1, 0});
  auto& body = cart.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  cart.AddComponent<PhysicsRecorder>(&moverJournal);
  auto& bumper = world().CreateObject("Bumper", &cart.transform());
  bumper.transform().SetLocalPosition({0.5f, 0, 0});
  auto& sphere = bumper.AddComponent<SphereCollider>(0.3f);
  EXPECT_EQ(sphere.AttachedRigidbody(), &body);
  // 30 moves of 0.1 take the cart from x = -4 to -1 and the bumper, 0.5 ahead, to -0.5, inside the
  // gate.
  for (int step = 0; step < 30; ++step) {
    body.MovePosition(cart.transform().Position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  // The recorder sits on the body's object while the collider is on its child. The body's object
  // gets the callback, but the gate is told the name of the collider's object, "Bumper".
  EXPECT_EQ(Count(moverJournal, "TriggerEnter:Gate"), 1);
  EXPECT_EQ(Count(gateJournal, "TriggerEnter:Bumper"), 1);
  EXPECT_NEAR(bumper.transform().Position().x, -0.5f, 1e-4f);
}

/// Destroys one side of the pair from inside its trigger-entry callback.
class Destroyer : public Component {
 public:
  enum class Mode { OtherNow, SelfNow, OtherLater };
  explicit Destroyer(Mode mode) : _mode(mode) {}

 protected:
  void OnTriggerEnter(Collider& other) override {
    switch (_mode) {
      case Mode::OtherNow:
        world().DestroyImmediate(other.gameObject());
        break;
      case Mode::SelfNow:
        world().DestroyImmediate(gameObject());
        break;  // this component is gone after it
      case Mode::OtherLater:
        world().Destroy(other.gameObject());
        break;
    }
  }

 private:
  Mode _mode;
};

TEST_F(PhysicsContactsTest, DestroyingEitherSideInsideACallbackIsSafe) {
  // The gate hears of an entry before the visitors do. Destroying either side at once therefore
  // leaves the visitors with no entry and no exit, whereas a deferred destruction lets both
  // visitors hear both events. They share one journal, hence 2 and 2.
  const struct {
    Destroyer::Mode mode;
    bool gateSurvives;
    bool visitorsSurvive;
    long visitorEnters;  // each side hears of an exit only after it heard of the entry
    long visitorExits;
  } cases[] = {
      {Destroyer::Mode::OtherNow, true, false, 0, 0},
      {Destroyer::Mode::SelfNow, false, true, 0, 0},
      {Destroyer::Mode::OtherLater, true, false, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    moverJournal.clear();
    auto& gate = Box("Gate", {0, 1, 0}, Vector3(2.0f));
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<Destroyer>(c.mode);
    Ref<GameObject> gateRef(gate);
    // Two visitors enter in the same step, so a destruction lands between deliveries.
    std::vector<Ref<GameObject>> visitors;
    // With radius 0.3 at z = -0.5 and 0.5 the visitors stay 0.4 apart, so both touch only the
    // gate.
    for (float z : {-0.5f, 0.5f}) {
      auto& v = Ball("Visitor", {0, 1, z}, 0.3f, 0, BodyKind::Kinematic);
      v.AddComponent<PhysicsRecorder>(&moverJournal);
      visitors.emplace_back(v);
    }
    Steps(3);
    // A Ref turns false once its object is gone, so survival can be tested without touching a
    // destroyed object.
    EXPECT_EQ(static_cast<bool>(gateRef), c.gateSurvives);
    for (auto& v : visitors) EXPECT_EQ(static_cast<bool>(v), c.visitorsSurvive);
    EXPECT_EQ(Count(moverJournal, "TriggerEnter:Gate"), c.visitorEnters);
    EXPECT_EQ(Count(moverJournal, "TriggerExit:Gate"), c.visitorExits);
    if (gateRef) world().DestroyImmediate(*gateRef);
    for (auto& v : visitors)
      if (v) world().DestroyImmediate(*v);
  }
  Steps(1);
  // Objects destroyed in the middle of a delivery must leave neither colliders nor bodies
  // registered.
  EXPECT_EQ(physics().ColliderCount(), 0u);
  EXPECT_EQ(physics().BodyCount(), 0u);
}

TEST_F(PhysicsContactsTest, TheCollisionMatrixKeepsLayersApart) {
  const struct {
    const char* name;
    bool ignoreAtStart;
    bool ignoreAfterLanding;
    bool fallsThrough;
  } cases[] = {
      {"layers touch", false, false, false},
      {"layers kept apart", true, false, true},
      {"kept apart after landing", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting belongs to the physics world and outlasts the objects, so each case writes it
    // explicitly, false included, to undo the previous case.
    physics().IgnoreLayerCollision(5, 6, c.ignoreAtStart);
    auto& ground = Ground(6);
    auto& ball = Ball("Ball", {0, 2, 0}, 0.5f, 5, BodyKind::Dynamic);
    RunFor(1.5f);
    // By now the ball has had time to land, so contact that already exists has to end as well.
    if (c.ignoreAfterLanding) physics().IgnoreLayerCollision(5, 6);
    RunFor(1.0f);
    // The ground reaches from y = 0 down to -1 and a resting ball has its centre at 0.5, so a
    // centre below -1 means it fell through.
    EXPECT_EQ(ball.transform().Position().y < -1.0f, c.fallsThrough);
    // Asking with the layers swapped shows that the setting holds for the pair in either order.
    EXPECT_EQ(physics().GetIgnoreLayerCollision(6, 5), c.ignoreAtStart || c.ignoreAfterLanding);
    world().DestroyImmediate(ground);
    world().DestroyImmediate(ball);
  }
}

}  // namespace
