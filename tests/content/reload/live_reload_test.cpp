// Live reload in a running headless world: an edited configuration file gives its new values, an
// edited level file replaces the level; a broken file keeps the old values and says where and why.
// Each case runs over inotify and over the polling fallback.

#include <gtest/gtest.h>

#include <string>

#include "content/level/quillon_level_data.h"
#include "content/reload/checked_asset.h"
#include "content/reload/live_reload.h"
#include "framework/game/game_loop_delays_config.h"
#include "platform/resources/assets.h"
#include "tests/support/engine_test.h"

namespace {

using Content::Reload::LiveReload;
using Engine::FileWatcher;
using Main::Game::GameLoopDelaysConfig;

// Writes resource files to a temporary place, edits them while a world runs, and checks what the
// program then holds. A test reads the old value, creates a LiveReload, rewrites a file and calls
// ReloadUntil, which gives the reload its turn after each frame until the new value or a message
// appears. The old value has to be loaded before the edit, or the new one could come from a plain
// first load. These tests run once for each way of watching files; the last test only checks how a
// member's path is turned into a line number.
constexpr const char* kConfig = "Configs/GameLoopDelaysConfig";

std::string Delays(const std::string& afterWin, const std::string& afterLose = "3.0") {
  return "{\n  \"$type\": \"GameLoopDelaysConfig\",\n  \"AfterWin\": " + afterWin +
         ",\n  \"AfterLose\": " + afterLose + "\n}\n";
}

class LiveReloadTest : public Testing::EngineTest, public ::testing::WithParamInterface<FileWatcher::Mode> {
 protected:
  LiveReloadTest() {
    // Written in the constructor, so the files are in place before a test body first asks for a
    // configuration or level.
    resources.Write(kConfig, Delays("3.0"));
    resources.Write(
        "Levels/Small",
        R"({"$type": "QuillonLevelData", "Title": "Small", "Enemies": {"Templates": ["Enemy"], "Count": 3}})");
    resources.Write("Configs/LevelsConfig", R"({"$type": "LevelsConfig", "Main": ["Levels/Small"]})");
  }

  /// Runs frames with the reload looking after each, until `condition` holds (at most 2 s).
  bool ReloadUntil(LiveReload& reload, const std::function<bool()>& condition) {
    return RunUntil(
        [&] {
          // The reload is driven from inside the condition, just before the check, so a change it
          // picks up is seen in the same pass.
          reload.AfterFrame();
          return condition();
        },
        2.0f);
  }

  Testing::TempResources resources;
};

TEST_P(LiveReloadTest, AnEditedConfigurationGivesItsNewValues) {
  EXPECT_FLOAT_EQ(GameLoopDelaysConfig::Instance().AfterWin, 3.0f);
  LiveReload reload(world(), GetParam());
  // Makes sure the run really uses the watcher it is named after: inotify for Automatic, the
  // fallback for Polling.
  EXPECT_EQ(reload.UsesInotify(), GetParam() == FileWatcher::Mode::Automatic);
  resources.Write(kConfig, Delays("1.5"));
  EXPECT_TRUE(ReloadUntil(reload, [] { return GameLoopDelaysConfig::Instance().AfterWin == 1.5f; }));
  EXPECT_EQ(reload.Message(), "");
}

TEST_P(LiveReloadTest, ABrokenFileKeepsTheOldValuesAndSaysWhereAndWhy) {
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"a value out of range", Delays("2.0", "-5"),
       "Configs/GameLoopDelaysConfig.json, line 4: Json.Read: at 'AfterLose': expected a number from 0 to "
       "3600 (got -5)"},
      {"not JSON", "{\n  \"$type\": \"GameLoopDelaysConfig\",\n  \"AfterWin\": 2.0,,\n}\n",
       "Configs/GameLoopDelaysConfig.json, line 3: the JSON does not parse"},
      {"another class", "{\"$type\": \"RoadConfig\"}", "\"$type\" must be \"GameLoopDelaysConfig\""},
  };
  ASSERT_FLOAT_EQ(GameLoopDelaysConfig::Instance().AfterWin, 3.0f);
  LiveReload reload(world(), GetParam());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resources.Write(kConfig, c.text);
    // Waiting for any message works only because each case ends with the message empty; one left
    // over would end the wait before the new text was read.
    EXPECT_TRUE(ReloadUntil(reload, [&] { return !reload.Message().empty(); }));
    EXPECT_NE(reload.Message().find(c.message), std::string::npos) << reload.Message();
    // The first two texts also carry an AfterWin of 2.0. That 3.0 remains shows that nothing is
    // taken from a refused file, not even a value that is valid by itself.
    EXPECT_FLOAT_EQ(GameLoopDelaysConfig::Instance().AfterWin, 3.0f);
    // Mended, the file reloads and the message goes.
    resources.Write(kConfig, Delays("3.0"));
    EXPECT_TRUE(ReloadUntil(reload, [&] { return reload.Message().empty(); }));
  }
  EXPECT_NE(world().ActiveScene().Name(), "");
}

TEST_P(LiveReloadTest, AnEditedLevelReplacesTheCachedLevel) {
  // Holding the old level keeps it alive past the reload, so it can be compared with its
  // replacement.
  auto before = Engine::Assets::Load<Content::Level::QuillonLevelData>("Levels/Small");
  LiveReload reload(world(), GetParam());
  resources.Write(
      "Levels/Small",
      R"({"$type": "QuillonLevelData", "Title": "Small", "Enemies": {"Templates": ["Enemy"], "Count": 7}})");
  EXPECT_TRUE(ReloadUntil(reload, [] {
    // Loaded afresh on every check, since the pointer held above goes on naming the old level.
    return Engine::Assets::Load<Content::Level::QuillonLevelData>("Levels/Small")->Design.Enemies.Count == 7;
  }));
  // The reload puts a new object in the cache and leaves the old one as it was: 3 enemies here, 7
  // in the new one. Whoever holds the old level sees no change under its feet.
  EXPECT_EQ(before->Design.Enemies.Count, 3);
}

INSTANTIATE_TEST_SUITE_P(Watchers, LiveReloadTest,
                         ::testing::Values(FileWatcher::Mode::Automatic, FileWatcher::Mode::Polling),
                         [](const auto& value) {
                           // Becomes the ending of each test's name, which GoogleTest requires to
                           // be unique and made of letters, digits and underscores.
                           return value.param == FileWatcher::Mode::Automatic ? "Inotify" : "Polling";
                         });

TEST(LineOfMemberTest, FindsTheMembersKeysInOrder) {
  const std::string text = "{\n \"Road\": {\n  \"Start\": [1],\n  \"Count\": 2\n },\n \"Count\": 3\n}";
  EXPECT_EQ(Content::Reload::LineOfMember(text, "Road.Count"), 4);
  EXPECT_EQ(Content::Reload::LineOfMember(text, "Road.Start[0]"), 3);
  EXPECT_EQ(Content::Reload::LineOfMember(text, "Missing"), 1);
}

}  // namespace
