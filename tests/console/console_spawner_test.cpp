/*
 * Checks when the developer console comes into being: first the rule in ConsoleConfig for several
 * mixes of flags, then what the spawner does in the build the tests are compiled for. The
 * configuration is a shared instance, so UseConfig has to come before Spawn. The outcome is read
 * right after the component is added, without running a frame.
 */
#include "console/console_spawner.h"

#include <gtest/gtest.h>

#include "platform/resources/assets.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Console::ConsoleConfig;
using Main::Console::ConsoleSpawner;

class ConsoleSpawnerTest : public Testing::EngineTest {
 protected:
  void UseConfig(bool enable, bool autoEnable) {
    // The type name in the JSON selects the class that is built. Another class would turn the cast
    // into a null pointer.
    auto json = Engine::Json{{"$type", "ConsoleConfig"},
                             {"_enableDebugConsole", enable},
                             {"_isAutoEnableIfDebugBuild", autoEnable}};
    ConsoleConfig::OverrideInstance(
        std::dynamic_pointer_cast<ConsoleConfig>(Engine::Assets::FromJson(json, "test")));
  }
  ConsoleSpawner& Spawn() { return world().CreateObject("ConsoleSpawner").AddComponent<ConsoleSpawner>(); }
};

TEST_F(ConsoleSpawnerTest, TheConfigurationDecidesForEveryKindOfBuild) {
  // Automatic enabling works in a development build outside the editor and nowhere else, while the
  // forced setting wins in every row that has it.
  const struct {
    bool enable, autoEnable, development, editor, created;
  } cases[] = {
      {false, true, true, false, true},  {false, true, false, false, false},
      {false, true, true, true, false},  {false, false, true, false, false},
      {true, false, false, false, true}, {true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enable << c.autoEnable << c.development << c.editor);
    UseConfig(c.enable, c.autoEnable);
    EXPECT_EQ(ConsoleConfig::Instance().EnableDebugConsole(c.development, c.editor), c.created);
  }
}

TEST_F(ConsoleSpawnerTest, SpawnsTheConsoleOnlyWhereTheBuildAndTheConfigurationHaveOne) {
  // With both settings off there is no console in either kind of build, so this check stands
  // outside the conditional part.
  UseConfig(false, false);
  EXPECT_EQ(Spawn().Console(), nullptr);

  UseConfig(false, true);
#ifdef QUILLON_DEV_BUILD
  ConsoleSpawner& spawner = Spawn();
  ASSERT_NE(spawner.Console(), nullptr);
  EXPECT_EQ(spawner.Console()->Name(), "DeveloperConsole");
#else
  EXPECT_EQ(Spawn().Console(), nullptr);  // no console in a release build, and nothing said
  ExpectNoErrors();
  EXPECT_TRUE(log().Texts(Engine::LogLevel::Warning).empty());
  UseConfig(true, false);
  EXPECT_EQ(Spawn().Console(), nullptr);  // forced on: this build carries none, and says so
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "does not carry"));
#endif
}

}  // namespace
