/*
 * Loads, unloads and replaces scenes through the world's scene manager and checks what remains.
 * The fixture registers three scenes that each create one named root object, so a test tells
 * whether a scene is there by looking for that root. Asynchronous calls return an operation, which
 * the tests poll while they run frames.
 */
#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::LoadSceneMode;

class SceneManagerTest : public Testing::EngineTest {
 protected:
  // Runs again for each test, so the registry has to accept the same names repeatedly.
  SceneManagerTest() {
    Engine::SceneRegistry::Register("Menu", [](Engine::World& w) { w.CreateObject("MenuRoot"); });
    Engine::SceneRegistry::Register("Level", [](Engine::World& w) { w.CreateObject("LevelRoot"); });
    Engine::SceneRegistry::Register("Extras", [](Engine::World& w) { w.CreateObject("ExtrasRoot"); });
  }
};

TEST_F(SceneManagerTest, ASingleLoadReportsProgressThenReplacesAllButKeptObjects) {
  world().SceneManagement().LoadScene("Menu");
  auto& kept = world().CreateObject("Kept");
  world().DontDestroyOnLoad(kept);
  world().SceneManagement().SetLoadFrames(4);
  auto op = world().SceneManagement().LoadSceneAsync("Level");
  std::vector<float> progress;
  while (!op->IsDone()) {
    // Sampled before each frame and only while the operation is unfinished. The first value is
    // therefore the untouched 0, and the final 1 never enters the list, which is why the last
    // entry stays at 0.9 or below.
    progress.push_back(op->Progress());
    RunFrames(1);
  }
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LE(progress.back(), 0.9f);
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(world().Find("MenuRoot"), nullptr);
  EXPECT_NE(world().Find("LevelRoot"), nullptr);
  // Kept was created while Menu was loaded, like MenuRoot; DontDestroyOnLoad() makes the
  // difference.
  EXPECT_NE(world().Find("Kept"), nullptr);
  EXPECT_EQ(world().ActiveScene().Name(), "Level");
}

TEST_F(SceneManagerTest, ActivationWaitsUntilAllowed) {
  auto op = world().SceneManagement().LoadSceneAsync("Level");
  op->SetAllowSceneActivation(false);
  // More frames don't help: progress stops at 0.9 until activation is allowed, and then one frame
  // is enough.
  RunFrames(20);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  op->SetAllowSceneActivation(true);
  RunFrames(1);
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneManagerTest, AdditiveScenesLoadBesideAndUnloadInQueueOrder) {
  world().SceneManagement().LoadScene("Level");
  world().SceneManagement().LoadSceneAsync("Extras", LoadSceneMode::Additive);
  RunUntil([&] { return world().SceneManagement().Pending() == 0; });
  EXPECT_NE(world().Find("LevelRoot"), nullptr);
  EXPECT_NE(world().Find("ExtrasRoot"), nullptr);
  auto unload = world().SceneManagement().UnloadSceneAsync("Extras");
  // Queued with no frame in between. The unload has to finish first, or it could take the newly
  // loaded scene with it.
  auto reload = world().SceneManagement().LoadSceneAsync("Extras", LoadSceneMode::Additive);
  RunUntil([&] { return reload->IsDone(); });
  EXPECT_TRUE(unload->IsDone());
  int extras = 0;
  // Counts the roots because Find() would not reveal a duplicate.
  world().ForEachObject([&](Engine::GameObject& o) { extras += o.Name() == "ExtrasRoot"; });
  EXPECT_EQ(extras, 1);
  EXPECT_EQ(world().ActiveScene().Name(), "Level");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithTheirName) {
  try {
    world().SceneManagement().LoadSceneAsync("Nowhere");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"Nowhere\""), std::string::npos);
  }
}

TEST_F(SceneManagerTest, StartUpRunsHooksAroundTheFirstScene) {
  std::vector<std::string> order;
  // Hooks are registered outside the world and capture the local `order` by reference, so both are
  // removed before the test ends.
  int before = Engine::StartupHooks::BeforeFirstScene(
      [&](Engine::World& w) { order.push_back(w.Find("MenuRoot") ? "before: loaded" : "before: empty"); });
  int after = Engine::StartupHooks::AfterFirstScene(
      [&](Engine::World& w) { order.push_back(w.Find("MenuRoot") ? "after: loaded" : "after: empty"); });
  world().SceneManagement().StartUp("Menu");
  Engine::StartupHooks::Remove(before);
  Engine::StartupHooks::Remove(after);
  EXPECT_EQ(order, (std::vector<std::string>{"before: empty", "after: loaded"}));
}

}  // namespace
