// MainHandler: the first one survives single scene loads; one that a reloaded scene brings along
// destroys its own object.

#include <gtest/gtest.h>

#include "framework/core/main_handler.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Game::MainHandler;

class MainHandlerTest : public Testing::EngineTest {
 protected:
  MainHandlerTest() {
    // The builder runs on each load, so every load brings a new MainHandler that has to find out
    // whether an earlier one exists.
    Engine::SceneRegistry::Register("MainHandlerTestScene", [](Engine::World& w) {
      w.CreateObject("MainHandler").AddComponent<MainHandler>();
      w.CreateObject("SceneObject");
    });
  }
  int Handlers() { return static_cast<int>(world().FindObjectsOfType<MainHandler>().size()); }
};

TEST_F(MainHandlerTest, TheFirstSurvivesReloadsAndLaterOnesDestroyThemselves) {
  world().SceneManagement().LoadScene("MainHandlerTestScene");
  RunFrames(1);
  // Kept as the identity to compare with: a handler that replaced the first would also give a
  // count of one.
  MainHandler* first = MainHandler::Instance().Get();
  ASSERT_NE(first, nullptr);
  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE(reload);
    world().SceneManagement().LoadScene("MainHandlerTestScene");
    RunFrames(1);
    EXPECT_EQ(MainHandler::Instance().Get(), first);
    EXPECT_EQ(Handlers(), 1) << "the scene's own copy is gone";
    // Being in the persistent scene is what lets the object outlive a single load, which clears
    // the scene it replaces.
    EXPECT_EQ(&first->gameObject().scene(), &world().PersistentScene());
    EXPECT_NE(world().Find("SceneObject"), nullptr) << "the rest of the scene is there";
  }
}

}  // namespace
