// Shard files and their merge: a whole study merges, by ordinal, whatever the order of the files;
// a damaged, foreign or incomplete shard is refused with the file, the line and what is wrong.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/balance/play_record.h"
#include "content/balance/shard_merger.h"
#include "content/balance/simulated_player.h"

namespace {

using namespace Content::Balance;

// Builds shard files as lines in memory, feeds them to a ShardMerger and checks either the merged
// plays or the text of the error. PlayOf makes a play from its ordinal, ShardLines puts a header
// before the plays of one shard, and Feed hands the lines over and closes the file. Many refusal
// cases take such lines and spoil one thing in them, so the expected message can be tied to that
// one fault. This version goes into the headers by default and is the one the mergers expect.
constexpr const char* kVersion = "0.1.0";

// The result depends on the plan and the ordinal alone, so a test can rebuild the expected play at
// will. Ordinals divisible by 3 are losses with 3 of 8 enemies left; the others are wins with none
// left.
PlayResult PlayOf(const StudyPlan& plan, std::int64_t ordinal) {
  const auto [level, play] = plan.PlayAt(ordinal);
  PlayResult result;
  result.levelIndex = level;
  result.level = "Levels/L" + std::to_string(level);
  result.play = play;
  result.seed = PlaySeed(plan.seed, level, play);
  result.won = ordinal % 3 != 0;
  result.enemiesTotal = 8;
  result.enemiesLeft = result.won ? 0 : 3;
  return result;
}

/// The lines of shard `shard` of `shards` of `plan`.
std::vector<std::string> ShardLines(const StudyPlan& plan, int shard, int shards,
                                    std::string version = kVersion) {
  std::vector<std::string> lines{HeaderLine({version, plan.seed, plan.players, plan.levels, shard, shards})};
  for (std::int64_t k : plan.ShardOrdinals(shard, shards)) lines.push_back(PlayLine(PlayOf(plan, k)));
  return lines;
}

void Feed(ShardMerger& merger, const std::string& name, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) merger.Add(name, static_cast<int>(i) + 1, lines[i]);
  merger.EndFile(name);
}

// Seed 7 and 5 plays on each of levels 0, 2 and 3, so 15 ordinals. Level 1 is left out, which
// gives a refusal case a level between the others that the study does not hold.
const StudyPlan kPlan{7, 5, {0, 2, 3}};

// The shards come in the order 2, 3, 1, so the plays match their ordinals at the end only if the
// merger sorts them into place.
TEST(ShardMergerTest, MergesEveryShardInAnyOrder) {
  ShardMerger merger(kVersion);
  Feed(merger, "b", ShardLines(kPlan, 2, 3));
  Feed(merger, "c", ShardLines(kPlan, 3, 3));
  Feed(merger, "a", ShardLines(kPlan, 1, 3));
  const std::vector<PlayResult> plays = merger.Finish();
  ASSERT_EQ(plays.size(), 15u);
  for (std::int64_t k = 0; k < kPlan.Count(); ++k) {
    EXPECT_EQ(PlayLine(plays[static_cast<std::size_t>(k)]), PlayLine(PlayOf(kPlan, k)));
  }
}

// A case passes when its feed throws a runtime_error whose text contains the message. The prefix
// "a:2:" in a message is the file name and the line given to Add.
TEST(ShardMergerTest, RefusesBrokenForeignAndIncompleteShards) {
  const struct {
    const char* name;
    std::function<void(ShardMerger&)> feed;
    const char* message;
  } cases[] = {
      {"another version", [](ShardMerger& m) { Feed(m, "a", ShardLines(kPlan, 1, 1, "0.0.9")); },
       "a:1: the shard was made by version 0.0.9, this program is version 0.1.0"},
      {"another study",
       [](ShardMerger& m) {
         Feed(m, "a", ShardLines(kPlan, 1, 2));
         // The seed is the one difference, 8 against 7, and the shard number is the one still due,
         // so the study itself must be what is refused.
         Feed(m, "b", ShardLines(StudyPlan{8, 5, {0, 2, 3}}, 2, 2));
       },
       "b:1: the shard belongs to another study (got seed 8"},
      {"a shard twice",
       [](ShardMerger& m) {
         Feed(m, "a", ShardLines(kPlan, 1, 2));
         // The same shard under another file name is stopped at its header, before a play of it is
         // added.
         Feed(m, "b", ShardLines(kPlan, 1, 2));
       },
       "b:1: shard 1 of 2 came twice"},
      {"a missing shard",
       [](ShardMerger& m) {
         // This shard is whole in itself, so the gap shows only when Finish looks for shard 2.
         Feed(m, "a", ShardLines(kPlan, 1, 2));
         (void)m.Finish();
       },
       "ShardMerger.Finish: shard 2 of 2 is missing"},
      {"a play of another shard",
       [](ShardMerger& m) {
         auto lines = ShardLines(kPlan, 1, 2);
         // Ordinal 1 is level 0 play 1, a valid play of the study that shard 1 of 2 does not own.
         lines[1] = PlayLine(PlayOf(kPlan, 1));
         Feed(m, "a", lines);
       },
       "a:2: the play belongs to another shard than 1 of 2 (got level 0 play 1)"},
      {"a play twice",
       [](ShardMerger& m) {
         auto lines = ShardLines(kPlan, 1, 1);
         // The number of lines stays right, so a count of plays alone would not notice the repeat.
         lines[2] = lines[1];
         Feed(m, "a", lines);
       },
       "a:3: the play came twice (got level 0 play 0)"},
      {"a cut shard",
       [](ShardMerger& m) {
         auto lines = ShardLines(kPlan, 1, 1);
         // What is left is the header and 14 plays.
         lines.pop_back();
         Feed(m, "a", lines);
       },
       "ShardMerger.EndFile: a: shard 1 of 1 is not whole (got 14 of its 15 plays)"},
      {"an empty file", [](ShardMerger& m) { m.EndFile("a"); }, "a: the file is empty"},
      {"no header", [](ShardMerger& m) { Feed(m, "a", {PlayLine(PlayOf(kPlan, 0))}); },
       "a:1: the first line is not a shard header"},
      {"a level not in the study",
       [](ShardMerger& m) {
         auto lines = ShardLines(kPlan, 1, 1);
         PlayResult play = PlayOf(kPlan, 0);
         play.levelIndex = 1;
         lines[1] = PlayLine(play);
         Feed(m, "a", lines);
       },
       "a:2: the play's level is not in the study (got level 1)"},
      {"not JSON",
       [](ShardMerger& m) {
         Feed(m, "a", {ShardLines(kPlan, 1, 1)[0], "{\"event\": \"play\","});
       },
       "a:2: PlayRecord.Parse: the line is not JSON"},
      {"a member of the wrong kind",
       [](ShardMerger& m) {
         Feed(m, "a", {ShardLines(kPlan, 1, 1)[0], R"({"event":"play","level_index":"0"})"});
       },
       "a:2: PlayRecord.Parse: member \"level_index\" is not a whole number (got \"0\")"},
      {"more enemies left than there were",
       [](ShardMerger& m) {
         std::string line = PlayLine(PlayOf(kPlan, 0));
         // The text replaced is 16 characters long and is there because ordinal 0 is a loss with 3
         // enemies left. The new count of 9 exceeds the play's total of 8.
         line.replace(line.find("\"enemies_left\":3"), 16, "\"enemies_left\":9");
         Feed(m, "a", {ShardLines(kPlan, 1, 1)[0], line});
       },
       "a:2: PlayRecord.Parse: member \"enemies_left\" is outside 0 to 8 (got 9)"},
      {"a study too large",
       [](ShardMerger& m) {
         // Two levels of 10000000 plays each make 20000000, so the header alone is enough for the
         // refusal.
         Feed(m, "a", {HeaderLine({kVersion, 1, 10000000, {0, 1}, 1, 1})});
       },
       "a:1: the study holds more than 10000000 plays"},
      {"a level named twice",
       [](ShardMerger& m) {
         Feed(m, "a", {HeaderLine({kVersion, 1, 5, {0, 0}, 1, 1})});
       },
       "member \"levels\" names a level twice"},
  };
  // Each case gets a new merger, so shards taken in by one case cannot change the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShardMerger merger(kVersion);
    try {
      c.feed(merger);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Each inequality changes one argument against (1, 3, 17): the play, the level, then the study's
// seed.
TEST(ShardMergerTest, PlaySeedsDependOnlyOnTheStudyLevelAndPlay) {
  EXPECT_EQ(PlaySeed(1, 3, 17), PlaySeed(1, 3, 17));
  EXPECT_NE(PlaySeed(1, 3, 17), PlaySeed(1, 3, 18));
  EXPECT_NE(PlaySeed(1, 3, 17), PlaySeed(1, 4, 17));
  EXPECT_NE(PlaySeed(1, 3, 17), PlaySeed(2, 3, 17));
}

}  // namespace
