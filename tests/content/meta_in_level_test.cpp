// The meta game in the level: the selected theme's looks, sky and fog; themes and progress skins that
// unlock as levels are passed; the selected skin on the towers at once; and the bought upgrades on
// the towers of a level built afterwards.

#include <gtest/gtest.h>

#include "content/meta/theme_chooser.h"
#include "content/meta/theme_visual.h"
#include "gameplay/towers/tower_independent.h"
#include "meta/economy/currency.h"
#include "meta/shop/shop_item.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_manager.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/skybox.h"
#include "tests/content/level_fixture.h"

namespace {

using Main::Meta::Skins::SkinsManager;
using Main::Meta::Skins::VisualManager;

// Changes the selected theme, the selected skin, the count of passed levels and the bought
// upgrades, and checks what a level and its towers make of them. These settings are reached
// through static managers and loaded assets rather than through the level, so a test can change
// them before or after building one. Upgrades are bought before Build, because they are checked on
// a level made afterwards, while themes and skins are changed on a level already standing. The
// unlocking test needs no level, only a ThemeChooser in the world.
class MetaInLevelTest : public Testing::LevelTest {
 protected:
  static std::shared_ptr<Content::Meta::ThemeVisual> Theme(const char* name) {
    return Engine::Assets::Load<Content::Meta::ThemeVisual>(std::string("Visuals/") + name);
  }
  /// The level's look objects that are active now, by name.
  static std::vector<std::string> ActiveLooks(Content::Level::LevelContext& level) {
    std::vector<std::string> names;
    // Only direct children are looked at. Searching backwards from position 0 can match nowhere
    // but at the start of the name, so this is a prefix test.
    for (Engine::Transform* child : level.transform().Children())
      if (child->gameObject().Name().rfind("Theme ", 0) == 0 && child->gameObject().ActiveSelf())
        names.push_back(child->gameObject().Name());
    return names;
  }
};

TEST_F(MetaInLevelTest, TheLevelShowsTheSelectedThemeAndFollowsAChange) {
  Content::Level::LevelContext& level = Build(Configured(0));
  // Comparing the whole list also checks that exactly one look is active: a second one left on
  // would fail here.
  EXPECT_EQ(ActiveLooks(level), std::vector<std::string>{"Theme Meadow"});
  // Taken once and read again after the change, so the new sky has to appear on this same
  // component.
  auto* sky = level.Parts().camera->GetComponent<Engine::Skybox>();
  ASSERT_NE(sky->Material(), nullptr);
  EXPECT_EQ(sky->Material()->topColor, Theme("Meadow")->Sky.material->topColor);

  // No frame runs between the change and the checks below; the level must follow within the call
  // itself.
  VisualManager::SetSelectedVisual(Theme("Snow"));
  EXPECT_EQ(ActiveLooks(level), std::vector<std::string>{"Theme Snow"});
  EXPECT_EQ(Engine::RenderSettings::Current().FogColor(), Theme("Snow")->Fog.color);
  EXPECT_EQ(sky->Material()->topColor, Theme("Snow")->Sky.material->topColor);
  EXPECT_EQ(level.Parts().camera->BackgroundColor(), Theme("Snow")->Background);
}

TEST_F(MetaInLevelTest, ThemesAndProgressSkinsUnlockAsLevelsArePassed) {
  // Added before the first value is reported, so that it is present for every change below.
  auto& chooser = world().CreateObject("ThemeChooser").AddComponent<Content::Meta::ThemeChooser>();
  (void)chooser;
  EXPECT_TRUE(Theme("Desert")->IsLocked());
  // One short of the limit: 2 passed levels leave the desert locked and 3 open it.
  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 2);
  EXPECT_TRUE(Theme("Desert")->IsLocked());
  EXPECT_EQ(VisualManager::SelectedVisual(), Theme("Meadow"));

  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 3);
  EXPECT_FALSE(Theme("Desert")->IsLocked());
  EXPECT_EQ(VisualManager::SelectedVisual(), Theme("Desert")) << "a newly unlocked theme is put on";
  EXPECT_TRUE(Theme("Snow")->IsLocked());
  EXPECT_FALSE(SkinsManager::IsSkinOpen(4));

  // Skin 4 was still closed at 3 passed levels, so this step alone opens it.
  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 4);
  EXPECT_TRUE(SkinsManager::IsSkinOpen(4)) << "the skin of four passed levels opens by itself";
  // The value reported now is lower than before, 1 after 4, and a lock that looked at the latest
  // value alone would close again.
  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 1);
  EXPECT_FALSE(Theme("Desert")->IsLocked()) << "what the maximum reached stays unlocked";
}

TEST_F(MetaInLevelTest, TowersWearTheSelectedSkinAtOnceAndTheBoughtUpgrades) {
  auto coins = Engine::Assets::Load<Main::Meta::Economic::Currency>("Currencies/Coins");
  // Enough for the three purchases below; each TryBuy is asserted because the sums checked later
  // depend on all of them.
  coins->SetCount(500);
  auto damage = Engine::Assets::Load<Main::Meta::Shop::ShopItem>("Shop/TowerDamage");
  auto range = Engine::Assets::Load<Main::Meta::Shop::ShopItem>("Shop/TowerRange");
  ASSERT_TRUE(damage->TryBuy());
  // The same item is bought a second time, and the 6 expected in the level's bonus is the sum of
  // both purchases.
  ASSERT_TRUE(damage->TryBuy());  // +6 damage
  ASSERT_TRUE(range->TryBuy());   // +0.4 range

  Content::Level::LevelContext& level = Build(Configured(0));
  Start();
  const auto towers = level.Towers();
  ASSERT_FALSE(towers.empty());
  // The upgrade is added to the level's own radius, so the expected value is built from the design
  // and holds if the level file changes.
  EXPECT_FLOAT_EQ(towers[0]->Radius(), level.Design().Towers.Radius + 0.4f);
  EXPECT_EQ(level.Bonus().damage, 6);

  // Lists the active skin objects directly under a tower. Their names join the skin's index and
  // the theme, as in "Skin 2 Snow", so one comparison checks both and that only one form shows.
  auto activeSkin = [](Quillon::Towers::TowerIndependent& tower) {
    std::vector<std::string> shown;
    for (Engine::Transform* child : tower.transform().Children())
      if (child->gameObject().Name().rfind("Skin ", 0) == 0 && child->gameObject().ActiveSelf())
        shown.push_back(child->gameObject().Name());
    return shown;
  };
  // The first look is checked after one more frame; the changes further down run no frame, which
  // is what "at once" means there.
  RunFrames(1);
  EXPECT_EQ(activeSkin(*towers[0]), std::vector<std::string>{"Skin 0 Meadow"});
  // The skin is opened first and selected second.
  SkinsManager::OpenSkin(2);
  SkinsManager::SetSelectedSkinIndex(2);
  EXPECT_EQ(activeSkin(*towers[0]), std::vector<std::string>{"Skin 2 Meadow"})
      << "at once, on the towers in play";
  VisualManager::SetSelectedVisual(Theme("Snow"));
  EXPECT_EQ(activeSkin(*towers[0]), std::vector<std::string>{"Skin 2 Snow"})
      << "a new theme shows its own form";
}

}  // namespace
