#include "meta/register_meta.h"

#include "framework/config/object_config.h"
#include "framework/core/register_framework_core.h"
#include "meta/daily/meta_game_config.h"
#include "meta/daily/sticky_factor_config.h"
#include "meta/economy/currency.h"
#include "meta/economy/currency_config.h"
#include "meta/economy/price.h"
#include "meta/economy/product.h"
#include "meta/economy/reward.h"
#include "meta/quests/quests_config.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/visual_config.h"
#include "meta/tracker/analytics_config.h"

namespace Main::Meta {

void RegisterMeta(Engine::Registry& registry) {
  if (!registry.Enter("quillon_meta")) return;
  RegisterFrameworkCore(registry);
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
  Configuration::AddConfig<CurrencyConfig>(registry);
  Configuration::AddConfig<Skins::SkinsConfig>(registry);
  Configuration::AddConfig<Skins::VisualConfig>(registry);
  Configuration::AddConfig<Analytics::AnalyticsConfig>(registry);
  Configuration::AddConfig<MetaGameConfig>(registry);
  Configuration::AddConfig<Daily::StickyFactorConfig>(registry);
  Configuration::AddConfig<Quests::QuestsConfig>(registry);
}

}  // namespace Main::Meta
