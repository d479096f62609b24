// The game's configuration classes: the defaults the game relies on when an asset leaves a field out,
// the field names their files use, and the values they derive from their fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_config.h"
#include "framework/boot/application_config.h"
#include "framework/config/object_config.h"
#include "meta/daily/meta_game_config.h"
#include "modules/roaming/ai_config.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Json;

/// The asset's fields as JSON members, in field order.
Json FieldsOf(Engine::Serializable& config) {
  // Starts as an explicit empty object, so a configuration without fields gives {} and not null.
  Json out = Json::object();
  config.VisitFields([&](const Engine::FieldAccess& field) { out[std::string(field.name)] = field.get(); });
  return out;
}

// Default-constructs T and then lays the given members over it, so a test names just the fields it
// cares about and the rest keep their defaults. T therefore needs a default constructor.
template <class T>
T Read(const Json& fields) {
  T config;
  config.ReadFields(fields);
  return config;
}

TEST(ConfigClassesTest, FieldsLeftOutOfAnAssetKeepTheirDefaults) {
  // Each type is given by the name assets use in "$type", so a row checks the registration under
  // that name as well as the defaults. A field added to, removed from or renamed in one of these
  // classes must be changed here too.
  const struct {
    const char* type;
    const char* fields;  // every field, in order, with its default
  } cases[] = {
      {"ApplicationConfig", R"({"TargetFrameRate": 60})"},
      {"GameLoopDelaysConfig", R"({"AfterWin": 3, "AfterLose": 3})"},
      {"QuestsConfig",
       R"({"DailyQuests": {"Quests": [], "RefusedTimeSeconds": 86400, "AddedQuestCount": 0},
           "WeeklyQuests": {"Quests": [], "RefusedTimeSeconds": 604800, "AddedQuestCount": 0},
           "UpdateQuestsTime": 0.9, "ScriptablesResourcesPath": "Quests"})"},
      {"MetaGameConfig",
       R"({"EnableMetaGame": true, "_enableQuests": true, "_enableStickyFactor": true, "_enableSkinsShop": true})"},
      {"StickyFactorConfig", R"({"DelayBetweenNextRewardInSeconds": 86400, "Rewards": null})"},
      {"VisualConfig", R"({"_allVisualVatiantsInGame": [], "_selectedFromStart": null})"},
      {"SkinsConfig",
       R"({"UnlockFromStartIndex": 0, "UnlockedSkinsByGameProgress": [], "LevelPassedVariable": {"Key": ""}})"},
      {"ConsoleConfig", R"({"_enableDebugConsole": false, "_isAutoEnableIfDebugBuild": true})"},
      {"FakeShadowConfig", R"({"_yOffset": 0.1, "_scaleByDistance": {"keys": [
          {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
          {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}], "preWrapMode": 0, "postWrapMode": 0}})"},
      {"TrajectoryConfig",
       R"({"_simulationFramesCount": 100, "_trajectorySimulationToleraste": 0.02, "_startCalculateToleraste": 0.1,
           "_targetCalculationToleraste": 1, "_objectsCount": 0, "_emitBallEachSimulationStep": 0,
           "_sizeByDistance": {"keys": [
          {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
          {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}], "preWrapMode": 0, "postWrapMode": 0},
           "_rigballCollisionTemplate": null, "_playerTemplate": null, "_enemyTemplate": null, "_targetYWorldPos": 0})"},
      {"AIConfig",
       R"({"updatePathTime": 0, "_nextPathToleraste": 0.1, "_bloodTemplate": null, "_distanceToAttack": 2,
           "_delayBetweenAttacksImMiliceconds": 0, "_deathMaterial": null, "_corpseTime": 0, "_disposeYPoint": 0, "_minVelocity": 0.1,
           "_disposeTimeInMilisecond": 0, "_startSkillVFXDelayInMilisecond": 0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto config = Engine::SerializableTypes::Create(c.type);
    // A fatal check: the object is dereferenced below, so an unregistered name ends the whole test
    // and the later rows are not reached.
    ASSERT_NE(config, nullptr);
    const Json expected = Json::parse(c.fields);
    const Json actual = FieldsOf(*config);
    // The sizes must match before the walk below, which moves both iterators together but tests
    // only the expected one for its end. With fewer actual fields, the other iterator would run
    // past its end.
    ASSERT_EQ(actual.size(), expected.size()) << actual.dump();
    auto a = actual.begin();
    for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
      EXPECT_EQ(a.key(), e.key());
      // A float field does not come back as the exact double written in the table: 0.1f reads as
      // about 0.1000000015, which differs from 0.1 by 1.5e-9. The tolerance of 1e-6 absorbs this
      // and still catches a changed default.
      if (e->is_number()) {
        EXPECT_NEAR(a->get<double>(), e->get<double>(), 1e-6) << e.key();
      } else {
        // Nested objects and arrays are compared whole, without tolerance. Numbers inside them,
        // such as 86400 or a curve's 0 and 1, must therefore be values that a float holds exactly.
        EXPECT_EQ(*a, *e) << e.key();
      }
    }
  }
}

TEST(ConfigClassesTest, MetaSwitchesNeedTheMasterSwitchAndTheirOwnFlag) {
  // The first row has every flag on and the second turns off just the master. Each other row turns
  // off one feature flag: with quests off, EnableQuests() is false while the sticky factor and the
  // skins shop stay on, so a getter that read a neighbour's flag would fail.
  const struct {
    bool meta, quests, sticky, skins;
    bool enableQuests, enableSticky, enableSkins;
  } cases[] = {
      {true, true, true, true, true, true, true},   {false, true, true, true, false, false, false},
      {true, false, true, true, false, true, true}, {true, true, false, true, true, false, true},
      {true, true, true, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.meta << c.quests << c.sticky << c.skins);
    auto config = Read<Main::Meta::MetaGameConfig>(Json{{"EnableMetaGame", c.meta},
                                                        {"_enableQuests", c.quests},
                                                        {"_enableStickyFactor", c.sticky},
                                                        {"_enableSkinsShop", c.skins}});
    EXPECT_EQ(config.EnableQuests(), c.enableQuests);
    EXPECT_EQ(config.EnableStickyFactor(), c.enableSticky);
    EXPECT_EQ(config.EnableSkinsShop(), c.enableSkins);
  }
}

TEST(ConfigClassesTest, TheConsoleIsCreatedInDevelopmentBuildsOrWhenForced) {
  // The first row meets all the conditions for automatic creation, and each of the next three
  // breaks exactly one: not in the editor, a development build, auto-enable on. The last two show
  // that the forced flag overrides them, even in a release build with auto-enable off.
  const struct {
    const char* name;
    bool forced, autoEnable, developmentBuild, editor;
    bool expected;
  } cases[] = {
      {"development build", false, true, true, false, true},
      {"inside the editor", false, true, true, true, false},
      {"release build", false, true, false, false, false},
      {"auto-enable off", false, false, true, false, false},
      {"forced in a release build", true, false, false, false, true},
      {"forced inside the editor", true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = Read<Main::Console::ConsoleConfig>(
        Json{{"_enableDebugConsole", c.forced}, {"_isAutoEnableIfDebugBuild", c.autoEnable}});
    // The kind of build and the editor state are passed in as arguments, so the result does not
    // depend on how this test program was built.
    EXPECT_EQ(config.EnableDebugConsole(c.developmentBuild, c.editor), c.expected);
  }
}

TEST(ConfigClassesTest, MillisecondFieldsReadAsFractionalSeconds) {
  // The keys are spelled exactly as the class declares its fields; a corrected spelling here would
  // no longer match them.
  auto config = Read<Bramble::Enemies::AIConfig>(Json{{"_delayBetweenAttacksImMiliceconds", 1500},
                                                      {"_disposeTimeInMilisecond", 250},
                                                      {"_startSkillVFXDelayInMilisecond", 2}});
  // The getters divide by 1000: 1500 gives 1.5 and 250 gives 0.25.
  EXPECT_FLOAT_EQ(config.DelayBetweenAttacks(), 1.5f);
  EXPECT_FLOAT_EQ(config.DisposeTime(), 0.25f);
  // The small value matters: 2 divided by 1000 as whole numbers would be 0, not 0.002.
  EXPECT_FLOAT_EQ(config.StartSkillVFXDelay(), 0.002f);
}

class ConfigAssetTest : public Testing::EngineTest {
 protected:
  Testing::TempResources res;
};

TEST_F(ConfigAssetTest, AnApplicationConfigWithoutValuesAimsAtSixtyFramesPerSecond) {
  // The asset holds only its type, so the 60 read below can come from nothing but the class's
  // default. It is written before Instance() is called, which has to find it.
  res.Write("Configs/ApplicationConfig", R"({"$type": "ApplicationConfig"})");
  EXPECT_EQ(Main::Boot::ApplicationConfig::Instance().TargetFrameRate, 60);
}

}  // namespace
