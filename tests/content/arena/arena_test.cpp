#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/arena/arena_director.h"
#include "content/arena/arena_player.h"
#include "content/arena/arena_run.h"
#include "content/arena/arena_scene.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/ragdoll.h"
#include "platform/json/json.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_test.h"
#include "toolkit/damage/damageable.h"

namespace {

using Content::Arena::ArenaDirector;
using Content::Arena::ArenaPlayer;

std::string PlayArena(std::uint64_t seed) {
  std::ostringstream out;
  Content::Arena::ArenaRunOptions options;
  options.seed = seed;
  options.format = Content::Autoplay::ReportFormat::Jsonl;
  options.out = &out;
  Content::Arena::RunArena(options);
  return out.str();
}

class ArenaTest : public Testing::EngineTest {};

TEST_F(ArenaTest, TheBotsRunIsTheSameForASeedWithGrowingWavesAndOneEnd) {
  const std::string first = PlayArena(3);
  EXPECT_EQ(PlayArena(3), first);
  std::istringstream lines(first);
  std::string line;
  int waves = 0, ends = 0, lastCount = 0;
  while (std::getline(lines, line)) {
    const Engine::Json json = Engine::Json::parse(line);
    if (json["event"] == "arena_wave") {
      EXPECT_EQ(json["wave"].get<int>(), ++waves);
      EXPECT_GT(json["enemies"].get<int>(), lastCount);
      lastCount = json["enemies"].get<int>();
    } else {
      ASSERT_EQ(json["event"], "arena_end");
      ++ends;
      EXPECT_EQ(json["result"], "win") << line;
      EXPECT_EQ(json["waves"].get<int>(), Content::Arena::Design().waves);
      EXPECT_GT(json["throws"].get<int>(), 0);
    }
  }
  EXPECT_EQ(waves, Content::Arena::Design().waves);
  EXPECT_EQ(ends, 1);
}

TEST_F(ArenaTest, EnemiesChaseAStillPlayerAndHitItAndAGrenadeDropsThemAsRagdolls) {
  world().SceneManagement().StartUp(std::string(Content::Arena::kArenaScene));
  RunFrames(1);
  auto* player = world().FindObjectOfType<ArenaPlayer>();
  auto* director = world().FindObjectOfType<ArenaDirector>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(director, nullptr);
  player->SetMove({0, 0, 0});
  auto& hp = *player->GetComponent<Core::Damagables::Damageable>();
  ASSERT_EQ(Misc::Enemies::Enemy::All().size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return hp.HP() < hp.MAXHp(); }, 20.0f));
  // The nearest attacker, hit by a grenade, falls as a ragdoll.
  Misc::Enemies::Enemy* nearest = Misc::Enemies::Enemy::All().front();
  auto* doll = nearest->GetComponent<Misc::Physic::Ragdoll>();
  const Engine::Ref<Misc::Enemies::Enemy> target(nearest);
  player->Aim(nearest->transform().Position());
  ASSERT_TRUE(player->Throw());
  ASSERT_TRUE(RunUntil([&] { return !target || target->IsDeadProgress(); }, 3.0f));
  ASSERT_TRUE(target);
  EXPECT_TRUE(doll->IsRagdollActive());
  EXPECT_GE(director->Kills(), 1);
  // The corpse lies, sinks and goes.
  EXPECT_TRUE(RunUntil([&] { return !target; }, 15.0f));
}

}  // namespace
