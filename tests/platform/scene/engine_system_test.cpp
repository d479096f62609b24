/*
 * Checks a system created while systems are being updated: `Creator` asks for `Late` inside its
 * own `Update`, and `Late` sorts ahead of it, which must neither run `Late` in that phase nor run
 * `Creator` twice.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine_system.h"
#include "tests/support/engine_test.h"

namespace {

class Late : public Engine::EngineSystem {
 public:
  explicit Late(Engine::World&) {}
  int Order() const override { return -10; }  // sorts before the system that creates it
  void Update() override { ++updates; }
  int updates = 0;
};

class Creator : public Engine::EngineSystem {
 public:
  explicit Creator(Engine::World& w) : world(w) {}
  void Update() override {
    ++updates;
    world.System<Late>();
  }
  Engine::World& world;
  int updates = 0;
};

class EngineSystemTest : public Testing::EngineTest {};

TEST_F(EngineSystemTest, ASystemCreatedInsideAHookJoinsFromTheNextPhaseAndNothingRunsTwice) {
  auto& creator = world().System<Creator>();
  RunFrames(1);
  EXPECT_EQ(creator.updates, 1);
  ASSERT_NE(world().FindSystem<Late>(), nullptr);
  EXPECT_EQ(world().FindSystem<Late>()->updates, 0);
  RunFrames(2);
  EXPECT_EQ(creator.updates, 3);
  // `Late` missed the first of three frames, so it has 2 updates against 3.
  EXPECT_EQ(world().FindSystem<Late>()->updates, 2);
}

}  // namespace
