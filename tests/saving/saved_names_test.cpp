/*
 * Checks which saved names may become part of a resource path: an accepted name is joined to its
 * folder, a refused one gives no path and a warning.
 */
#include "saving/saved_names.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace {

class SavedNamesTest : public Testing::EngineTest {};

TEST_F(SavedNamesTest, NamesThatWouldLeaveTheResourceRootAreRefused) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"DailyKills", true}, {"Quest 2 (weekly)", true},
      {"", false},          {".", false},
      {"..", false},        {"../Configs/SaveConfig", false},
      {"a/b", false},       {"/etc/passwd", false},
      {"a\\..\\b", false},  {"C:evil", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    // Each row must answer for its own log lines, since an accepted name is expected to log
    // nothing.
    log().Clear();
    EXPECT_EQ(Main::Saving::IsSafeSavedName(c.name), c.safe);
    const auto path = Main::Saving::SavedResourcePath("Quests", c.name, "Quests.3");
    if (c.safe) {
      EXPECT_EQ(path, "Quests/" + std::string(c.name));
      EXPECT_TRUE(log().Lines().empty());
    } else {
      EXPECT_EQ(path, std::nullopt);
      EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"Quests.3\""));
    }
  }
}

}  // namespace
