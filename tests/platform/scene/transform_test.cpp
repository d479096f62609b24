#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace {

using Engine::Vector3;
using Testing::EngineTest;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform(), {0, 0, 2});
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetRotation(Engine::FromEuler(0, 90, 0));
  parent.transform().SetLocalScale(Vector3(2.0f));
  ExpectNear(child.transform().Position(), {5, 0, 0});
  EXPECT_NEAR(child.transform().EulerAngles().y, 90.0f, 1e-3f);
  child.transform().SetPosition({1, 3, 0});
  ExpectNear(child.transform().LocalPosition(), {0, 1.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& a = world().CreateObject("A");
  a.transform().SetPosition({10, 0, 0});
  auto& b = world().CreateObject("B");
  b.transform().SetPosition({1, 2, 3});
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().Position(), {1, 2, 3});
  ExpectNear(b.transform().LocalPosition(), {-9, 2, 3});
  b.transform().SetParent(nullptr, /*worldPositionStays=*/false);
  ExpectNear(b.transform().Position(), {-9, 2, 3});
}

TEST_F(TransformTest, MovingAParentBumpsTheVersionOfItsChildren) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform());
  (void)child.transform().Position();
  auto before = child.transform().Version();
  parent.transform().SetPosition({0, 1, 0});
  EXPECT_GT(child.transform().Version(), before);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesAndMovesScenes) {
  auto& hidden = world().CreateObject("Hidden");
  hidden.SetActive(false);
  auto& other = world().CreateObject("Other");
  other.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(other.ActiveInHierarchy());
  world().DontDestroyOnLoad(hidden);
  EXPECT_EQ(&other.scene(), &world().PersistentScene());
}

}  // namespace
