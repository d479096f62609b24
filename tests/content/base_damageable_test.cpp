// The level's base is the player's damageable: an immortal base holds against the enemies that reach
// it, and killing the damageable ruins the base and loses the level, once.

#include <gtest/gtest.h>

#include "framework/core/player.h"
#include "gameplay/towers/player_base.h"
#include "tests/content/level_fixture.h"
#include "toolkit/damage/damageable.h"

namespace {

using Content::Autoplay::BotStyle;
using Content::Autoplay::RoadStyle;
using Main::Game::Player;

class BaseDamageableTest : public Testing::LevelTest {};

TEST_F(BaseDamageableTest, AnImmortalBaseHoldsAndAKilledOneLosesTheLevel) {
  Content::Level::LevelContext& level = Build(Configured(0));
  Start();
  EXPECT_FALSE(Player::Instance());  // no base before the road is drawn

  // A straight road without the grenade: the enemies walk into the base.
  Content::Autoplay::AutoplayBot bot(3, BotStyle{RoadStyle::Straight, false});
  auto frame = [&] {
    bot.BeforeFrame(world(), view);
    RunFrames(1);
  };
  for (float t = 0.0f; t < 30.0f && !Player::Instance(); t += Testing::kFrame) frame();
  ASSERT_TRUE(Player::Instance());
  Core::Damagables::Damageable* damageable = Player::Instance()->Damageable().Get();
  ASSERT_NE(damageable, nullptr);
  ASSERT_EQ(damageable->gameObject().GetComponent<Quillon::Towers::PlayerBase>(), level.Base());
  damageable->SetImmortal(true);
  int entries = 0;
  level.Base()->CollideTrigger()->OnEnemyCollide().AddListener([&] { ++entries; });

  for (float t = 0.0f; t < 60.0f && entries == 0; t += Testing::kFrame) frame();
  ASSERT_GT(entries, 0);
  RunFor(0.5f);
  EXPECT_TRUE(finishes.empty());
  EXPECT_FALSE(level.Base()->IsDestroyed());
  EXPECT_TRUE(damageable->IsAlive());

  damageable->ForceKill();
  RunFor(1.0f);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(level.Base()->IsDestroyed());
  EXPECT_TRUE(damageable->IsImmortal());
}

TEST_F(BaseDamageableTest, TheFirstEnemyStillRuinsAMortalBase) {
  Build(Configured(0));
  Start();
  ASSERT_TRUE(Play({RoadStyle::Straight, false}));
  RunFor(3.0f);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  ASSERT_TRUE(Player::Instance());
  EXPECT_FALSE(Player::Instance()->Damageable()->IsAlive());
}

}  // namespace
