/*
 * Checks what rays, swept spheres and sphere overlaps report about colliders: which one is met, at
 * what distance, point and normal, and which are skipped. Most tests are tables: a loop builds or
 * changes a scene, runs a query and compares the result with the row, while a trace names the row
 * in failures. Where rows build their own objects, the loop destroys them immediately, since
 * objects left at the same place would answer the next row's query. The later tests cover changes
 * that must show without a simulation step, and arguments that must be refused with an exact
 * message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/physics/physics.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using namespace Engine;
using Testing::BodyKind;
using Testing::PhysicsTest;

// Turns colliders into object names so that results can be compared by value and failures print
// readable text. Order and duplicates are kept, and the pointers must not be null.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->gameObject().Name());
  return names;
}

// Compares each component separately, so the tolerance is an absolute error per axis and not a
// distance between the two points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsQueriesTest : public PhysicsTest {};

// The ray starts at y = 10 and points down, so a distance is 10 minus the height of the surface
// met. The crate of size 1 centred at y = 2 has its top at 2.5, giving 7.5; the hidden box at y =
// 5 gives 10 - 5.5 = 4.5. The three objects are stacked, so the mask alone decides which is met
// first.
TEST_F(PhysicsQueriesTest, RayHitsOnlyTheLayersInItsMask) {
  Ground(8);
  Box("Crate", {0, 2, 0}, Vector3(1.0f), 0);
  Box("Hidden", {0, 5, 0}, Vector3(1.0f), kIgnoreRaycastLayer);
  const struct {
    const char* name;
    // One bit per layer: 1u << 8 selects layer 8 only, the layer the ground was put on.
    LayerMask mask;
    const char* expected;  // null: no hit
    float distance;
  } cases[] = {
      {"ground layer only", 1u << 8, "Ground", 10.0f},
      {"default layers skip the ignore-raycast layer", kDefaultRaycastLayers, "Crate", 7.5f},
      {"all layers", kAllLayers, "Hidden", 4.5f},
      {"a layer nobody is on", 1u << 3, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = physics().Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, kInfinity, c.mask);
    // An assertion, because a mismatch would let the lines below use an unset collider or build a
    // string from a null name.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    ExpectNear(hit.point, {0, 10 - c.distance, 0});
    ExpectNear(hit.normal, {0, 1, 0});
    // These boxes have no rigidbody, so the hit reports the collider's own transform. For a
    // collider that belongs to a body, the body's transform is reported instead.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
  }
}

// Sizes follow the object's scale: a sphere takes the largest factor, so radius 1 under scale (1,
// 2, 1) becomes 2 even along z, and a ray from z = -10 travels 8. A capsule's height includes its
// caps: height 3 along x ends at x = 1.5, so a ray from x = 10 travels 8.5. Casts that start
// inside or overlapping a shape do not report it.
TEST_F(PhysicsQueriesTest, CastsMeetEachShapeAtItsSurface) {
  enum class Shape { Sphere, Box, Capsule };
  const struct {
    const char* name;
    Shape shape;
    // Unused components are 0. The capsule's direction is an axis index, 0 for x and 1 for y, held
    // here as a float.
    Vector3 size;  // sphere: radius; box: size; capsule: radius, height, direction
    Vector3 euler;
    Vector3 scale;
    Vector3 origin;
    Vector3 direction;
    // For a sweep, the distance is how far the sphere's centre travels, while the point lies on
    // the target's surface. Radius 0.5 against a face at x = -1 from x = -10 gives 10 - 1 - 0.5 =
    // 8.5, with the point at x = -1.
    float sweep;  // radius of a swept sphere; 0 for a ray
    float maxDistance;
    bool hit;
    // The defaults let rows that expect a miss end at the false above. They are not compared in
    // that case.
    float distance = 0;
    // For a sweep, the normal points from the contact to the sphere's centre. On the box edge the
    // centre is 0.25 above the top face, so it stops sqrt(0.25 - 0.0625) = 0.433 before the edge;
    // (-0.433, 0.25) divided by the radius 0.5 gives (-0.866, 0.5). The corner row passes 0.4
    // outside in both y and z, which is 0.566 from the corner and more than 0.5, so it misses
    // although a box grown by 0.5 would be hit.
    Vector3 normal{0.0f};
    Vector3 point{0.0f};
  } cases[] = {
      {"scaled sphere",
       Shape::Sphere,
       {1, 0, 0},
       {},
       {1, 2, 1},
       {0, 0, -10},
       {0, 0, 1},
       0,
       kInfinity,
       true,
       8,
       {0, 0, -1},
       {0, 0, -2}},
      {"ray starting inside a sphere",
       Shape::Sphere,
       {1, 0, 0},
       {},
       {1, 1, 1},
       {0, 0.5f, 0},
       {0, 0, 1},
       0,
       kInfinity,
       false},
      {"turned long box",
       Shape::Box,
       {1, 4, 1},
       {0, 0, 90},
       {1, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0,
       kInfinity,
       true,
       8,
       {-1, 0, 0},
       {-2, 0, 0}},
      {"stretched box",
       Shape::Box,
       {1, 1, 1},
       {},
       {2, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0,
       kInfinity,
       true,
       9,
       {-1, 0, 0},
       {-1, 0, 0}},
      {"ray passing just above a box",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-10, 1.01f, 0},
       {1, 0, 0},
       0,
       kInfinity,
       false},
      {"box beyond the maximum distance",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0,
       8.9f,
       false},
      {"ray starting inside a box",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {0.5f, 0, 0},
       {1, 0, 0},
       0,
       kInfinity,
       false},
      {"capsule side",
       Shape::Capsule,
       {0.5f, 2, 1},
       {},
       {1, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0,
       kInfinity,
       true,
       9.5f,
       {-1, 0, 0},
       {-0.5f, 0, 0}},
      {"capsule top cap",
       Shape::Capsule,
       {0.5f, 2, 1},
       {},
       {1, 1, 1},
       {0, 10, 0},
       {0, -1, 0},
       0,
       kInfinity,
       true,
       9,
       {0, 1, 0},
       {0, 1, 0}},
      {"capsule along x, end cap",
       Shape::Capsule,
       {0.5f, 3, 0},
       {},
       {1, 1, 1},
       {10, 0, 0},
       {-1, 0, 0},
       0,
       kInfinity,
       true,
       8.5f,
       {1, 0, 0},
       {1.5f, 0, 0}},
      {"capsule along x, side",
       Shape::Capsule,
       {0.5f, 3, 0},
       {},
       {1, 1, 1},
       {1, 0, -10},
       {0, 0, 1},
       0,
       kInfinity,
       true,
       9.5f,
       {0, 0, -1},
       {1, 0, -0.5f}},
      {"sphere swept onto a box face",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0.5f,
       kInfinity,
       true,
       8.5f,
       {-1, 0, 0},
       {-1, 0, 0}},
      {"sphere swept onto a box edge",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-10, 1.25f, 0},
       {1, 0, 0},
       0.5f,
       kInfinity,
       true,
       10.0f - 1.0f - std::sqrt(0.25f - 0.0625f),
       {-std::sqrt(0.75f), 0.5f, 0},
       {-1, 1, 0}},
      {"sphere swept past a box corner",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-10, 1.4f, 1.4f},
       {1, 0, 0},
       0.5f,
       kInfinity,
       false},
      {"sphere overlapping a box at the start",
       Shape::Box,
       {2, 2, 2},
       {},
       {1, 1, 1},
       {-1.2f, 0, 0},
       {1, 0, 0},
       0.5f,
       kInfinity,
       false},
      {"sphere swept onto a capsule",
       Shape::Capsule,
       {0.5f, 2, 1},
       {},
       {1, 1, 1},
       {-10, 0, 0},
       {1, 0, 0},
       0.5f,
       kInfinity,
       true,
       9,
       {-1, 0, 0},
       {-0.5f, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The target sits at the origin, so the expected points can be read directly as offsets from
    // its centre.
    auto& target = Object("Target", {0, 0, 0});
    target.transform().SetEulerAngles(c.euler);
    target.transform().SetLocalScale(c.scale);
    Collider* collider = nullptr;
    if (c.shape == Shape::Sphere) collider = &target.AddComponent<SphereCollider>(c.size.x);
    if (c.shape == Shape::Box) collider = &target.AddComponent<BoxCollider>(c.size);
    if (c.shape == Shape::Capsule)
      collider = &target.AddComponent<CapsuleCollider>(c.size.x, c.size.y, static_cast<int>(c.size.z));
    Ray ray(c.origin, c.direction);
    RaycastHit hit;
    // A sweep radius of 0 selects the plain ray, so SphereCast is exercised only with positive
    // radii here.
    bool found = c.sweep > 0 ? physics().SphereCast(ray, c.sweep, hit, c.maxDistance)
                             : physics().Raycast(ray, hit, c.maxDistance);
    ASSERT_EQ(found, c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.collider, collider);
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
      ExpectNear(hit.normal, c.normal);
      ExpectNear(hit.point, c.point);
      // The collider's own Raycast takes only a ray, so swept rows are left out. The distances are
      // compared exactly: asking one collider and asking the whole world must give the same
      // number.
      if (c.sweep == 0) {
        RaycastHit alone;
        ASSERT_TRUE(collider->Raycast(ray, alone, c.maxDistance));
        EXPECT_EQ(alone.distance, hit.distance);
      }
    }
    world().DestroyImmediate(target);
  }
}

// UseGlobal follows the world's setting, while Ignore and Collide override it in either direction.
// The trigger spans y = 4 to 6 above the ground, so the downward ray names the trigger when
// triggers count and falls through to the ground when they do not.
TEST_F(PhysicsQueriesTest, TriggersAreMetUnlessTheQueryOrTheWorldSaysOtherwise) {
  Ground();
  Box("Trigger", {0, 5, 0}, Vector3(2.0f)).GetComponent<BoxCollider>()->SetIsTrigger(true);
  const struct {
    bool worldHitsTriggers;
    QueryTriggerInteraction triggers;
    const char* expected;
  } cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, "Trigger"},
      {true, QueryTriggerInteraction::Ignore, "Ground"},
      {false, QueryTriggerInteraction::UseGlobal, "Ground"},
      {false, QueryTriggerInteraction::Collide, "Trigger"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.worldHitsTriggers << " " << static_cast<int>(c.triggers));
    // Set again for each row, because the setting stays on the world between rows.
    physics().SetQueriesHitTriggers(c.worldHitsTriggers);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, kInfinity, kAllLayers, c.triggers));
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    // The sphere lies wholly inside the trigger and ends 4.5 above the ground, so it finds
    // something only if triggers count. The std::string makes this a comparison of text and not of
    // pointers.
    EXPECT_EQ(physics().CheckSphere({0, 5, 0}, 0.5f, kAllLayers, c.triggers),
              std::string(c.expected) == "Trigger");
  }
}

TEST_F(PhysicsQueriesTest, RaycastAllReturnsEveryColliderNearestFirstAndLinecastStopsAtItsEnd) {
  // Created out of order, so a result listed in creation order would fail. The near faces lie half
  // a unit before the centres, at 2.5, 5.5 and 8.5.
  for (int x : {9, 3, 6}) Box("B" + std::to_string(x), {static_cast<float>(x), 0, 0}, Vector3(1.0f));
  std::vector<std::string> names;
  std::vector<float> distances;
  for (const RaycastHit& hit : physics().RaycastAll(Ray({0, 0, 0}, {1, 0, 0}))) {
    names.push_back(hit.collider->gameObject().Name());
    distances.push_back(hit.distance);
  }
  EXPECT_THAT(names, testing::ElementsAre("B3", "B6", "B9"));
  EXPECT_THAT(distances,
              testing::ElementsAre(testing::FloatNear(2.5f, 1e-5f), testing::FloatNear(5.5f, 1e-5f),
                                   testing::FloatNear(8.5f, 1e-5f)));
  // The limit of 6 admits the faces at 2.5 and 5.5 and cuts off the one at 8.5.
  EXPECT_EQ(physics().RaycastAll(Ray({0, 0, 0}, {1, 0, 0}), 6.0f).size(), 2u);

  RaycastHit hit;
  // The segment ends at x = 5, past B3's face at 2.5 but short of B6's at 5.5.
  ASSERT_TRUE(physics().Linecast({0, 0, 0}, {5, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "B3");
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {2, 0, 0}));
  // A segment of zero length has no direction; it must count as no hit and not as an error.
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 0}));
  // The static form works on the same scene without being given the world. Travelling from x = 10
  // towards the origin, it meets B9 first, which shows that the order follows the segment's
  // direction.
  EXPECT_TRUE(Physics::Linecast({10, 0, 0}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "B9");
}

// An overlap is decided by the distance from the query's centre to a capsule's axis segment.
// CornerBox's axis runs from y = 2.1 to 3.1 at x = 1.8, so its nearest point is sqrt(1.8² + 2.1²)
// = 2.77 away, beyond 2.5. Lying's axis passes at 2.4 and is therefore touched.
TEST_F(PhysicsQueriesTest, SphereOverlapReturnsExactlyTheCapsulesItTouches) {
  const int enemies = 9;
  Ground(8);
  // Capsules of radius 0.5 standing along y; the query sphere of radius 2 reaches axes within 2.5.
  Capsule("Side", {2.4f, 0, 0}, enemies);
  Capsule("JustOut", {2.55f, 0, 0}, enemies);
  Capsule("Below", {0, -2.9f, 0}, enemies);        // the centre of its upper cap is 2.4 below
  Capsule("CornerBox", {1.8f, 2.6f, 0}, enemies);  // bounding boxes meet, the shapes do not
  Capsule("OtherLayer", {-1, 0, 0}, 3);
  auto& lying = Object("Lying", {0, 0, 2.4f}, enemies);
  lying.AddComponent<CapsuleCollider>(0.5f, 4.0f, 0);  // along x

  const Vector3 center{0, 0, 0};
  const float radius = 2.0f;
  // The order of overlap results is left open, hence the unordered match.
  EXPECT_THAT(Names(physics().OverlapSphere(center, radius, 1u << enemies)),
              testing::UnorderedElementsAre("Side", "Below", "Lying"));
  EXPECT_THAT(Names(physics().OverlapSphere(center, radius)),
              testing::UnorderedElementsAre("Side", "Below", "Lying", "OtherLayer", "Ground"));

  std::array<Collider*, 2> small{};
  // Three capsules match but the buffer holds two. The return value is the number written, not the
  // number found, and which two are kept is left open.
  EXPECT_EQ(physics().OverlapSphereNonAlloc(center, radius, small, 1u << enemies), 2u);
  EXPECT_THAT((std::vector<std::string>{small[0]->gameObject().Name(), small[1]->gameObject().Name()}),
              testing::IsSubsetOf({"Side", "Below", "Lying"}));
  std::array<Collider*, 50> large{};
  EXPECT_EQ(physics().OverlapSphereNonAlloc(center, radius, large, 1u << enemies), 3u);
  // An empty buffer is valid and gives 0, even though there are matches.
  EXPECT_EQ(physics().OverlapSphereNonAlloc(center, radius, std::span<Collider*>{}, 1u << enemies), 0u);

  EXPECT_TRUE(physics().CheckSphere(center, radius, 1u << enemies));
  EXPECT_FALSE(physics().CheckSphere({0, 10, 0}, radius, 1u << enemies));
}

// Each row checks the starting hit, applies one change and casts again with no step between, so
// the second cast must already see the new state. The box of size 1 at z = 5 has its face at 4.5;
// shrunk to 0.2 the face is at 4.9, and resized to 3 it is at 3.5.
TEST_F(PhysicsQueriesTest, QueriesSeeChangesMadeByCodeWithoutAStep) {
  const struct {
    const char* name;
    BodyKind body;
    // Receives the parent and its child, so a row can move the target directly or only through its
    // parent.
    std::function<void(GameObject& holder, GameObject& target)> change;
    float distance;  // 0: no hit any more
  } cases[] = {
      {"static collider moved away", BodyKind::None,
       [](GameObject&, GameObject& t) {
         t.transform().SetPosition({3, 0, 5});
       },
       0},
      {"static collider moved closer", BodyKind::None,
       [](GameObject&, GameObject& t) {
         t.transform().SetPosition({0, 0, 2});
       },
       1.5f},
      {"parent moved", BodyKind::None,
       [](GameObject& h, GameObject&) {
         h.transform().SetPosition({3, 0, 0});
       },
       0},
      {"kinematic body moved", BodyKind::Kinematic,
       [](GameObject&, GameObject& t) {
         t.transform().SetPosition({0, 0, 2});
       },
       1.5f},
      {"dynamic body moved", BodyKind::Dynamic,
       [](GameObject&, GameObject& t) {
         t.transform().SetPosition({0, 0, 2});
       },
       1.5f},
      {"body's parent moved", BodyKind::Dynamic,
       [](GameObject& h, GameObject&) {
         h.transform().SetPosition({3, 0, 0});
       },
       0},
      {"shrunk", BodyKind::None,
       [](GameObject&, GameObject& t) { t.transform().SetLocalScale(Vector3(0.2f)); }, 4.9f},
      {"body shrunk", BodyKind::Dynamic,
       [](GameObject&, GameObject& t) { t.transform().SetLocalScale(Vector3(0.2f)); }, 4.9f},
      {"centre shifted", BodyKind::None,
       [](GameObject&, GameObject& t) {
         t.GetComponent<BoxCollider>()->SetCenter({2, 0, 0});
       },
       0},
      {"resized", BodyKind::Kinematic,
       [](GameObject&, GameObject& t) { t.GetComponent<BoxCollider>()->SetSize(Vector3(3.0f)); }, 3.5f},
      {"layer changed", BodyKind::None, [](GameObject&, GameObject& t) { t.SetLayer(0); }, 0},
      {"collider disabled", BodyKind::Dynamic,
       [](GameObject&, GameObject& t) { t.GetComponent<BoxCollider>()->SetEnabled(false); }, 0},
      {"object deactivated", BodyKind::None, [](GameObject&, GameObject& t) { t.SetActive(false); }, 0},
      {"body's collider replaced", BodyKind::Dynamic,
       [](GameObject&, GameObject& t) {
         // The box goes before the sphere arrives, so the body passes through a moment without an
         // enabled collider. The sphere of radius 1 at z = 5 is then met at 4.
         t.GetComponent<BoxCollider>()->SetEnabled(false);
         t.AddComponent<SphereCollider>(1.0f);
       },
       4.0f},
      {"second collider on the body, nearer", BodyKind::Dynamic,
       [](GameObject&, GameObject& t) {
         auto& part = t.world().CreateObject("Part", &t.transform());
         part.transform().SetLocalPosition({0, 0, -2});
         // The ray's mask admits only layer 8, so the new part needs the layer itself in order to
         // be seen. Its centre is at z = 5 - 2 = 3 and its face at 2.5.
         part.SetLayer(8);
         part.AddComponent<BoxCollider>(Vector3(1.0f));
       },
       2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& holder = Object("Holder", {0, 0, 0});
    auto& target = world().CreateObject("Target", &holder.transform());
    target.transform().SetLocalPosition({0, 0, 5});
    target.SetLayer(8);
    target.AddComponent<BoxCollider>(Vector3(1.0f));
    // The pointer may be null, as rows with BodyKind::None ask for no body.
    if (auto* body = AddBody(target, c.body)) body->SetUseGravity(false);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // Establishes the common starting point, so a different second result must come from the
    // change.
    ASSERT_TRUE(physics().Raycast(ray, hit, kInfinity, 1u << 8));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    c.change(holder, target);
    bool found = physics().Raycast(ray, hit, kInfinity, 1u << 8);
    EXPECT_EQ(found, c.distance > 0);
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    // Target hangs below the holder in the hierarchy, so removing the holder is meant to clear the
    // whole row.
    world().DestroyImmediate(holder);
  }
}

// The messages are compared in full, including the function's name and the rejected value, so
// rewording one in the engine breaks this test.
TEST_F(PhysicsQueriesTest, InvalidArgumentsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* message;
    std::function<void(PhysicsWorld&)> call;
  } cases[] = {
      {"PhysicsWorld.Raycast: the maximum distance must be zero or more (got -1)",
       [](PhysicsWorld& p) {
         p.Raycast(Ray({0, 0, 0}, {1, 0, 0}), -1.0f);
       }},
      {"PhysicsWorld.Raycast: the maximum distance must be zero or more (got nan)",
       [nan](PhysicsWorld& p) {
         // NaN needs its own row because the comparison nan < 0 is false; a check written only
         // that way would let it through.
         p.Raycast(Ray({0, 0, 0}, {1, 0, 0}), nan);
       }},
      {"PhysicsWorld.OverlapSphere: the radius must be a finite number of zero or more (got -2)",
       [](PhysicsWorld& p) {
         p.OverlapSphere({0, 0, 0}, -2.0f);
       }},
      {"PhysicsWorld.SphereCast: the radius must be a finite number of zero or more (got inf)",
       [](PhysicsWorld& p) {
         RaycastHit hit;
         // Infinity is refused as a radius although it is a normal maximum distance in the casts
         // above.
         p.SphereCast(Ray({0, 0, 0}, {1, 0, 0}), kInfinity, hit);
       }},
      {"PhysicsWorld.IgnoreLayerCollision: the layer is outside 0 to 31 (got 32)",
       [](PhysicsWorld& p) { p.IgnoreLayerCollision(1, 32); }},
      {"PhysicsWorld.Simulate: the step must be a positive number of seconds (got 0)",
       [](PhysicsWorld& p) { p.Simulate(0.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Caught by hand because EXPECT_THROW checks the type but not the text. Another exception type
    // is not caught here and fails the test.
    try {
      c.call(physics());
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // These objects belong to no world, so the checks have to work in the constructors and setters
  // themselves.
  EXPECT_THROW(SphereCollider(-1.0f), std::invalid_argument);
  EXPECT_THROW(CapsuleCollider(0.5f, 2.0f, 3), std::invalid_argument);
  EXPECT_THROW(Rigidbody().SetMass(0.0f), std::invalid_argument);
}

}  // namespace
