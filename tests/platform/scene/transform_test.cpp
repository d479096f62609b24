/*
 * Checks transforms against values worked out by hand or rebuilt from local values: world poses,
 * changes of parent, and the version numbers that show when a transform's world pose may have
 * changed. The table-driven test takes one small tree through a series of changes. After each
 * change it compares versions first and only then reads matrices and rotations, so a version that
 * depended on somebody reading a pose would be caught.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/detail/scene_versions.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Testing::EngineTest;

// Allows 1e-4 because rotating and scaling in floats leaves small rounding errors.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// glm indexes a matrix by column first, so a failure prints [column][row].
void ExpectNear(const Matrix4& a, const Matrix4& b, const std::string& what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

// The world matrix and rotation made from scratch, from the local values up the chain.
Matrix4 WorldFromScratch(const Transform& t) {
  // A matrix product acts on a point from right to left: scale, then rotation, then translation.
  // The parent's matrix goes further left for the same reason, and the recursion ends at the
  // transform without a parent.
  Matrix4 m = glm::translate(Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
              glm::scale(Matrix4(1.0f), t.LocalScale());
  return t.Parent() ? WorldFromScratch(*t.Parent()) * m : m;
}
// Multiplies rotations alone, so an uneven scale such as {2, 1, 1} cannot distort the expected
// value as it would when taken from the matrix.
Quaternion RotationFromScratch(const Transform& t) {
  return t.Parent() ? RotationFromScratch(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform(), {0, 0, 2});
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetRotation(Engine::FromEuler(0, 90, 0));
  parent.transform().SetLocalScale(Vector3(2.0f));
  // The local {0, 0, 2} doubles to {0, 0, 4}, the quarter turn about y makes it {4, 0, 0}, and the
  // parent's position adds 1.
  ExpectNear(child.transform().Position(), {5, 0, 0});
  EXPECT_NEAR(child.transform().EulerAngles().y, 90.0f, 1e-3f);
  child.transform().SetPosition({1, 3, 0});
  // The way back: {1, 3, 0} minus the parent's {1, 0, 0} is {0, 3, 0}, the turn about y leaves it
  // alone, and dividing by the scale of 2 gives 1.5.
  ExpectNear(child.transform().LocalPosition(), {0, 1.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& a = world().CreateObject("A");
  a.transform().SetPosition({10, 0, 0});
  auto& b = world().CreateObject("B");
  b.transform().SetPosition({1, 2, 3});
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().Position(), {1, 2, 3});
  // The world position stays, so the local one absorbs the parent's offset: 1 - 10 = -9. Without
  // worldPositionStays the local values are kept instead, and -9 becomes the world position.
  ExpectNear(b.transform().LocalPosition(), {-9, 2, 3});
  b.transform().SetParent(nullptr, /*worldPositionStays=*/false);
  ExpectNear(b.transform().Position(), {-9, 2, 3});
}

TEST_F(TransformTest, MovingAParentBumpsTheVersionOfItsChildren) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform());
  (void)child.transform().Position();
  // Taken after the child's position was read, so the version has to rise even when a pose has
  // already been computed.
  auto before = child.transform().Version();
  parent.transform().SetPosition({0, 1, 0});
  EXPECT_GT(child.transform().Version(), before);
}

TEST_F(TransformTest, AChildsVersionChangesWithEveryMoveOfItsParentEvenUnread) {
  // Nobody reads a world pose between the moves: each one must still show in the child's version.
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform());
  auto& grandchild = world().CreateObject("Grandchild", &child.transform());
  parent.transform().SetPosition({1, 0, 0});
  const auto first = child.transform().Version();
  const auto firstBelow = grandchild.transform().Version();
  // A second move with no read of a pose in between. If a change skipped children already marked
  // as out of date, both versions would stay the same here.
  parent.transform().SetPosition({2, 0, 0});
  EXPECT_GT(child.transform().Version(), first);
  EXPECT_GT(grandchild.transform().Version(), firstBelow);
  ExpectNear(grandchild.transform().Position(), {2, 0, 0});
}

// Each step changes the small tree below; afterwards every world value read through the cache agrees with
// one made from scratch, and exactly the transforms at or below the change have a new version.
TEST_F(TransformTest, CachedWorldValuesAndVersionsFollowEveryChangeInTheChain) {
  auto& root = world().CreateObject("Root");
  auto& mid = world().CreateObject("Mid", &root.transform(), {0, 0, 2});
  auto& leaf = world().CreateObject("Leaf", &mid.transform(), {1, 0, 0});
  auto& sibling = world().CreateObject("Sibling", &root.transform(), {0, 1, 0});
  // A separate root that catches changes spreading too far: it must keep its version until a step
  // names it.
  auto& other = world().CreateObject("Other");
  other.transform().SetPosition({5, 0, 0});
  Transform& r = root.transform();
  Transform& m = mid.transform();
  Transform& l = leaf.transform();
  Transform& s = sibling.transform();
  Transform& o = other.transform();
  // Ordered from the bottom up, which the reading loop below relies on when it goes through the
  // list forwards or backwards.
  const std::vector<std::pair<std::string, Transform*>> all = {
      {"leaf", &l}, {"mid", &m}, {"root", &r}, {"sibling", &s}, {"other", &o}};

  struct Step {
    const char* name;
    std::function<void()> change;
    // The exact set: a transform listed here must get a new version, and one left out must keep
    // its old one.
    std::vector<const Transform*> changed;
  };
  const std::vector<Step> steps = {
      {"move the root",
       [&] {
         r.SetPosition({3, 0, 0});
       },
       {&r, &m, &l, &s}},
      {"turn the middle", [&] { m.SetRotation(Engine::FromEuler(0, 90, 0)); }, {&m, &l}},
      {"scale the root",
       [&] {
         r.SetLocalScale({2, 1, 1});
       },
       {&r, &m, &l, &s}},
      {"move the leaf alone",
       [&] {
         l.SetLocalPosition({0, 2, 1});
       },
       {&l}},
      {"turn the root twice",
       [&] {
         // Two changes before any read, the second in world space, so their effects have to add
         // up.
         r.Rotate({0, 0, 30});
         r.Rotate({15, 0, 0}, Engine::Space::World);
       },
       {&r, &m, &l, &s}},
      {"move the middle to the other root", [&] { m.SetParent(&o); }, {&m, &l}},
      {"move the other root",
       [&] {
         // The middle hangs below `other` by now, so it and the leaf follow this root. Steps build
         // on the tree left by the previous one, and moving a step would change the expected sets.
         o.SetPosition({-1, 4, 0});
       },
       {&o, &m, &l}},
      {"move the middle back without keeping its pose", [&] { m.SetParent(&r, false); }, {&m, &l}},
      {"reorder the root's children", [&] { m.SetAsFirstSibling(); }, {&m, &l}},
      {"place the leaf in world space",
       [&] {
         l.SetPositionAndRotation({7, 7, 7}, Engine::FromEuler(10, 20, 30));
       },
       {&l}},
  };

  std::size_t index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::vector<std::uint64_t> before;
    for (const auto& [name, t] : all) before.push_back(t->Version());
    // A counter apart from the versions of single transforms; it has to rise with every step,
    // whichever transform changed.
    const std::uint64_t globalBefore = Engine::Detail::TransformVersion();
    step.change();
    EXPECT_GT(Engine::Detail::TransformVersion(), globalBefore);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& [name, t] = all[i];
      const bool changed = std::find(step.changed.begin(), step.changed.end(), t) != step.changed.end();
      // Compares two booleans, so it fails both for a missed change and for a needless new
      // version.
      EXPECT_EQ(t->Version() != before[i], changed) << name;
    }
    std::vector<std::uint64_t> afterChange;
    for (const auto& [name, t] : all) afterChange.push_back(t->Version());
    // Read from the bottom up on some steps and from the top down on the others: a cache must not depend
    // on which end is asked first.
    for (std::size_t k = 0; k < all.size(); ++k) {
      // Even steps start at the leaf, odd ones at the end of the list.
      const auto& [name, t] = all[index % 2 == 0 ? k : all.size() - 1 - k];
      const Matrix4 expected = WorldFromScratch(*t);
      ExpectNear(t->LocalToWorld(), expected, name);
      // The inverse times the expected matrix has to give the identity, which checks
      // WorldToLocal() without inverting anything here.
      ExpectNear(t->WorldToLocal() * expected, Matrix4(1.0f), name + " inverse");
      const Quaternion rotation = t->Rotation();
      // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
      // -1.
      EXPECT_NEAR(std::abs(glm::dot(rotation, RotationFromScratch(*t))), 1.0f, 1e-4f) << name;
    }
    // Reading changes no version.
    for (std::size_t i = 0; i < all.size(); ++i)
      EXPECT_EQ(all[i].second->Version(), afterChange[i]) << all[i].first;
    ++index;
  }
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesAndMovesScenes) {
  auto& hidden = world().CreateObject("Hidden");
  hidden.SetActive(false);
  auto& other = world().CreateObject("Other");
  other.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(other.ActiveInHierarchy());
  world().DontDestroyOnLoad(hidden);
  // Only the parent was passed to DontDestroyOnLoad(); the child has to change scenes along with
  // it.
  EXPECT_EQ(&other.scene(), &world().PersistentScene());
}

}  // namespace
