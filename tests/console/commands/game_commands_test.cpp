// The game's console commands, typed into a DeveloperConsole: what each one prints, and failures that
// change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_config.h"
#include "framework/core/player.h"
#include "meta/economy/currency_config.h"
#include "platform/console/developer_console.h"
#include "platform/resources/assets.h"
#include "tests/console/test_enemies_config.h"
#include "tests/framework/levels/levels_fixture.h"
#include "toolkit/damage/damageable.h"

namespace {

using Core::Damagables::Damageable;
using Core::Damagables::Team;
using Main::Levels::LevelManager;
using Testing::Console::EnemiesConfig;

// Adds a DeveloperConsole to the level fixture's world. Tests submit lines as a user would type
// them, then compare the printed texts, the last result and the state of the game objects behind
// the command.
class GameCommandsTest : public Testing::LevelsTest {
 protected:
  // The world's object holds the component, and the pointer merely refers to it, so it must not be
  // deleted here.
  GameCommandsTest() { console = &world().CreateObject("Console").AddComponent<Engine::DeveloperConsole>(); }

  /// Types `line`; the texts of the lines it produced.
  std::vector<std::string> Type(const std::string& line) {
    std::vector<std::string> texts;
    for (const Engine::ConsoleLine& l : console->Submit(line)) texts.push_back(l.text);
    return texts;
  }
  // Ok and Error describe the last submitted line, so read them before the next call of Type.
  bool Ok() const { return console->LastResult().ok; }
  std::string Error() const { return console->LastResult().error; }

  static Main::Meta::Economic::Currency& Coins() {
    // The currency tests work on the first configured currency. An empty list makes at() throw
    // instead of reading past the end.
    return *Main::Meta::Economic::CurrencyConfig::Instance().UsedInGame.at(0);
  }

  /// A damageable named `name` on `team`; with `player`, also the level's Player.
  Damageable& MakeDamageable(const std::string& name, Team team, bool player = false) {
    auto& object = world().CreateObject(name);
    // The maximum of 5 is what the printed "5/5" in the tests below comes from.
    auto& damageable = object.AddComponent<Damageable>(Damageable::Settings{.team = team, .maxHp = 5});
    if (player) object.AddComponent<Main::Game::Player>().SetDamageable(&damageable);
    return damageable;
  }

  Engine::DeveloperConsole* console = nullptr;
};

TEST_F(GameCommandsTest, ConfigurationsAndTheirFieldsAreListedFromTheirOwnFieldLists) {
  const std::vector<std::string> all = Type("cfg.printall");
  const auto& registry = Configuration::ObjectConfig<>::Registry();
  // The expectation is built from the registry itself, so registering another configuration does
  // not break the test. An entry EnemiesConfig at position 2 would have to print as "2 :
  // enemiesconfig".
  ASSERT_EQ(all.size(), registry.size());
  for (std::size_t i = 0; i < registry.size(); ++i) {
    std::string lower = registry[i].shortName;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(all[i], std::to_string(i) + " : " + lower);
  }
  // The displayed name is the field name without its leading underscore and in lower case:
  // _movementSpeed becomes movementspeed. The number before it is the position that get and set
  // accept.
  EXPECT_EQ(Type("cfg.members.printall enemiesconfig"),
            (std::vector<std::string>{"fields: ", "0 : movementspeed float", "1 : angularspeed float",
                                      "2 : health int", "3 : startgapdistance float"}));
  EXPECT_EQ(Type("cfg.members.printall CurrencyConfig"),
            (std::vector<std::string>{"fields: ", "0 : usedingame list of currency"}));
}

TEST_F(GameCommandsTest, GetFindsAFieldByPositionOrDisplayName) {
  // Position 0, the displayed name and the declared name with its underscore must all reach the
  // same field.
  for (const char* line : {"cfg.members.get enemiesconfig 0", "cfg.members.get EnemiesConfig movementspeed",
                           "cfg.members.get enemiesconfig _movementSpeed"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Type(line),
              std::vector<std::string>{"3.0"});  // logged once: the returned value is not repeated
    // The value is still handed back in the result, although the console does not print it a
    // second time.
    EXPECT_EQ(console->LastResult().value, "3.0");
  }
  const auto& classes = Configuration::ObjectConfig<>::Registry();
  // The position depends on which configurations are registered, so it is looked up. It counts
  // from 0, as cfg.printall does.
  const std::string position =
      std::to_string(std::find_if(classes.begin(), classes.end(),
                                  [](const auto& c) { return c.shortName == "EnemiesConfig"; }) -
                     classes.begin());
  EXPECT_EQ(Type("cfg.members.get " + position + " health"), std::vector<std::string>{"50"});
}

TEST_F(GameCommandsTest, SetStoresIntoTheLoadedObjectOrFailsAndChangesNothing) {
  // The last three columns give the whole state after the line. The values 50, 3.0 and false are
  // the ones set before each row, so a failing row that keeps them has changed nothing. Setting
  // takes a position or the declared name in any case, while the displayed name "health", which
  // get accepts, is refused.
  const struct {
    const char* line;
    const char* error;  // empty: it works
    int health;
    float speed;
    bool forced;
  } cases[] = {
      {"cfg.members.set.int enemiesconfig _health 5", "", 5, 3.0f, false},
      {"cfg.members.set.int enemiesconfig _HEALTH 6", "", 6, 3.0f, false},
      {"cfg.members.set.int enemiesconfig 2 7", "", 7, 3.0f, false},
      {"cfg.members.set enemiesconfig _movementspeed 4.5", "", 50, 4.5f, false},
      {"cfg.members.set enemiesconfig _health 12", "", 12, 3.0f, false},
      {"cfg.members.set.bool consoleconfig _enabledebugconsole true", "", 50, 3.0f, true},
      {"cfg.members.set.int enemiesconfig health 5",
       "cfg.members.set.int: EnemiesConfig has no field \"health\"", 50, 3.0f, false},
      {"cfg.members.set.int enemiesconfig 9 5",
       "cfg.members.set.int: EnemiesConfig has no field at position 9 (it has 4)", 50, 3.0f, false},
      {"cfg.members.set.int enemiesconfig _movementSpeed 5",
       "cfg.members.set.int: EnemiesConfig._movementSpeed holds a float, not an int", 50, 3.0f, false},
      {"cfg.members.set.bool enemiesconfig _health true",
       "cfg.members.set.bool: EnemiesConfig._health holds an int, not a bool", 50, 3.0f, false},
      {"cfg.members.set.int enemiesconfig _health many",
       "cfg.members.set.int: argument 3 (int): expected a whole number (got \"many\")", 50, 3.0f, false},
      {"cfg.members.set enemiesconfig _health abc",
       "cfg.members.set: EnemiesConfig._health cannot take \"abc\" (Json.Read: expected a whole number (got "
       "a string))",
       50, 3.0f, false},
      {"cfg.members.set.int nosuchconfig _health 5",
       "cfg.members.set.int: argument 1 (config): no configuration is called \"nosuchconfig\"", 50, 3.0f,
       false},
      {"cfg.members.get enemiesconfig speed", "cfg.members.get: EnemiesConfig has no field \"speed\"", 50,
       3.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The instances are shared and keep what a row stored, so they are put back before the next
    // line is typed.
    EnemiesConfig::Instance()._health = 50;
    EnemiesConfig::Instance()._movementSpeed = 3.0f;
    // The JSON names just the type, so the new object has its default fields and the row that
    // forces the console on does not leak into later rows.
    Main::Console::ConsoleConfig::OverrideInstance(std::dynamic_pointer_cast<Main::Console::ConsoleConfig>(
        Engine::Assets::FromJson(Engine::Json{{"$type", "ConsoleConfig"}}, "test")));  // not forced
    Type(c.line);
    // A row with an empty error text must succeed, and any other row must fail with exactly that
    // text.
    EXPECT_EQ(Ok(), std::string(c.error).empty());
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(EnemiesConfig::Instance()._health, c.health);
    EXPECT_EQ(EnemiesConfig::Instance()._movementSpeed, c.speed);
    // With both build flags false the automatic rule cannot apply, so this reads back the forced
    // setting alone.
    EXPECT_EQ(Main::Console::ConsoleConfig::Instance().EnableDebugConsole(false, false), c.forced);
  }
}

TEST_F(GameCommandsTest, LevelCommandsDriveTheLevelManager) {
  // Three tutorial levels come first and three main levels follow under one running index, so the
  // tutorials are 0 to 2 and the mains 3 to 5.
  UseLevels(3, 3);
  EXPECT_EQ(Type("main.levels.load 1"),
            std::vector<std::string>{"main.levels.load: there is no LevelManager in the scene"});
  // The failed load must not have moved the stored index, even though the level itself exists.
  EXPECT_EQ(LevelManager::LevelIndex(), 0);
  AddRecordingManager();

  Type("main.levels.load Main1");  // the second main level, after three tutorial levels
  EXPECT_TRUE(Ok());
  // Main1 is at position 1 among the mains, behind three tutorials: 3 + 1 = 4.
  EXPECT_EQ(LevelManager::LevelIndex(), 4);
  EXPECT_EQ(CurrentName(), "Main1");
  EXPECT_EQ(Type("main.levels.index"), std::vector<std::string>{"4"});

  EXPECT_EQ(Type("main.levels.load Nowhere"), std::vector<std::string>{"level with the name is not exist"});
  // Type returns texts without their levels, so the severity is read from the console's own last
  // line.
  EXPECT_EQ(console->Lines().back().level, Engine::LogLevel::Error);
  EXPECT_EQ(LevelManager::LevelIndex(), 4);
  // A negative index is refused before it is stored, which the unchanged 4 below confirms.
  EXPECT_EQ(Type("main.levels.index -2"),
            std::vector<std::string>{"main.levels.index: the level index must be 0 or more (got -2)"});
  EXPECT_EQ(LevelManager::LevelIndex(), 4);

  // Starting from index 0 makes the next two steps predictable: next goes to 1, and preview
  // returns to 0.
  Type("main.levels.load 0");
  Type("main.levels.load.next");
  EXPECT_EQ(CurrentName(), "Tutorial1");
  Type("main.levels.load.preview");
  EXPECT_EQ(CurrentName(), "Tutorial0");
  // Clearing the record of the level manager's calls leaves it to show just what the following
  // command causes.
  calls.clear();
  Type("main.levels.load.preview");  // before the first level: fails and builds nothing
  EXPECT_FALSE(Ok());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(LevelManager::CurrentLevelIndex(), 0);

  Type("main.levels.index 2");
  // The two commands together must leave Tutorial2 as the current level. A restart that fell back
  // to Tutorial0, loaded before, would fail here.
  Type("main.levels.restart");
  EXPECT_EQ(CurrentName(), "Tutorial2");
  // The numbering of the mains continues that of the tutorials, so a printed number can be typed
  // into main.levels.load as it stands.
  EXPECT_EQ(Type("main.levels.printall"),
            (std::vector<std::string>{"tutorials:", "0 : Tutorial0", "1 : Tutorial1", "2 : Tutorial2",
                                      "mains:", "3 : Main0", "4 : Main1", "5 : Main2"}));
}

TEST_F(GameCommandsTest, CurrencyCommandsChangeCountsThroughTheirClamping) {
  Type("meta.currency.set 0 30");
  // 30 - 1000 would be -970, and the count stops at 0. The next addition then gives 500, which
  // shows that no hidden debt was kept.
  Type("meta.currency.add 0 -1000");
  EXPECT_EQ(Coins().Count(), 0);
  Type("meta.currency.add Coins 500");
  EXPECT_EQ(Coins().Count(), 500);
  Type("meta.currency.all.add 5");
  EXPECT_EQ(Coins().Count(), 505);
  Type("meta.currency.all.set 7");
  EXPECT_EQ(Coins().Count(), 7);
  EXPECT_EQ(Type("meta.currency.printall"), std::vector<std::string>{"0 : Coins"});

  // Currency names are matched with their case, unlike the names of configurations, so "coins"
  // does not find "Coins".
  EXPECT_EQ(
      Type("meta.currency.add coins 5"),
      std::vector<std::string>{"meta.currency.add: argument 1 (currency): no currency is called \"coins\""});
  // Positions start at 0, so with a single currency position 1 is already out of range.
  EXPECT_EQ(Type("meta.currency.set 1 5"),
            std::vector<std::string>{
                "meta.currency.set: argument 1 (currency): no currency at position 1 (there are 1)"});
  // Neither of the two refused commands may have touched the count left by the last successful
  // one.
  EXPECT_EQ(Coins().Count(), 7);
}

TEST_F(GameCommandsTest, PlayerCommandsNeedAPlayer) {
  EXPECT_EQ(Type("g.player.kill"), std::vector<std::string>{"Player not found"});
  // Without a player, kill and player.damageable merely print a notice and count as successful,
  // while immortal fails with an error under its own name.
  EXPECT_TRUE(Ok());
  EXPECT_EQ(Type("player.damageable"), std::vector<std::string>{"player not found"});
  EXPECT_EQ(console->LastResult().value, std::nullopt);
  EXPECT_EQ(Type("g.player.immortal true"),
            std::vector<std::string>{"g.player.immortal: there is no player (Player.Instance is not set)"});

  // The last argument also adds the Player component, which is how the commands find this
  // damageable.
  Damageable& hero = MakeDamageable("Hero", Team::Player, true);
  Type("g.player.immortal true");
  EXPECT_TRUE(hero.IsImmortal());
  // Without an argument the command reports the flag instead of changing it.
  EXPECT_EQ(Type("g.player.immortal"), std::vector<std::string>{"true"});
  EXPECT_EQ(Type("player.damageable"), std::vector<std::string>{"Damageable Hero Player 5/5 immortal"});
  Type("g.player.kill");
  // The kill command gets past immortality and leaves the flag set, so a dead player can still be
  // marked immortal.
  EXPECT_FALSE(hero.IsAlive());
  EXPECT_TRUE(hero.IsImmortal());
}

TEST_F(GameCommandsTest, DamageablesAreNamedByPositionOrObjectName) {
  // No Player component is made here: these commands work on the damageables themselves, listed in
  // order of creation.
  MakeDamageable("Hero", Team::Player);
  Damageable& grunt = MakeDamageable("Grunt", Team::Enemy);
  Damageable& rock = MakeDamageable("Rock", Team::Neitral);
  EXPECT_EQ(Type("game.damageable.printall"),
            (std::vector<std::string>{"0 : Hero Player 5/5", "1 : Grunt Enemy 5/5", "2 : Rock Neitral 5/5"}));
  Type("game.damageable.kill Grunt");
  EXPECT_FALSE(grunt.IsAlive());
  // Rock is still at position 2 although Grunt has just died, so the dead keep their place and the
  // printed positions stay valid.
  Type("game.damageable.kill 2");
  EXPECT_FALSE(rock.IsAlive());
  EXPECT_EQ(Type("game.damageable.kill Nobody"),
            std::vector<std::string>{
                "game.damageable.kill: argument 1 (damageable): no damageable is called \"Nobody\""});
}

TEST_F(GameCommandsTest, EveryCommandOfTheTableIsThere) {
  for (const char* name : {"cfg.printall",          "cfg.members.printall",   "cfg.members.get",
                           "cfg.members.set.int",   "cfg.members.set.bool",   "cfg.members.set",
                           "main.levels.index",     "main.levels.load.next",  "main.levels.load.preview",
                           "main.levels.load",      "main.levels.restart",    "main.levels.printall",
                           "meta.currency.add",     "meta.currency.set",      "meta.currency.all.add",
                           "meta.currency.all.set", "meta.currency.printall", "g.player.kill",
                           "g.player.immortal",     "player.damageable",      "game.damageable.kill"}) {
    SCOPED_TRACE(name);
    // This proves that the name is registered without running the command, so a registration that
    // gets lost is noticed even where no other test types it.
    EXPECT_TRUE(console->Commands().Contains(name));
  }
  // Help lists each overload on its own line and also the commands whose names continue the typed
  // one, here load.next and load.preview.
  EXPECT_EQ(
      Type("help main.levels.load"),
      (std::vector<std::string>{"main.levels.load int  plays the level of this index",
                                "main.levels.load text  plays the level of this asset name",
                                "main.levels.load.next  builds the level after the one built now",
                                "main.levels.load.preview  builds the level before the one built now"}));
}

}  // namespace
