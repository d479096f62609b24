// The other upgrade holders (a component, a plain list, typed views), the stored UpgradeBehavior, and
// the shop's purchase with its feedback.

#include <gtest/gtest.h>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "audio/core/sound_system.h"
#include "device/vibration/recording_vibration.h"
#include "device/vibration/vibration_config.h"
#include "meta/shop/mono_upgrades.h"
#include "meta/shop/shop_handler.h"
#include "meta/shop/upgrade_behavior.h"
#include "meta/shop/upgrade_container.h"
#include "platform/audio/audio_clip.h"
#include "tests/meta/shop/shop_test_support.h"

namespace {

using Main::Meta::Shop::IUpgradeHolder;
using Main::Meta::Shop::MonoUpgrades;
using Main::Meta::Shop::ShopHandler;
using Main::Meta::Shop::Upgrade;
using Main::Meta::Shop::UpgradeContainer;
using Main::Meta::Shop::UpgradeExample;

/// Another kind of level, to make a container of the wrong kind.
class OtherUpgrade final : public Upgrade {
  QUILLON_SERIALIZABLE_NO_FIELDS(OtherUpgrade, Upgrade)
};

std::vector<std::shared_ptr<UpgradeExample>> Levels(int count) {
  std::vector<std::shared_ptr<UpgradeExample>> levels;
  for (int i = 0; i < count; ++i) {
    levels.push_back(std::make_shared<UpgradeExample>());
    levels.back()->Damage = 10 * i;
  }
  return levels;
}

class UpgradeHoldersTest : public ShopTesting::ShopTest {};

TEST_F(UpgradeHoldersTest, ContainerViewsAHolderAsTypedLevelsAndRelaysUntilDestroyed) {
  auto item = Ladder("Bow", {0, 10, 20}, false);
  std::vector<int> heard;
  {
    // The container lives only as long as this block. Leaving it destroys the container and takes
    // its listener off the item, which is why the later change to level 1 is not heard and the
    // item's Upgraded count is 0.
    auto damage = item->GetContainer<UpgradeExample>();
    damage->Upgraded.AddListener(
        [&](const std::shared_ptr<UpgradeExample>& u) { heard.push_back(u->Damage); });
    EXPECT_EQ(damage->TypedUpgrades().size(), 3u);
    EXPECT_EQ(damage->TypedCurrent()->Damage, 0);
    // The index is set through the container but belongs to the item. The item's change comes back
    // through the relay as a typed level, so the listener records Damage 20 for index 2.
    damage->SetCurrentUpgradeIndex(2);
    EXPECT_EQ(item->CurrentUpgradeIndex(), 2) << "the index is the holder's";
    // A container is itself a holder and can be viewed again. The second view reads the same
    // index, so its current level is the one with Damage 20.
    auto again = damage->GetContainer<UpgradeExample>();
    EXPECT_EQ(again->TypedCurrent()->Damage, 20);
  }
  item->SetCurrentUpgradeIndex(1);
  EXPECT_EQ(heard, std::vector<int>{20}) << "the relay went with the container";
  EXPECT_EQ(item->Upgraded.Count(), 0u);

  item->Upgrades();  // built and kept
  auto mixed = Ladder("Mixed", {0, 0}, false);
  // auto takes a copy of the list, so replacing the reward of level 1 reaches the item only when
  // SetUpgradeProducts hands the list back.
  auto levels = mixed->UpgradeProducts();
  levels[1].SetReward(std::make_shared<OtherUpgrade>());
  mixed->SetUpgradeProducts(levels);
  // One level of the wrong kind is enough: level 0 is still an UpgradeExample, but the whole view
  // is refused rather than left with a gap.
  EXPECT_THROW(mixed->GetContainer<UpgradeExample>(), std::invalid_argument);
}

TEST_F(UpgradeHoldersTest, InMemoryHoldersUseTheLadderRuleAndStoreNothing) {
  auto& mono = world().CreateObject("Ladder").AddComponent<MonoUpgrades>();
  for (auto& level : Levels(3)) mono.Levels.push_back(level);
  mono.SetIsLoopedUpgrades(true);
  // The arguments are the levels, the starting index and the looped flag, so this list starts at
  // level 1 and does not wrap.
  Main::Meta::Shop::PlainUpgrades<UpgradeExample> plain(Levels(3), 1, false);

  std::vector<int> heard;
  // The callback is kept in a variable so that RemoveUpgraded can later be given the same listener
  // that AddUpgraded received.
  IUpgradeHolder::UpgradedEvent::Callback listener(
      [&](const IUpgradeHolder::UpgradeRef& u) { heard.push_back(DamageOf(u)); });
  // The list type is spelled out because &mono and &plain are pointers to different types, and a
  // bare braced list would not deduce a common one.
  for (IUpgradeHolder* holder : std::initializer_list<IUpgradeHolder*>{&mono, &plain})
    holder->AddUpgraded(listener);
  EXPECT_EQ(plain.CurrentUpgradeIndex(), 1) << "a plain list starts where it is built";
  EXPECT_EQ(mono.CurrentUpgradeIndex(), 0);
  mono.SetCurrentUpgradeIndex(2);   // looped over 3: wraps to 0
  plain.SetCurrentUpgradeIndex(5);  // held at the top
  plain.RemoveUpgraded(listener);
  plain.SetCurrentUpgradeIndex(0);
  // The 0 is the wrap of mono, announced although mono already stood at level 0. The 20 is plain
  // at level 2, where index 5 was held. Plain's last change to 0 came after RemoveUpgraded and
  // adds nothing.
  EXPECT_EQ(heard, (std::vector<int>{0, 20}));
  EXPECT_EQ(mono.GetContainer<UpgradeExample>()->TypedCurrent()->Damage, 0);
  // Unlike the component, the plain list offers no typed view, and asking for one throws.
  EXPECT_THROW(plain.GetContainer<UpgradeExample>(), std::logic_error);
  EXPECT_TRUE(prefs().Keys().empty());
}

/// A behaviour that records the levels it is given.
class RecordingBehavior final : public Main::Meta::Shop::UpgradeBehavior {
 public:
  std::vector<int> levels;
  using UpgradeBehavior::Init;

 protected:
  // The postfix is joined to the prefix "upgrades." to form the preference key, so this behaviour
  // loads and stores its level under upgrades.Armor.
  std::string KeyPostfix() const override { return "Armor"; }
  void SetLevelInternal(int level) override { levels.push_back(level); }
};

TEST_F(UpgradeHoldersTest, UpgradeBehaviorStoresItsLevelUnbounded) {
  // With 7 already stored, Init applies 7, and Upgrade then stores and applies 8. UpgradeAction
  // fires for the upgrade but not for the loading, hence one action against two recorded levels.
  prefs().SetInt("upgrades.Armor", 7);
  auto& behavior = world().CreateObject("Armor").AddComponent<RecordingBehavior>();
  int actions = 0;
  behavior.UpgradeAction.AddListener([&] { ++actions; });
  behavior.Init();
  behavior.Upgrade();
  EXPECT_EQ(prefs().GetInt("upgrades.Armor"), 8);
  EXPECT_EQ(behavior.levels, (std::vector<int>{7, 8}));
  EXPECT_EQ(actions, 1);
}

TEST_F(UpgradeHoldersTest, PurchaseVibratesAndPlaysOnlyWhenItSucceeds) {
  auto vibration = std::make_shared<Core::VibrationSystem::RecordingVibration>();
  auto config = std::make_shared<Core::VibrationSystem::VibrationConfig>();
  config->Vibration = vibration;
  Core::VibrationSystem::VibrationConfig::OverrideInstance(config);
  auto library = std::make_shared<Main::SoundSystem::Configuration::SoundConfig>(
      std::vector<Main::SoundSystem::Configuration::SoundContainer>{
          {"Upgrade_Successful",
           1.0f,
           {Engine::AudioClip::Create("Upgrade_Successful", 100, 1, std::vector<float>(6000, 0.1f))}}});
  world().CreateObject("Sound").AddComponent<Main::SoundSystem::Core::SoundSystem>(
      Main::SoundSystem::Core::SoundFx::DefaultTemplate(), library);
  // Sounds are measured by the SoundFx components found in the world. The search runs anew at each
  // call, so the count can be compared before and after a purchase.
  auto plays = [&] { return world().FindObjectsOfType<Main::SoundSystem::Core::SoundFx>(true).size(); };

  auto item = std::make_shared<Main::Meta::Shop::ShopItem>();
  item->SetName("Shop/Potion");
  item->Product = Sells(30, 0);
  // 20 coins fall short of the price of 30, so there is no pulse, no sound and no charge. With 50
  // coins the purchase leaves 50 − 30 + 0 = 20 and gives exactly one pulse and one sound.
  coins->SetCount(20);
  EXPECT_FALSE(ShopHandler::TryBuy(*item));
  EXPECT_TRUE(vibration->Pulses().empty());
  EXPECT_EQ(plays(), 0u);
  EXPECT_EQ(coins->Count(), 20);

  coins->SetCount(50);
  EXPECT_TRUE(ShopHandler::TryBuy(*item));
  EXPECT_EQ(coins->Count(), 20);
  EXPECT_EQ(vibration->Pulses().size(), 1u);
  EXPECT_EQ(plays(), 1u);
  // The override is shared by the whole process, so it is cleared before the next test. The checks
  // above are EXPECT, which do not leave the function when they fail, so a failed check still
  // reaches this line.
  Core::VibrationSystem::VibrationConfig::OverrideInstance(nullptr);
}

}  // namespace
