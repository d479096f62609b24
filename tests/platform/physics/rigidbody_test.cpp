/*
 * Checks how bodies respond to forces, explosions, moves, constraints, drag and sleep, and that a
 * simulation run on demand can be undone. Tests either let the fixture step the world or switch
 * automatic simulation off and call Simulate themselves, so that exactly the counted steps happen.
 * Expected values are mostly worked out by hand from mass, inertia and the step length. Loops
 * destroy their bodies after each row, because the next row builds new ones at the same place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace {

using namespace Engine;
using Testing::BodyKind;
using Testing::PhysicsTest;

// Has to equal the step the fixture's own stepping uses, because expected speeds are divided by it
// and 50 fixture steps are counted as one second.
constexpr float kStep = 0.02f;

// The tolerance has no default: simulated results differ widely in precision, so each call states
// its own.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The ball's inertia follows from 2/5 × mass × radius² = 0.4 × 2 × 0.25 = 0.2, so changing its
// mass or radius also changes the expected torque results. The returned reference is only good
// until the ball's object is destroyed.
class RigidbodyTest : public PhysicsTest {
 protected:
  /// A floating ball of radius 0.5 and mass 2 (inertia 0.2), without gravity or drag.
  Rigidbody& FloatingBall(Vector3 position = {0, 0, 0}) {
    auto& body = *Ball("Ball", position, 0.5f, 0, BodyKind::Dynamic).GetComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    // With drag left on, spin would decay and the torque rows would not read the same after a
    // second step.
    body.SetAngularDrag(0.0f);
    return body;
  }
};

// Force and Impulse are divided by mass, or by inertia for torque; Acceleration and VelocityChange
// are not. Force and Acceleration act over a step: 10 / 2 × 0.02 = 0.1 as a force and 10 / 0.2 ×
// 0.02 = 1 as a torque. Impulse gives 10 / 2 = 5 or 10 / 0.2 = 50 at once.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
  const struct {
    ForceMode mode;
    bool torque;
    float atOnce;  // velocity (or angular velocity) right after the call
    float afterStep;
  } cases[] = {
      {ForceMode::Force, false, 0, 10.0f / 2 * kStep},
      {ForceMode::Acceleration, false, 0, 10.0f * kStep},
      {ForceMode::Impulse, false, 10.0f / 2, 10.0f / 2},
      {ForceMode::VelocityChange, false, 10, 10},
      {ForceMode::Force, true, 0, 10.0f / 0.2f * kStep},
      {ForceMode::Acceleration, true, 0, 10.0f * kStep},
      {ForceMode::Impulse, true, 10.0f / 0.2f, 10.0f / 0.2f},
      {ForceMode::VelocityChange, true, 10, 10},
  };
  // From here on only the explicit Simulate calls advance the bodies.
  physics().SetAutoSimulation(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << (c.torque ? " torque" : " force"));
    Rigidbody& body = FloatingBall();
    // Picks the component that the row drives, so both kinds of push share the checks below.
    auto read = [&] { return c.torque ? body.AngularVelocity().y : body.Velocity().y; };
    if (c.torque)
      body.AddTorque({0, 10, 0}, c.mode);
    else
      body.AddForce({0, 10, 0}, c.mode);
    EXPECT_NEAR(read(), c.atOnce, 1e-4f);
    physics().Simulate(kStep);
    EXPECT_NEAR(read(), c.afterStep, 1e-4f);
    physics().Simulate(kStep);
    EXPECT_NEAR(read(), c.afterStep, 1e-4f);  // continuous modes last one step
    world().DestroyImmediate(body.gameObject());
  }
}

// Strength falls linearly with the distance to the body's centre: at 5 of 10, force 100 becomes
// 100 × (1 - 5/10) = 50, and past the radius it is 0. A radius of 0 switches the fading off.
TEST_F(RigidbodyTest, AnExplosionPushesFromItsCentreAndFadesWithDistance) {
  const struct {
    const char* name;
    Vector3 center;
    float radius;
    // Lowers the centre by this much when finding the direction, but not the strength. With the
    // centre at x = -3 and modifier 3, the push comes from (-3, -3), hence diagonally, while the
    // distance stays 3 of 6 and the strength 50.
    float upwardsModifier;
    ForceMode mode;
    Vector3 velocity;  // after one step, ball of mass 2 at the origin, force 100
  } cases[] = {
      {"half way to the edge", {-5, 0, 0}, 10, 0, ForceMode::VelocityChange, {50, 0, 0}},
      {"beyond the radius", {-5, 0, 0}, 4, 0, ForceMode::VelocityChange, {0, 0, 0}},
      {"no radius: full force", {-5, 0, 0}, 0, 0, ForceMode::VelocityChange, {100, 0, 0}},
      {"centre moved down for the direction only",
       {-3, 0, 0},
       6,
       3,
       ForceMode::VelocityChange,
       Vector3(50, 50, 0) / std::sqrt(2.0f)},
      {"continuous force over one step", {-5, 0, 0}, 10, 0, ForceMode::Force, {50.0f / 2 * kStep, 0, 0}},
  };
  physics().SetAutoSimulation(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& body = FloatingBall();
    body.AddExplosionForce(100, c.center, c.radius, c.upwardsModifier, c.mode);
    // The step is needed for the ForceMode::Force row, which gains its speed only during a step:
    // 50 / 2 × 0.02 = 0.5.
    physics().Simulate(kStep);
    ExpectNear(body.Velocity(), c.velocity, 1e-3f);
    world().DestroyImmediate(body.gameObject());
  }
  // A kinematic body ignores the push. With radius 0 there is no fading, so a zero velocity cannot
  // be put down to distance.
  auto& kinematic = *Ball("Kinematic", {}, 0.5f, 0, BodyKind::Kinematic).GetComponent<Rigidbody>();
  kinematic.AddExplosionForce(100, {-1, 0, 0}, 0, 0, ForceMode::VelocityChange);
  EXPECT_EQ(kinematic.Velocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, ABodyKilledByAnExplosionWithGravityIsThrownAndComesToRest) {
  Ground();
  // As an enemy: a standing capsule whose body has no gravity until the blast.
  auto& enemy = Capsule("Enemy", {0, 1, 0}, 0, BodyKind::Dynamic);
  auto& body = *enemy.GetComponent<Rigidbody>();
  body.SetUseGravity(false);
  // A second without gravity must leave the capsule standing still, so later movement comes from
  // the blast.
  RunFor(1.0f);
  ExpectNear(enemy.transform().Position(), {0, 1, 0}, 1e-3f);

  const Vector3 epicenter{1.5f, 0, 0};
  const float blastRadius = 3.0f;
  body.SetUseGravity(true);
  // The centre is put 2 below the epicentre, at (1.5, -2, 0), so the push on a body at (0, 1, 0)
  // runs along (-1.5, 3) and is more upward than sideways. The distance of 3.35 in a radius of 13
  // leaves about 74% of the 600.
  body.AddExplosionForce(600, epicenter - 2.0f * Axis::Up, blastRadius + 10, 0, ForceMode::Force);
  float highest = 0;
  bool rested = RunUntil(
      [&] {
        highest = std::max(highest, enemy.transform().Position().y);
        // The height condition keeps the still capsule from counting as at rest before it has
        // taken off.
        return highest > 2 && glm::length(body.Velocity()) < 0.05f &&
               glm::length(body.AngularVelocity()) < 0.05f;
      },
      20.0f);
  ASSERT_TRUE(rested);
  EXPECT_GT(highest, 3.0f);
  const Vector3 end = enemy.transform().Position();
  EXPECT_LT(end.x, -2.0f);  // thrown away from the blast
  EXPECT_GT(end.y, 0.45f);  // on the ground, lying (0.5) or standing (1)
  EXPECT_LT(end.y, 1.05f);
}

// Move calls only note a target, which the next step carries out. A kinematic body gains the
// velocity of the sweep for that step: (1, 0.5, 0) / 0.02 = (50, 25, 0).
TEST_F(RigidbodyTest, MovesReachTheirTargetInOneStep) {
  const Vector3 target{1, 0.5f, 0};
  const Quaternion turned = AngleAxis(90, Axis::Up);
  for (BodyKind kind : {BodyKind::Kinematic, BodyKind::Dynamic}) {
    SCOPED_TRACE(kind == BodyKind::Kinematic ? "kinematic" : "dynamic");
    auto& box = Box("Mover", {0, 0, 0}, Vector3(1.0f), 0, kind);
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(1);
    body.MovePosition(target);
    body.MoveRotation(turned);
    EXPECT_EQ(body.Position(), Vector3(0.0f));  // moves happen in the step
    Steps(1);
    ExpectNear(body.Position(), target, 1e-5f);
    // Checked beside the body, because the step must also write the new pose back to the object's
    // transform.
    ExpectNear(box.transform().Position(), target, 1e-5f);
    EXPECT_LT(AngleBetween(box.transform().Rotation(), turned), 0.01f);
    if (kind == BodyKind::Kinematic) {
      ExpectNear(body.Velocity(), target / kStep, 1e-2f);  // a sweep, which pushes what it meets
      // Without a new target the sweep is over, so the velocity must return to zero and not carry
      // the body further.
      Steps(1);
      ExpectNear(body.Velocity(), Vector3(0.0f), 1e-5f);
    }
    world().DestroyImmediate(box);
  }
}

// The pusher advances 0.05 per step, so 50 steps take it from -2 to 0.5 and its front face to x =
// 1, through the place where the ball started. The ball must therefore have been pushed ahead.
TEST_F(RigidbodyTest, AKinematicSweepPushesDynamicBodies) {
  Ground();
  auto& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 0, BodyKind::Dynamic);
  auto& pusher =
      *Box("Pusher", {-2, 0.5f, 0}, Vector3(1.0f), 0, BodyKind::Kinematic).GetComponent<Rigidbody>();
  RunFor(0.5f);
  for (int step = 0; step < 50; ++step) {
    pusher.MovePosition(pusher.Position() + Vector3(0.05f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(ball.transform().Position().x, 0.9f);
  // The pusher arrives exactly where it was sent, so contact with the ball does not hold a
  // kinematic body back.
  EXPECT_NEAR(pusher.Position().x, 0.5f, 1e-4f);
}

// A resting ball's centre is one radius above the ground, at 0.5. A free fall of 1.5 s covers
// about ½ × 9.81 × 1.5² = 11, so from 3 it ends near -8; the wide tolerance allows for drag and
// stepping.
TEST_F(RigidbodyTest, SettingsChangeHowABodyMoves) {
  const struct {
    const char* name;
    std::function<void(GameObject& ground, Rigidbody& body)> setUp;
    Vector3 start;
    float heightAfter;  // after 1.5 s, above a ground whose top is at 0
    float tolerance;
  } cases[] = {
      {"falls and rests on the ground", [](GameObject&, Rigidbody&) {}, {0, 3, 0}, 0.5f, 0.02f},
      {"without gravity it hangs",
       [](GameObject&, Rigidbody& b) { b.SetUseGravity(false); },
       {0, 3, 0},
       3,
       1e-4f},
      {"kinematic, it hangs", [](GameObject&, Rigidbody& b) { b.SetIsKinematic(true); }, {0, 3, 0}, 3, 1e-4f},
      {"kinematic made dynamic again falls",
       [](GameObject&, Rigidbody& b) {
         // Both switches happen with no step between, and the body must still end up dynamic and
         // falling.
         b.SetIsKinematic(true);
         b.SetIsKinematic(false);
       },
       {0, 3, 0},
       0.5f,
       0.02f},
      {"frozen in y, it hangs",
       [](GameObject&, Rigidbody& b) { b.SetConstraints(RigidbodyConstraints::FreezePositionY); },
       {0, 3, 0},
       3,
       1e-4f},
      {"not detecting collisions, it falls through",
       [](GameObject&, Rigidbody& b) { b.SetDetectCollisions(false); },
       {0, 3, 0},
       -8,
       1.5f},
      {"the ground's collider off, it falls through",
       [](GameObject& g, Rigidbody&) { g.GetComponent<BoxCollider>()->SetEnabled(false); },
       {0, 3, 0},
       -8,
       1.5f},
      {"asleep, it hangs", [](GameObject&, Rigidbody& b) { b.Sleep(); }, {0, 3, 0}, 3, 1e-4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ground = Ground();
    auto& ball = Ball("Ball", c.start, 0.5f, 0, BodyKind::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    // One step first, so that the settings change on a body already being simulated. The position
    // and velocity gained in that step are then reset.
    Steps(1);
    ball.transform().SetPosition(c.start);
    body.SetVelocity(Vector3(0.0f));
    // Applied last, so that no later write to the body can undo the setting, such as waking a
    // sleeping one.
    c.setUp(ground, body);
    RunFor(1.5f);
    EXPECT_NEAR(ball.transform().Position().y, c.heightAfter, c.tolerance);
    // The ground is rebuilt for each row because one of them disables its collider.
    world().DestroyImmediate(ground);
    world().DestroyImmediate(ball);
  }
}

// Freezing an axis removes only that component: (1, 2, 3) with x frozen ends at (0, 2, 3). In the
// drag row the sum is geometric and its divisor 1 - 0.98 cancels the step of 0.02, leaving 0.98 ×
// (1 - 0.98^50), about 0.62.
TEST_F(RigidbodyTest, ConstraintsAndDragShapeTheMotion) {
  const struct {
    const char* name;
    RigidbodyConstraints constraints;
    float drag;
    Vector3 velocity;
    Vector3 expected;  // position after one second without gravity
    Vector3 spin;
    bool turns;
  } cases[] = {
      {"free", RigidbodyConstraints::None, 0, {1, 2, 3}, {1, 2, 3}, {0, 3, 0}, true},
      {"x frozen", RigidbodyConstraints::FreezePositionX, 0, {1, 2, 3}, {0, 2, 3}, {0, 0, 0}, false},
      {"all positions frozen",
       RigidbodyConstraints::FreezePosition,
       0,
       {1, 2, 3},
       {0, 0, 0},
       {0, 0, 0},
       false},
      {"rotation frozen", RigidbodyConstraints::FreezeRotation, 0, {1, 0, 0}, {1, 0, 0}, {3, 3, 3}, false},
      // Each step scales velocity by 1 - drag × step = 0.98 before moving: x = step × sum of 0.98^k, k
      // = 1..50.
      {"drag",
       RigidbodyConstraints::None,
       1,
       {1, 0, 0},
       {0.98f * (1 - std::pow(0.98f, 50.0f)), 0, 0},
       {0, 0, 0},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& body = FloatingBall();
    body.SetConstraints(c.constraints);
    body.SetDrag(c.drag);
    body.SetVelocity(c.velocity);
    // Also set in the row with frozen rotation, where the constraint must hold against a spin that
    // was asked for directly.
    body.SetAngularVelocity(c.spin);
    Steps(50);
    ExpectNear(body.Position(), c.expected, 2e-3f);
    EXPECT_EQ(AngleBetween(body.Rotation(), kIdentity) > 1.0f, c.turns);
    world().DestroyImmediate(body.gameObject());
  }
}

// The bodies cover different states: asleep, sliding, spinning, and kinematic below a parent. The
// order matters: save, add the ghost, run, destroy the ghost, then restore, so that the world
// holds the saved bodies again when the snapshot is applied.
TEST_F(RigidbodyTest, AnOnDemandRunThenARestoreLeavesEveryBodyAsItWas) {
  Ground();
  auto& resting = *Ball("Resting", {2, 0.5f, 0}, 0.5f, 0, BodyKind::Dynamic).GetComponent<Rigidbody>();
  auto& sliding =
      *Box("Sliding", {-3, 0.5f, 0}, Vector3(1.0f), 0, BodyKind::Dynamic).GetComponent<Rigidbody>();
  auto& spinning = FloatingBall({0, 4, 0});
  auto& holder = Object("Holder", {0, 6, 0});
  auto& child = world().CreateObject("Child", &holder.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  child.AddComponent<SphereCollider>(0.3f);
  auto& hanging = child.AddComponent<Rigidbody>();
  hanging.SetIsKinematic(true);
  RunFor(3.0f);
  // The resting ball must be asleep before saving, or the later checks on sleep would prove
  // nothing.
  ASSERT_TRUE(resting.IsSleeping());
  sliding.SetVelocity({2, 0, 0});
  spinning.SetAngularVelocity({0, 2, 1});

  physics().SetAutoSimulation(false);
  RunFor(0.5f);  // the world's steps do nothing now
  std::vector<Rigidbody*> bodies{&resting, &sliding, &spinning, &hanging};
  std::vector<BodyState> before;
  // A separate record taken body by body, so the restore is not judged by the snapshot's own data.
  for (Rigidbody* b : bodies) before.push_back(b->SaveState());
  std::vector<Vector3> transforms;
  for (Rigidbody* b : bodies) transforms.push_back(b->transform().Position());
  EXPECT_EQ(sliding.Velocity(), Vector3(2, 0, 0));

  PhysicsSnapshot snapshot = physics().SaveBodies();
  // The ghost: thrown at the resting ball; the run wakes it, moves the others, and lasts 100 steps.
  auto& ghost = Ball("Ghost", {-1, 0.5f, 0}, 0.5f, 0, BodyKind::Dynamic);
  ghost.GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  std::vector<Vector3> path;
  for (int i = 0; i < 100; ++i) {
    physics().Simulate(kStep);
    path.push_back(ghost.transform().Position());
  }
  EXPECT_GT(path.back().x - path.front().x, 1.0f);
  // Shows that the run really disturbed the saved bodies; without this the restore could pass by
  // doing nothing.
  EXPECT_FALSE(resting.IsSleeping());
  world().DestroyImmediate(ghost);
  physics().RestoreBodies(snapshot);

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(bodies[i]->gameObject().Name());
    BodyState now = bodies[i]->SaveState();
    // Compared exactly: the state must be put back as saved, not merely come close.
    EXPECT_EQ(now.position, before[i].position);
    EXPECT_EQ(now.rotation, before[i].rotation);
    EXPECT_EQ(now.velocity, before[i].velocity);
    EXPECT_EQ(now.angularVelocity, before[i].angularVelocity);
    EXPECT_EQ(now.sleeping, before[i].sleeping);
    EXPECT_EQ(bodies[i]->transform().Position(), transforms[i]);
  }

  physics().SetAutoSimulation(true);
  RunFor(0.5f);
  // The restored velocity must still act once automatic simulation is back, and the sleeping ball
  // must not be woken by leftovers of the ghost's run.
  EXPECT_GT(sliding.Position().x, -3.0f);
  EXPECT_TRUE(resting.IsSleeping());
}

// The wheels have colliders but no bodies of their own, so they belong to the cart's body above
// them. Each is 0.5 high, so the cart comes to rest at y = 0.25, and the level rotation shows that
// both sides carry it.
TEST_F(RigidbodyTest, ABodyWithSeveralCollidersMovesAsOne) {
  Ground();
  auto& cart = Object("Cart", {0, 2, 0});
  auto& body = cart.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    auto& wheel = world().CreateObject(x < 0 ? "Left" : "Right", &cart.transform());
    wheel.transform().SetLocalPosition({x, 0, 0});
    wheel.AddComponent<BoxCollider>(Vector3(0.5f));
  }
  RunFor(2.0f);
  ExpectNear(cart.transform().Position(), {0, 0.25f, 0}, 0.02f);
  EXPECT_LT(AngleBetween(cart.transform().Rotation(), kIdentity), 1.0f);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Ray({1, 5, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Right");
  EXPECT_EQ(hit.rigidbody, &body);
  // The collider names the wheel that was hit, while the transform is that of the body which owns
  // it.
  EXPECT_EQ(hit.transform, &cart.transform());
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

}  // namespace
