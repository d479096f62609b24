// LevelsConfig: the shipped level list, and level files that cannot be used.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/levels/level_generators.h"
#include "framework/levels/level_manager.h"
#include "framework/levels/levels_config.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Levels::LevelsConfig;

class LevelsConfigTest : public Testing::EngineTest {};

// Walks the tutorial and main levels by one running index, then has a real manager and generator
// build a level from the same list.
TEST_F(LevelsConfigTest, TheShippedListHoldsMainLevelsThatBuild) {
  auto& config = LevelsConfig::Instance();
  ASSERT_GE(config.MainCount(), 1);
  for (int i = 0; i < config.TutorialCount() + config.MainCount(); ++i) {
    SCOPED_TRACE(i);
    // The cast gives null both for a missing level and for one of another type, so this one check
    // covers the two.
    EXPECT_NE(std::dynamic_pointer_cast<Main::Levels::TemplateLevelData>(config.LevelAt(i)), nullptr);
  }

  auto& object = world().CreateObject("Levels");
  auto& manager = object.AddComponent<Main::Levels::LevelManager>();
  auto& generator = object.AddComponent<Main::Levels::SimpleLevelGenerator>();
  // Restart is static and is handed no manager, so the generator has to be listed on the manager
  // before the call to be given a level.
  manager.Generators().emplace_back(&generator);
  Main::Levels::LevelManager::Restart();
  EXPECT_TRUE(generator.Level());
  ExpectNoErrors();
}

// Each case writes its own config, and a level file if it has one, then asks for level 0 and
// checks both the kind of exception and the words in its message.
TEST_F(LevelsConfigTest, AnUnusableLevelFailsNamingItsEntryAndFile) {
  enum class Kind { Asset, Logic, Argument };
  const struct {
    const char* name;
    const char* mainList;
    const char* levelFile;  // written as Levels/Bad.json when set
    Kind kind;
    std::vector<std::string> fragments;
  } cases[] = {
      {"missing file",
       R"(["Levels/Gone"])",
       nullptr,
       Kind::Asset,
       {"LevelsConfig.MainLevel: cannot load the level of Main[0]", "Gone.json"}},
      {"unknown template",
       R"(["Levels/Bad"])",
       R"({"$type": "TemplateLevelData", "Template": "NoSuchLevelTemplate"})",
       Kind::Asset,
       {"LevelsConfig.MainLevel: cannot load the level of Main[0]", "Bad.json", "NoSuchLevelTemplate"}},
      {"not a level",
       R"(["Levels/Bad"])",
       R"({"$type": "SkyMaterial"})",
       Kind::Asset,
       {"LevelsConfig.MainLevel: cannot load the level of Main[0]", "Levels/Bad", "SkyMaterial"}},
      {"not JSON",
       R"(["Levels/Bad"])",
       "{\"$type\": ",
       Kind::Asset,
       {"LevelsConfig.MainLevel: cannot load the level of Main[0]", "Bad.json"}},
      {"an empty entry",
       "[null]",
       nullptr,
       Kind::Argument,
       {"LevelsConfig.MainLevel: the entry holds no level (got Main[0])"}},
      {"no main level", "[]", nullptr, Kind::Logic, {"the main list needs at least one level"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempResources resources;
    // The case supplies just the list, so the first one gives {"$type": "LevelsConfig", "Main":
    // ["Levels/Gone"]}. With no tutorial levels named, index 0 is Main[0].
    resources.Write("Configs/LevelsConfig",
                    std::string(R"({"$type": "LevelsConfig", "Main": )") + c.mainList + "}");
    if (c.levelFile != nullptr) resources.Write("Levels/Bad", c.levelFile);
    // Drops the instance held so far, so that the next Instance() call reads the config just
    // written. Without this a case would see the list of the one before it.
    LevelsConfig::OverrideInstance(nullptr);

    std::string message;
    try {
      LevelsConfig::Instance().LevelAt(0);
      ADD_FAILURE() << "the level was accepted";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(c.kind, Kind::Asset) << e.what();
      message = e.what();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(c.kind, Kind::Argument) << e.what();
      message = e.what();
    } catch (const std::logic_error& e) {
      EXPECT_EQ(c.kind, Kind::Logic) << e.what();
      message = e.what();
    }
    for (const auto& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
  }
}

}  // namespace
