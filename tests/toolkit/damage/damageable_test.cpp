/*
 * Checks how hit points, teams, death events, the shield, push forces and trigger contacts behave
 * together on objects placed in a test world. The tests act through damage, healing and kill
 * calls, then read the result from the target's state, from a journal of its events, from the
 * clips now playing and from the analytics counter of enemy kills. The fixture registers the two
 * enemy sounds before a test body runs, so sound counts can be compared with hits. Tests that
 * depend on time advance the world by hand, so durations are measured in simulated seconds.
 */
#include "toolkit/damage/damageable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/levels/level_manager.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/audio/sound_fixture.h"
#include "toolkit/damage/damagable_killer.h"
#include "toolkit/damage/damagable_with_shield.h"
#include "toolkit/damage/damage_collider.h"
#include "toolkit/damage/ragdoll_direction_damagable_effect.h"
#include "toolkit/damage/repulsion_damagable_effect.h"

namespace {

using Core::Damagables::Damageable;
using Core::Damagables::RepulsionParameter;
using Core::Damagables::Team;
using Main::Meta::Analytics::VariableTracker;
using Misc::Damagables::DamagableKiller;
using Misc::Damagables::DamagableWithShield;
using Misc::Damagables::DamageCollider;
using Misc::Damagables::Effects::RagdollDirectionDamagableEffect;
using Misc::Damagables::Effects::RepulsionDamagableEffect;

/// Records every event of one damageable as text, in order.
struct Journal {
  std::vector<std::string> lines;
  // The listeners capture this journal's address, so it must stay alive and in place while the
  // damageable can raise events; a copy would receive nothing.
  void Follow(Damageable& d) {
    d.TakeDamage().AddListener([this](int lost) { lines.push_back("TakeDamage " + std::to_string(lost)); });
    d.OnHPChange().AddListener([this](int hp) { lines.push_back("HP " + std::to_string(hp)); });
    d.OnHeal().AddListener([this](int amount) { lines.push_back("Heal " + std::to_string(amount)); });
    d.OnDeath().AddListener([this] { lines.push_back("Death"); });
    d.GetEvents().OnDead.AddListener([this] { lines.push_back("OnDead"); });
    d.OnDeathDamagable().AddListener([this](Damageable&) { lines.push_back("DeathDamagable"); });
  }
  // Matches whole lines, so "Death" does not also count "DeathDamagable".
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

class DamageableTest : public Testing::SoundTest {
 protected:
  // Sounds are registered under one name and play a clip of another: "EnemyHit" plays "Hit". The
  // tests look for the clip name.
  DamageableTest() { MakeSystem({{"EnemyHit", 1.0f, {Clip("Hit")}}, {"EnemyDie", 1.0f, {Clip("Die")}}}); }

  // Creates a new object for each call and forwards the remaining arguments to the component's
  // constructor, so two calls with the same name still give two separate targets.
  template <class T = Damageable, class... A>
  T& Make(const std::string& name, A&&... args) {
    return world().CreateObject(name).AddComponent<T>(std::forward<A>(args)...);
  }
  // Returns -1 when the tracker has no entry for the key, which keeps a missing counter apart from
  // a counter that stands at 0.
  int EnemyKills() {
    Main::Meta::Analytics::VariableData data;
    return VariableTracker::TryGetData(Damageable::EnemyKillsAnalyticsKey, data) ? data.CurrentIntValue : -1;
  }
  // Counts a clip once for each time it appears among the playing ones, so two overlapping hits
  // give 2.
  int Sounds(const std::string& clip) {
    int n = 0;
    for (const std::string& name : PlayingClips()) n += name == clip ? 1 : 0;
    return n;
  }
};

TEST_F(DamageableTest, ALethalHitKillsOnceAndCountsOneEnemyKill) {
  auto& enemy = Make("Enemy", Damageable::Settings{.team = Team::Enemy, .maxHp = 3});
  auto& effect = enemy.gameObject().AddComponent<RagdollDirectionDamagableEffect>();
  (void)effect;
  Journal journal;
  journal.Follow(enemy);
  ASSERT_EQ(EnemyKills(), 0);  // bound when enabled

  // Five points against 3 HP: the events must report the 3 points really lost, not the 5 dealt,
  // and HP stops at 0. The journal also fixes the order, with the HP change announced before the
  // death events.
  enemy.DealDamage(5, Team::Player);
  EXPECT_EQ(enemy.HP(), 0);
  EXPECT_FALSE(enemy.IsAlive());
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"TakeDamage 3", "HP 0", "Death", "OnDead", "DeathDamagable"}));
  EXPECT_EQ(Sounds("Hit"), 1);
  EXPECT_EQ(Sounds("Die"), 1);
  EXPECT_EQ(EnemyKills(), 1);

  // A second lethal hit still sounds, but kills nothing and counts nothing.
  enemy.DealDamage(5, Team::Player);
  EXPECT_EQ(Sounds("Hit"), 2);
  EXPECT_EQ(Sounds("Die"), 1);
  EXPECT_EQ(EnemyKills(), 1);
  EXPECT_EQ(journal.Count("Death"), 1);
}

// Guards against re-entry: the handler deals damage while the death is still being announced. If
// that nested hit counted as a new death, the handler would call itself again and both counters
// would pass 1.
TEST_F(DamageableTest, ADeathHandlerThatHitsAgainDoesNotKillTwice) {
  auto& enemy = Make("Enemy", Damageable::Settings{.team = Team::Enemy, .maxHp = 1});
  int deaths = 0;
  enemy.OnDeath().AddListener([&] {
    ++deaths;
    enemy.DealDamage(1, Team::Neitral);
  });
  enemy.DealDamage(1, Team::Player);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(EnemyKills(), 1);
}

// Each row builds a fresh target with 10 HP and deals 4, so a hit that lands leaves 6 and a
// filtered one leaves 10. Sharing a team blocks damage for Player and Enemy, but neutral targets
// can be hurt by neutral attackers.
TEST_F(DamageableTest, TeamsFilterTheDamage) {
  const struct {
    const char* name;
    Team own;
    Team attacker;
    bool lands;
  } cases[] = {
      {"own team", Team::Player, Team::Player, false},
      {"enemy on player", Team::Player, Team::Enemy, true},
      {"neutral on player", Team::Player, Team::Neitral, true},
      {"enemy on enemy", Team::Enemy, Team::Enemy, false},
      {"neutral on neutral", Team::Neitral, Team::Neitral, true},
      {"player on neutral", Team::Neitral, Team::Player, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& target = Make(c.name, Damageable::Settings{.team = c.own, .maxHp = 10});
    target.DealDamage(4, c.attacker);
    EXPECT_EQ(target.HP(), c.lands ? 6 : 10);
  }
  EXPECT_EQ(Sounds("Hit"), 0);  // the enemy's own team never hit it
}

// Separates the two ways to kill: TryKill respects immortality and reports false, while ForceKill
// goes through it. The flag must still be set afterwards, so being immortal does not imply being
// alive.
TEST_F(DamageableTest, ImmortalIgnoresHitsButForceKillKillsAndKeepsTheFlag) {
  auto& player = Make("Player", Damageable::Settings{.team = Team::Player, .isImmortal = true, .maxHp = 10});
  player.DealDamage(10, Team::Enemy);
  EXPECT_EQ(player.HP(), 10);
  EXPECT_FALSE(player.TryKill());
  EXPECT_TRUE(player.IsAlive());
  player.SetHP(2);  // lowering the points of an immortal restores them
  EXPECT_EQ(player.HP(), 10);

  player.ForceKill();
  EXPECT_EQ(player.HP(), 0);
  EXPECT_FALSE(player.IsAlive());
  EXPECT_TRUE(player.IsImmortal());
  EXPECT_EQ(EnemyKills(), 0);  // not an enemy
}

TEST_F(DamageableTest, HealingIsCappedAtTheMaximumAndKeepsTheDeadDead) {
  auto& player = Make("Player", Damageable::Settings{.team = Team::Player, .maxHp = 10});
  Journal journal;
  journal.Follow(player);
  // Leaves room for 2 points of healing. The journal is cleared next so that the events of this
  // setup do not mix with those of the heal.
  player.SetHP(8);
  journal.lines.clear();

  // From 8 HP only 2 points fit under the maximum of 10, yet the heal event carries the requested
  // 5. Listeners that need the real gain must work it out from the HP.
  player.Heal(5, Team::Player);
  EXPECT_EQ(player.HP(), 10);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Heal 5", "HP 10"}));
  player.Heal(5, Team::Enemy);  // only one's own team heals
  EXPECT_EQ(journal.lines.size(), 2u);

  player.DealDamage(10, Team::Enemy);
  // Healing raises the points of a dead target to 3 without reviving it, so HP above 0 is no proof
  // of life. ResetHP is what brings it back, at full points.
  player.Heal(3, Team::Player);
  EXPECT_EQ(player.HP(), 3);
  EXPECT_FALSE(player.IsAlive());
  player.ResetHP();
  EXPECT_TRUE(player.IsAlive());
  EXPECT_EQ(player.HP(), 10);
}

// Covers the lists kept per team. Changing team or switching an object off must update them at
// once, and a team without enabled members yields a null list from GetAll, so callers have to
// check before dereferencing.
TEST_F(DamageableTest, TheRegistryListsEnabledDamageablesByTeam) {
  auto& a = Make("A", Damageable::Settings{.team = Team::Player});
  auto& b = Make("B", Damageable::Settings{.team = Team::Enemy});
  auto& c = Make("C", Damageable::Settings{.team = Team::Enemy});
  EXPECT_EQ(Damageable::GetAllEnemysOfTeam(Team::Player), (std::vector<Damageable*>{&b, &c}));
  EXPECT_EQ(Damageable::GetAllEnemysOfTeam(Team::Neitral), (std::vector<Damageable*>{&a, &b, &c}));
  EXPECT_EQ(Damageable::GetAll(Team::Neitral), nullptr);

  b.SetCurrentTeam(Team::Player);
  c.gameObject().SetActive(false);
  // With c switched off and b moved to Player, the enemies of Enemy are a and b, and Player has
  // none left.
  EXPECT_EQ(Damageable::GetAllEnemysOfTeam(Team::Enemy), (std::vector<Damageable*>{&a, &b}));
  EXPECT_TRUE(Damageable::GetAllEnemysOfTeam(Team::Player).empty());

  c.SetCurrentTeam(Team::Neitral);  // disabled: it joins its new team's list only when enabled
  EXPECT_EQ(Damageable::GetAll(Team::Neitral), nullptr);
  c.gameObject().SetActive(true);
  EXPECT_EQ(*Damageable::GetAll(Team::Neitral), (std::vector<Damageable*>{&c}));

  try {
    // Casting 7 makes a value outside the enumeration. The call must throw before returning a
    // list, otherwise FAIL is reached.
    Damageable::GetAllEnemysOfTeam(static_cast<Team>(7));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Damageable.GetAllEnemysOfTeam: team is out of range (got 7)");
  }
}

// Each hit that lands here costs one point although 10 are dealt, so the target goes from 3 to 2,
// 1 and 0. The visual object must be switched on and off together with the shield.
TEST_F(DamageableTest, TheShieldBlocksHitsForItsDurationAfterEachHit) {
  auto& visual = world().CreateObject("ShieldVisual");
  auto& shielded = Make<DamagableWithShield>(
      "Shielded", Damageable::Settings{.team = Team::Player, .maxHp = 3},
      DamagableWithShield::ShieldSettings{.shieldVisual = &visual, .duration = 1.0f});
  EXPECT_FALSE(visual.ActiveSelf());

  shielded.DealDamage(10, Team::Enemy);
  EXPECT_EQ(shielded.HP(), 2);
  EXPECT_TRUE(shielded.IsShielded());
  EXPECT_TRUE(visual.ActiveSelf());
  RunFor(0.5f);
  shielded.DealDamage(10, Team::Enemy);
  EXPECT_EQ(shielded.HP(), 2);
  // Brings the time since the first hit to 1.1 s, just past the 1 s duration. The blocked hit at
  // 0.5 s must not restart the timer, or the shield would still be up until 1.5 s.
  RunFor(0.6f);
  EXPECT_FALSE(shielded.IsShielded());
  EXPECT_FALSE(visual.ActiveSelf());

  shielded.DealDamage(10, Team::Player);  // friendly fire neither hurts nor raises the shield
  EXPECT_FALSE(shielded.IsShielded());
  shielded.DealDamage(10, Team::Enemy);
  EXPECT_EQ(shielded.HP(), 1);
  Main::Levels::LevelManager::LevelLoaded().Invoke();  // a level load drops the shield
  EXPECT_FALSE(shielded.IsShielded());
  EXPECT_FALSE(visual.ActiveSelf());

  shielded.DealDamage(10, Team::Enemy);  // the last point: dead, and no shield
  EXPECT_FALSE(shielded.IsAlive());
  EXPECT_FALSE(shielded.IsShielded());
}

// The spikes stand at the origin and the target at x = 3, so the push points along +x. Two throws
// of force 1 add up to 2 instead of replacing each other.
TEST_F(DamageableTest, ColliderPushesAddUpAndDecayEachPhysicsStep) {
  auto& target = world().CreateObject("Target");
  target.transform().SetPosition({3.0f, 0.0f, 0.0f});
  auto& body = target.AddComponent<Engine::Rigidbody>();
  body.SetUseGravity(false);
  auto& push = target.AddComponent<RepulsionDamagableEffect>();
  auto& damageable = target.AddComponent<Damageable>(Damageable::Settings{.team = Team::Player, .maxHp = 10});
  auto& collider = Make<DamageCollider>(
      "Spikes", DamageCollider::Settings{.attachedTeam = Team::Enemy, .damageCount = 1, .force = 1.0f});

  collider.ThrowDamage(damageable);
  collider.ThrowDamage(damageable);
  EXPECT_EQ(damageable.HP(), 8);
  EXPECT_NEAR(push.CurrentPunchForce().x, 2.0f, 1e-5f);

  const float step = world().Clocks().FixedDeltaTime();
  // The frame is as long as one fixed step, so a single decay is expected. With a step of 0.02 s
  // the force would go from 2 to 2 × 0.98 = 1.96, and the body's velocity follows it.
  RunFrames(1, step);
  EXPECT_NEAR(push.CurrentPunchForce().x, 2.0f * (1.0f - step), 1e-5f);
  EXPECT_NEAR(body.Velocity().x, push.CurrentPunchForce().x, 1e-3f);
}

// The two spheres of radius 0.5 lie 0.2 apart, so they overlap from the start. Over three frames
// the target loses 4 points once, 10 to 6; damage repeated while inside would take it lower.
TEST_F(DamageableTest, ATriggerEntryHitsTheDamageableThatEntered) {
  auto& target = world().CreateObject("Target");
  target.AddComponent<Engine::SphereCollider>(0.5f);
  auto& damageable = target.AddComponent<Damageable>(Damageable::Settings{.team = Team::Player, .maxHp = 10});
  auto& spikes = world().CreateObject("Spikes");
  spikes.transform().SetPosition({0.2f, 0.0f, 0.0f});
  spikes.AddComponent<Engine::SphereCollider>(0.5f).SetIsTrigger(true);
  spikes.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  spikes.AddComponent<DamageCollider>(DamageCollider::Settings{.damageCount = 4});
  RunFrames(3);
  EXPECT_EQ(damageable.HP(), 6);  // entered once
}

TEST_F(DamageableTest, TheKillerKillsItsListAndSkipsWhatIsGone) {
  auto& a = Make("A", Damageable::Settings{.team = Team::Enemy, .maxHp = 5});
  auto& gone = Make("Gone", Damageable::Settings{.team = Team::Enemy});
  auto& immortal = Make("Immortal", Damageable::Settings{.team = Team::Enemy, .isImmortal = true});
  auto& killer = world().CreateObject("Killer").AddComponent<DamagableKiller>(
      std::vector<Engine::Ref<Damageable>>{&a, &gone, nullptr, &immortal});
  // Leaves a reference in the killer's list whose object is gone, next to an explicit null entry.
  // Kill has to pass over both and still reach the immortal one, which survives, so one kill is
  // counted.
  world().DestroyImmediate(gone.gameObject());
  killer.Kill();
  EXPECT_FALSE(a.IsAlive());
  EXPECT_TRUE(immortal.IsAlive());
  EXPECT_EQ(EnemyKills(), 1);
}

}  // namespace
