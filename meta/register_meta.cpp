/*
 * Makes the meta layer's types known to the registry, so that data can name them and the configs
 * can be found. The layers it builds on are registered first, then the kinds group by group, and
 * the configuration classes last. A new kind that data should name has to be added to its group
 * here.
 */
#include "meta/register_meta.h"

#include "audio/register_audio.h"
#include "device/register_device.h"
#include "framework/config/object_config.h"
#include "framework/core/register_framework_core.h"
#include "meta/daily/meta_display.h"
#include "meta/daily/meta_game_config.h"
#include "meta/daily/sticky_factor_config.h"
#include "meta/economy/currency.h"
#include "meta/economy/currency_config.h"
#include "meta/economy/price.h"
#include "meta/economy/product.h"
#include "meta/economy/reward.h"
#include "meta/quests/quests_config.h"
#include "meta/shop/saved_counter_condition.h"
#include "meta/shop/shop_item.h"
#include "meta/shop/unlock.h"
#include "meta/shop/upgrade.h"
#include "meta/skins/skin_data.h"
#include "meta/skins/skin_select.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/unlock_skin.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_data.h"
#include "meta/tracker/analytics_config.h"

namespace Main::Meta {

void RegisterMeta(Engine::Registry& registry) {
  // A layer that was already entered returns at once, so several callers may ask for it without
  // its kinds being added twice.
  if (!registry.Enter("quillon_meta")) return;
  RegisterFrameworkCore(registry);
  SoundSystem::RegisterAudio(registry);
  ::Core::RegisterDevice(registry);
  using namespace Economic;
  registry.AddKind<Currency>().AddKind<LimitedCurrency>().AddKind<RuntimeCurrency>();
  registry.AddKind<Free>().AddKind<CurrencyPrice>().AddKind<GameProgressionPrice>().AddKind<MultiplePrice>();
  registry.AddKind<CurrencyReward>()
      .AddKind<ChestReward>()
      .AddKind<CustomEventReward>()
      .AddKind<IntEventReward>()
      .AddKind<VoidEventReward>();
  // ProductBase is a class template: data names the products built on it (Product).
  registry.AddKind<Product>();
  using namespace Shop;
  // The using-directives stay in force to the end of the function, so from here on a name declared
  // in both Economic and Shop would be ambiguous and need qualifying; Skins joins them below.
  registry.AddKind<Upgrade>().AddKind<UpgradeExample>().AddKind<RewardUpgrade>().AddKind<UpgradableProduct>();
  registry.AddKind<CheckTrackingVariable>().AddKind<Conditions::SavedCounterCondition>();
  registry.AddKind<ShopItem>();
  using namespace Skins;
  registry.AddKind<VisualData>().AddKind<UnlockableVisualData>().AddKind<SkinData>();
  registry.AddKind<UnlockSkin>().AddKind<SkinSelect>();
  // MetaExtensionBase is a base without members: data names its kinds (SimpleMetaDisplay).
  registry.AddKind<Daily::SimpleMetaDisplay>();
  Configuration::AddConfig<CurrencyConfig>(registry);
  Configuration::AddConfig<SkinsConfig>(registry);
  Configuration::AddConfig<VisualConfig>(registry);
  Configuration::AddConfig<Analytics::AnalyticsConfig>(registry);
  Configuration::AddConfig<MetaGameConfig>(registry);
  Configuration::AddConfig<Daily::StickyFactorConfig>(registry);
  // QuestData::Scriptable takes the asset folder from this config, and QuestsUpdater takes its
  // tick interval from it.
  Configuration::AddConfig<Quests::QuestsConfig>(registry);
}

}  // namespace Main::Meta
