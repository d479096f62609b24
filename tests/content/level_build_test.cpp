// Building the game's levels: every configured level builds as its data says, the list grows harder,
// data no level can be built from fails naming the field, and the game's templates carry what the
// gameplay expects of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "content/level/level_title.h"
#include "content/templates/game_templates.h"
#include "framework/core/global_parameters.h"
#include "gameplay/enemies/damage_indicator.h"
#include "gameplay/enemies/enemies_count_presenter.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health_bar.h"
#include "gameplay/road/road_config.h"
#include "gameplay/towers/player_base.h"
#include "gameplay/towers/radius_scaler.h"
#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/target_monitor.h"
#include "gameplay/towers/tower_animators.h"
#include "gameplay/towers/tower_independent.h"
#include "gameplay/towers/tower_spawner.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "tests/content/level_fixture.h"

namespace {

using Content::Level::kEnemyLayer;
using Content::Level::LevelContext;
using Engine::Vector3;

// Reads level data, builds levels from it and compares what stands in the world with the numbers
// in the data. Configured gives the data of a listed level, Build turns data into a LevelContext,
// and Start follows where the test needs enemies and towers in place. Malformed data is expected
// to fail earlier, while it is read from JSON. Several tests go through many cases in one world,
// so whatever a round creates is destroyed before the next.
class LevelBuildTest : public Testing::LevelTest {
 protected:
  // One past the last index used with Configured. Tutorials come first: with 2 tutorials and 8
  // main levels, the main ones are 2 to 9.
  static int ConfiguredCount() {
    const auto& config = Main::Levels::LevelsConfig::Instance();
    return config.TutorialCount() + config.MainCount();
  }
};

// Shared by the towers and the base, which are both a TowerBase. The visual is scaled by the
// radius on the ground axes and keeps its height: radius 3 gives (3, 1, 3). The monitor has to
// watch the layer the enemies are on, or the shooter would look for targets in the wrong place.
void ExpectShooter(const Quillon::Towers::TowerBase& shooter, float radius) {
  EXPECT_EQ(shooter.Radius(), radius);
  ASSERT_NE(shooter.Scaler(), nullptr);
  EXPECT_EQ(shooter.Scaler()->Visual()->transform().LocalScale(), (Vector3{radius, 1.0f, radius}));
  EXPECT_EQ(shooter.Monitor()->MonitorLayer(), kEnemyLayer);
}

TEST_F(LevelBuildTest, EveryConfiguredLevelBuildsAsItsDataSays) {
  const auto& config = Main::Levels::LevelsConfig::Instance();
  // These minimums also keep the loop below from passing on an empty list without having checked
  // anything.
  ASSERT_GE(config.TutorialCount(), 2);
  ASSERT_GE(config.MainCount(), 8);
  for (int i = 0; i < ConfiguredCount(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const auto data = Configured(i);
    ASSERT_NE(data, nullptr) << "every level is level data of the game";
    LevelContext& level = Build(data);
    const auto& design = level.Design();
    Start();

    const auto enemies = level.Assets().enemies->ToArray();
    EXPECT_EQ(static_cast<int>(enemies.size()), design.Enemies.Count);
    for (const auto& enemy : enemies) EXPECT_EQ(enemy->gameObject().Layer(), kEnemyLayer);
    // The counter shows two numbers that are equal while nobody has died: with 5 enemies it reads
    // "5/5".
    const std::string count = std::to_string(design.Enemies.Count);
    EXPECT_EQ(level.Parts()
                  .hud->gameObject()
                  .GetComponentInChildren<Quillon::Enemies::EnemiesCountPresenter>()
                  ->CounterText()
                  ->GetText(),
              count + "/" + count);

    const auto towers = level.Towers();
    EXPECT_EQ(static_cast<int>(towers.size()), design.Towers.Count);
    for (const auto* tower : towers) {
      ExpectShooter(*tower, design.Towers.Radius);
      EXPECT_EQ(tower->Gun()->Damage(), design.Towers.Damage);
      // Animator parameters are found by name at run time, so a name changed in the template would
      // not stop the build.
      EXPECT_TRUE(tower->Gun()->Animator()->Animator()->HasParameter("IsHit"));
    }

    EXPECT_EQ(level.Base(), nullptr) << "the base stands only once the road is drawn";
    // Calls the spawner directly in place of a drawn road, which is enough to get the base and its
    // guns.
    level.Parts().towerSpawner->SpawnBase({0.0f, 0.0f, -8.0f});
    auto* base = level.Base();
    ASSERT_NE(base, nullptr);
    ExpectShooter(*base, design.Base.Radius);
    EXPECT_EQ(static_cast<int>(base->Guns().size()), design.Base.GunCount);
    for (const auto* gun : base->Guns()) EXPECT_EQ(gun->Damage(), design.Base.Damage);
    EXPECT_TRUE(base->BaseAnimator()->Animator()->HasParameter("IsDestroyed"));

    // The next round builds into the same world, so this level is removed first and a frame runs
    // before the next Build. Neither level nor base may be used after this.
    world().Destroy(level.gameObject());
    RunFrames(1);
  }
  ExpectNoErrors();
}

TEST_F(LevelBuildTest, TheTitleShowsThePlayersLevelNumberWhichKeepsCountingPastTheList) {
  // Shows three outcomes. A title of the form "Level N" takes the player's number without its
  // fraction, so 7.5 gives "Level 7". Other titles, such as "Tutorial 1" or "Level 2b", stay as
  // authored. A negative number or NaN cannot be shown as a level, so the authored title stays as
  // well.
  const struct {
    std::string_view authored;
    double number;
    std::string shown;
  } cases[] = {
      {"Level 1", 11.0, "Level 11"},  // the list started over after ten levels
      {"Level 3", 3.0, "Level 3"},       {"Level 2", 7.5, "Level 7"},
      {"Tutorial 1", 4.0, "Tutorial 1"}, {"Level 2b", 9.0, "Level 2b"},
      {"Level 1", -3.0, "Level 1"},      {"Level 1", std::numeric_limits<double>::quiet_NaN(), "Level 1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Content::Level::ShownTitle(c.authored, c.number), c.shown) << c.authored << " at " << c.number;

  // In the HUD of the first main level, built after the list has been played through once.
  GlobalParameters::SetDoubleLevelNumber(13.0);
  const auto& config = Main::Levels::LevelsConfig::Instance();
  // The title is read right after Build, without Start, so the player's number has to be set
  // before this call.
  LevelContext& level = Build(Configured(config.TutorialCount()));
  Engine::Transform* title = level.Parts().hud->transform().Find("LevelTitle/Text");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->gameObject().GetComponent<Engine::Text>()->GetText(), "Level 13");
}

TEST_F(LevelBuildTest, TheLevelsGrowHarderAlongTheList) {
  // Every level's road limit is worked out from this same maximum, which makes the limits of two
  // levels comparable.
  const float configured = Quillon::Road::RoadConfig::Instance().MaxDistance();
  auto previous = Configured(0);
  for (int i = 1; i < ConfiguredCount(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const auto level = Configured(i);
    const auto& was = previous->Design;
    const auto& now = level->Design;
    // Enemies have to increase at every step, while towers and road length may stay level but not
    // rise.
    EXPECT_GT(now.Enemies.Count, was.Enemies.Count);
    EXPECT_LE(now.Towers.Count, was.Towers.Count);
    EXPECT_LE(now.Road.LengthLimit(configured), was.Road.LengthLimit(configured));
    previous = level;
  }
  const auto& first = Configured(0)->Design;
  // The loop has left the last level in previous. Comparing it with the first catches what the
  // steps allow: tower counts of 4, 4, 4 pass each step but fail here, while 4, 4, 3 passes both.
  const auto& last = previous->Design;
  EXPECT_LT(last.Towers.Count, first.Towers.Count);
  EXPECT_LT(last.Road.LengthLimit(configured), first.Road.LengthLimit(configured));
  // Counts entries in the list of templates, not enemies that would be spawned.
  const auto tough = [](const Content::Level::LevelDesign& d) {
    return std::count_if(
        d.Enemies.Templates.begin(), d.Enemies.Templates.end(),
        [](const Engine::Template& t) { return t.Name() == Content::Templates::kEnemyTough; });
  };
  EXPECT_EQ(tough(first), 0);
  EXPECT_GT(tough(last), 0);
}

TEST_F(LevelBuildTest, DataNoLevelCanBeBuiltFromFailsNamingTheField) {
  // The last column is text the error message has to contain. In most rows it is the path of the
  // field; the unknown template is reported by its own name.
  const struct {
    const char* name;
    const char* member;  // replaces the member of a level that is otherwise all defaults
    const char* value;
    const char* field;
  } cases[] = {
      {"one road point", "Road", R"({"Start": [[0, 0, 9]]})", "Road.Start"},
      {"road off the ground", "Road", R"({"Start": [[0, 0, 9], [0, 0, 40]]})", "Road.Start"},
      {"negative road limit", "Road", R"({"MaxLength": -1})", "Road.MaxLength"},
      {"manual cell outside the grid", "Grid",
       R"({"CellWidth": 2, "CellHeight": 2, "ManualCells": [{"_x": 2, "_y": 0}]})", "Grid.ManualCells"},
      {"gathering box off the ground", "Gathering", R"({"Center": [0, 0, 20], "Size": [4, 4]})", "Gathering"},
      {"box too small for the spacing", "Enemies", R"({"Templates": ["Enemy"], "SpacingRadius": 3})",
       "Enemies.SpacingRadius"},
      {"enemies without a template", "Enemies", R"({"Templates": [], "Count": 3})", "Enemies.Templates"},
      {"unknown enemy template", "Enemies", R"({"Templates": ["NoSuchEnemy"]})", "NoSuchEnemy"},
      {"five guns on the base", "Base", R"({"GunCount": 5})", "Base.GunCount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from data that names one enemy template, so that the changed member is what fails.
    // The assignment below replaces a member whole, which is why the spacing row lists its
    // template again.
    Engine::Json json{{"$type", "QuillonLevelData"}, {"Enemies", {{"Templates", {"Enemy"}}}}};
    json[c.member] = Engine::ParseJson(c.value, "test");
    try {
      // The error is expected from reading alone, with no Build. If nothing is thrown, ADD_FAILURE
      // records it without leaving the test, and the other rows still run.
      FromJson(json);
      ADD_FAILURE() << "read";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

TEST_F(LevelBuildTest, TemplatesThatTakeALevelsDataThrowOutsideALevel) {
  for (std::string_view name : {Content::Templates::kTower, Content::Templates::kBase,
                                Content::Templates::kGrenadeLauncher, Content::Templates::kGrenadeButton}) {
    SCOPED_TRACE(std::string(name));
    // No Build has run in this test, so these templates have no level to take their data from.
    EXPECT_THROW(world().Instantiate(name), std::logic_error);
  }
}

TEST_F(LevelBuildTest, EnemiesCarryWhatTheirTowersAndGrenadesExpect) {
  for (std::string_view name : {Content::Templates::kEnemy, Content::Templates::kEnemyTough}) {
    SCOPED_TRACE(std::string(name));
    // Unlike the tower and the base, an enemy can be created without a level.
    Engine::GameObject& enemy = world().Instantiate(name);
    RunFrames(1);
    EXPECT_EQ(enemy.Layer(), kEnemyLayer);
    auto* handler = enemy.GetComponent<Quillon::Enemies::EnemyHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(enemy.GetComponent<Engine::CapsuleCollider>(), nullptr);
    // The handler reports a radius of its own, which must agree with the collider that physics
    // uses.
    EXPECT_EQ(handler->ColliderRadius(), enemy.GetComponent<Engine::CapsuleCollider>()->Radius());
    ASSERT_NE(enemy.GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(enemy.GetComponent<Engine::Rigidbody>()->UseGravity());
    auto* animator = enemy.GetComponentInChildren<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("IsRun"));
    EXPECT_TRUE(animator->HasParameter("IsDead"));
    auto* bar = handler->HealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Root()->ActiveSelf()) << "hidden until the first hit";

    // A hit shows its number, which rises and is gone after about a second.
    handler->DealDamage(7);
    RunFrames(1);
    EXPECT_TRUE(bar->Root()->ActiveSelf());
    auto indicators = world().FindObjectsOfType<Quillon::Enemies::DamageIndicator>();
    ASSERT_EQ(indicators.size(), 1u);
    EXPECT_EQ(indicators[0]->CountText()->Text(), "7");
    // Kept as a number, because the indicator itself moves on and is later gone.
    const float y = indicators[0]->transform().Position().y;
    RunFor(0.5f);
    // Makes sure the indicator still exists before the pointer found half a second earlier is used
    // again.
    ASSERT_EQ(world().FindObjectsOfType<Quillon::Enemies::DamageIndicator>().size(), 1u);
    EXPECT_GT(indicators[0]->transform().Position().y, y);
    // Brings the time since the hit to about 1.1 seconds. From here on the pointers in indicators
    // must not be used.
    RunFor(0.6f);
    EXPECT_TRUE(world().FindObjectsOfType<Quillon::Enemies::DamageIndicator>().empty());
    // The second template starts from a world without this enemy, which the count of exactly one
    // indicator relies on.
    world().Destroy(enemy);
    RunFrames(1);
  }
}

}  // namespace
