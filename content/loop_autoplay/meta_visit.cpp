/*
 * Clicks through the popups reachable from an open start popup, using a driver that steps frames
 * until a condition holds and clicks objects. MetaVisit::Run sets the order: the daily reward,
 * then finished quests, then at most one purchase, chosen after the rewards are in. The start
 * popup must be open when it begins. Each step opens a popup, acts in it and closes it again. A
 * false result means the driver has already been told of a stall, so callers just pass it on.
 * Popups can be destroyed while frames run, so they are held through Engine::Ref and tested again
 * before use.
 */
#include "content/loop_autoplay/meta_visit.h"

#include <filesystem>
#include <memory>

#include "content/meta/tower_upgrade.h"
#include "content/scenes/game_scenes.h"
#include "meta/daily/meta_game_config.h"
#include "meta/economy/currency.h"
#include "meta/economy/price.h"
#include "meta/quests/quest_manager.h"
#include "meta/quests/quests_config.h"
#include "meta/shop/shop_item.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/page_scroller.h"
#include "platform/ui/page_toggles.h"
#include "platform/ui/toggle.h"
#include "ui/popups/quests_popup.h"
#include "ui/popups/shop_popup.h"
#include "ui/popups/skin_element.h"
#include "ui/popups/skins_popup.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/views/quest_presentor.h"

namespace Content::LoopAutoplay {

namespace {

using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::SkinsManager;
using Main::UI::Popups::Popup;

// These names are matched by the driver's Newest and also appear in the stall messages.
constexpr std::string_view kDailyPopup = "StickyFactorPopup";
constexpr std::string_view kShopPopup = "ShopPopup";
constexpr std::string_view kSkinsPopup = "SkinsPopup";
constexpr std::string_view kQuestsPopup = "QuestsPopup";

/// Whether the quests popup has something for a player: a finished quest, or a section due to renew.
bool QuestsWaiting() {
  using Main::Meta::Quests::QuestManager;
  for (const auto& entry : QuestManager::QuestsData())
    if (entry.IsCompleted()) return true;
  const auto& config = Main::Meta::Quests::QuestsConfig::Instance();
  // Both timers are built on the popup's own preference keys and the configured periods, so a due
  // section can be seen without opening the popup.
  Main::Meta::Daily::RealTimeTimer daily(std::string(Main::UI::Popups::QuestsPopup::PREFS_KEY_DAILY),
                                         config.DailyQuests.RefusedTimeSeconds);
  Main::Meta::Daily::RealTimeTimer weekly(std::string(Main::UI::Popups::QuestsPopup::PREFS_KEY_WEEKLY),
                                          config.WeeklyQuests.RefusedTimeSeconds);
  return daily.IsTimeOut() || weekly.IsTimeOut();
}

/// A row of `popup` that shows a finished quest, or null.
Main::UI::Quests::QuestPresentor* FinishedRow(Main::UI::Popups::QuestsPopup& popup) {
  // Daily rows are searched before weekly ones. Inactive rows and rows without data are skipped,
  // so the result is a row that is on display.
  for (const auto* section : {popup._dailySecton.Get(), popup._weeklySecton.Get()}) {
    if (section == nullptr) continue;
    for (const auto& row : section->_questPresentors)
      if (row && row->gameObject().ActiveInHierarchy() && row->Data() && row->Data()->IsCompleted())
        return row.Get();
  }
  return nullptr;
}

/// What a price asks in coins: a currency price's count; 0 for anything else (wins are not spent).
int CoinsOf(const Main::Meta::Economic::IPrice* price) {
  // A null price also gives 0, because dynamic_cast of a null pointer yields null.
  const auto* coins = dynamic_cast<const Main::Meta::Economic::CurrencyPrice*>(price);
  return coins != nullptr ? coins->Count : 0;
}

/// The shop item of ladder `index`, or null when the game has none.
std::shared_ptr<Main::Meta::Shop::ShopItem> Ladder(int index) {
  // The index is not checked here; it must lie within kTowerLadders, as the loop in Choose
  // ensures.
  const char* path = Meta::kTowerLadders[index];
  // An asset that is neither cached nor on disk is ruled out before Load is called, and Choose
  // skips the null.
  if (!Engine::Assets::IsCached(path) && !std::filesystem::exists(Engine::Resources::FileOf(path)))
    return nullptr;
  return Engine::Assets::Load<Main::Meta::Shop::ShopItem>(path);
}

/// Whether the popup's show has begun: its panel (the show/hide provider's root) is active.
bool Shown(Popup& popup) {
  Engine::GameObject* panel = FindNamed(popup.gameObject(), "Panel");
  return panel != nullptr && panel->ActiveSelf();
}

}  // namespace

// Depth-first search that tests the root itself first, so with duplicate names the earliest in
// child order wins. Active state is not considered: an inactive object can be returned.
Engine::GameObject* FindNamed(Engine::GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (Engine::Transform* child : root.transform().Children())
    if (Engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
  return nullptr;
}

bool MetaVisit::Run(Popup& start) {
  Engine::Ref<Popup> startRef(&start);
  // If the start popup is destroyed during the wait, the condition can no longer become true and
  // the visit ends as a stall.
  if (!_driver.StepUntil([&] { return startRef && Shown(*startRef); })) {
    _driver.Stall("the start popup to show");
    return false;
  }
  if (Main::Meta::MetaGameConfig::Instance().EnableStickyFactor() &&
      Main::UI::Popups::StickyFactorPopup::CanEarn() && !CollectDaily())
    return false;
  // A start popup that has gone by now is no failure: there is nothing left to open the other
  // popups from, so the visit ends normally.
  if (!startRef) return true;
  if (Main::Meta::MetaGameConfig::Instance().EnableQuests() && QuestsWaiting() && !CollectQuests(*startRef))
    return false;
  if (!startRef) return true;
  // Choosing comes last so that coins just collected count. For example, a daily reward of 20 on
  // top of 25 coins brings an upgrade costing 40 within reach.
  const Choice choice = Choose();
  if (choice.kind == Kind::Upgrade) return BuyUpgrade(*startRef, choice.index);
  if (choice.kind == Kind::Skin) return BuySkin(*startRef, choice.index);
  return true;
}

bool MetaVisit::CollectDaily() {
  // Nothing is clicked to open this popup; it is expected to appear by itself while frames run.
  if (!_driver.StepUntil([&] { return _driver.Newest(kDailyPopup) != nullptr; })) {
    _driver.Stall("the daily reward popup");
    return false;
  }
  auto collect = [&] {
    Popup* daily = _driver.Newest(kDailyPopup);
    return daily != nullptr ? FindNamed(daily->gameObject(), "CollectButton") : nullptr;
  };
  if (!_driver.ClickObject(collect)) {
    _driver.Stall("the daily reward's collect button");
    return false;
  }
  // The same button now reads "close".
  return CloseNewest(kDailyPopup, "CollectButton");
}

// Collects finished quests one click at a time. The loop stops when no finished row is left, when
// the popup goes away, or after 16 clicks, so a row that stays finished cannot hold the run
// forever.
bool MetaVisit::CollectQuests(Popup& start) {
  if (!OpenFrom(start, "QuestsButton", kQuestsPopup)) return false;
  Engine::Ref<Main::UI::Popups::QuestsPopup> popup(
      dynamic_cast<Main::UI::Popups::QuestsPopup*>(_driver.Newest(kQuestsPopup)));
  // Each collection removes a row's quest: the rows move up, so look again after every one.
  for (int guard = 0; popup && guard < 16; ++guard) {
    Main::UI::Quests::QuestPresentor* row = FinishedRow(*popup);
    if (row == nullptr) break;
    // Copied before the click, because collecting removes the quest and the report still needs its
    // values afterwards.
    const Main::Meta::Quests::QuestData collected = *row->Data();
    const auto before = Main::Meta::Quests::QuestManager::QuestsData().size();
    Engine::Ref<Main::UI::Quests::QuestPresentor> rowRef(row);
    if (!_driver.ClickObject(
            [&]() -> Engine::GameObject* { return rowRef ? &rowRef->gameObject() : nullptr; })) {
      _driver.Stall("the quests popup's row of " + collected.ScriptableName);
      return false;
    }
    // A shorter quest list is the proof that the click collected something: 3 before and 2 after
    // is reported, 3 and 3 is not, and the next pass looks for a finished row again.
    if (Main::Meta::Quests::QuestManager::QuestsData().size() < before) _driver.QuestCollected(collected);
  }
  return CloseNewest(kQuestsPopup, "CloseButton");
}

// Finds the cheapest upgrade and the cheapest skin that can be bought now, then picks between
// them. The comparison is strict, so a tie keeps the lower index: prices 40, 25, 25 select index
// 1.
MetaVisit::Choice MetaVisit::Choose() const {
  Choice upgrade;
  for (int i = 0; i < static_cast<int>(std::size(Meta::kTowerLadders)); ++i) {
    auto item = Ladder(i);
    if (!item || !item->CanBuy()) continue;
    const int price = CoinsOf(item->NextPurchase().Price());
    if (upgrade.kind == Kind::None || price < upgrade.price) upgrade = {Kind::Upgrade, i, price};
  }
  Choice skin;
  if (Main::Meta::MetaGameConfig::Instance().EnableSkinsShop()) {
    SkinsConfig& config = SkinsConfig::Instance();
    for (int i = 0; i < config.SkinsCount(); ++i) {
      if (SkinsManager::IsSkinOpen(i)) continue;
      const auto& price = config.GetSkin(i)->ShopDefaultPrice;
      if (!price || !price->IsCanBuy()) continue;
      // A skin not priced in currency counts as 0 coins, so it is preferred to any skin with a
      // positive coin price.
      const int coins = CoinsOf(price.get());
      if (skin.kind == Kind::None || coins < skin.price) skin = {Kind::Skin, i, coins};
    }
  }
  if (upgrade.kind == Kind::None) return skin;
  if (skin.kind == Kind::None) return upgrade;
  // With both on offer the kinds alternate: after a skin comes an upgrade, otherwise a skin. This
  // keeps one kind from using up the coins every time.
  return _lastBought == Kind::Skin ? upgrade : skin;
}

bool MetaVisit::OpenFrom(Popup& start, std::string_view button, std::string_view popup) {
  Engine::Ref<Popup> startRef(&start);
  if (!_driver.ClickObject([&]() -> Engine::GameObject* {
        return startRef ? FindNamed(startRef->gameObject(), button) : nullptr;
      })) {
    _driver.Stall("the start popup's " + std::string(button));
    return false;
  }
  // Existing is not enough: the popup's panel must be active too before callers click inside it.
  if (!_driver.StepUntil([&] {
        Popup* opened = _driver.Newest(popup);
        return opened != nullptr && Shown(*opened);
      })) {
    _driver.Stall(std::string(popup));
    return false;
  }
  return true;
}

// Returns true at once when no such popup is open, so callers need not check whether it has
// already closed.
bool MetaVisit::CloseNewest(std::string_view popup, std::string_view button) {
  Engine::Ref<Popup> open(_driver.Newest(popup));
  if (!open) return true;
  if (!_driver.ClickObject(
          [&]() -> Engine::GameObject* { return open ? FindNamed(open->gameObject(), button) : nullptr; })) {
    _driver.Stall("the " + std::string(popup) + "'s " + std::string(button));
    return false;
  }
  // The reference is tied to this one popup and turns false when it is destroyed, so another popup
  // of the same name does not prolong the wait.
  if (!_driver.StepUntil([&] { return !open; })) {
    _driver.Stall(std::string(popup) + " to close");
    return false;
  }
  return true;
}

bool MetaVisit::BuyUpgrade(Popup& start, int ladder) {
  if (!OpenFrom(start, "ShopButton", kShopPopup)) return false;
  auto* shop = dynamic_cast<Main::UI::Popups::ShopPopup*>(_driver.Newest(kShopPopup));
  if (shop == nullptr) return true;
  Engine::Ref<Main::UI::Popups::ShopPopup> shopRef(shop);
  const std::string path = Meta::kTowerLadders[ladder];
  const bool clicked = _driver.ClickObject([&]() -> Engine::GameObject* {
    if (!shopRef) return nullptr;
    // The row is matched by its item's asset path, not by position, so the shop may list its rows
    // in a different order from kTowerLadders.
    for (const auto& row : shopRef->_rows)
      if (row && row->Item.Path() == path && row->_buyButton) return &row->_buyButton->gameObject();
    return nullptr;
  });
  if (!clicked) {
    _driver.Stall("the shop's buy button of " + path);
    return false;
  }
  // Choose reads this on the next visit to alternate between upgrades and skins.
  _lastBought = Kind::Upgrade;
  return CloseNewest(kShopPopup, "CloseButton");
}

// The order matters: the list must be filled, the right page in view and the skin selected before
// the buy button is clicked.
bool MetaVisit::BuySkin(Popup& start, int skin) {
  if (!OpenFrom(start, "SkinsButton", kSkinsPopup)) return false;
  Engine::Ref<Main::UI::Popups::SkinsPopup> popup(
      dynamic_cast<Main::UI::Popups::SkinsPopup*>(_driver.Newest(kSkinsPopup)));
  // Waiting for more than `skin` entries makes the later index into Skins() valid: skin 4 needs at
  // least 5.
  if (!popup || !_driver.StepUntil([&] { return popup && static_cast<int>(popup->Skins().size()) > skin; })) {
    _driver.Stall("the skins popup's skins");
    return false;
  }
  // With 6 skins to a page, skin 7 is on page 1 (pages count from 0). A page size of 0 falls back
  // to page 0 instead of dividing by zero.
  const int page = popup->_skinsCountInPage > 0 ? skin / popup->_skinsCountInPage : 0;
  Engine::PageScroller* scroller = popup->_scrollSnap.Get();
  if (scroller != nullptr && scroller->CurrentPage() != page) {
    const bool turned = _driver.ClickObject([&]() -> Engine::GameObject* {
      if (!popup || !popup->_pagination) return nullptr;
      const auto toggles = popup->_pagination->Toggles();
      return page < static_cast<int>(toggles.size()) ? &toggles[static_cast<std::size_t>(page)]->gameObject()
                                                     : nullptr;
    });
    // The scroll must also have settled, since clicks land at an object's screen position and the
    // skins are still moving while the page snaps.
    if (!turned || !_driver.StepUntil([&] {
          return popup && popup->_scrollSnap && popup->_scrollSnap->CurrentPage() == page &&
                 !popup->_scrollSnap->IsSnapping();
        })) {
      _driver.Stall("the skins popup's page " + std::to_string(page));
      return false;
    }
  }
  const bool tapped = _driver.ClickObject([&]() -> Engine::GameObject* {
    if (!popup) return nullptr;
    const auto& element = popup->Skins()[static_cast<std::size_t>(skin)];
    return element ? &element->gameObject() : nullptr;
  });
  // The buy button is offered as a target only while the wanted skin is the selected one, so the
  // click cannot buy a different skin.
  if (!tapped || !_driver.ClickObject([&]() -> Engine::GameObject* {
        return popup && popup->SelectedSkinIndex() == skin ? FindNamed(popup->gameObject(), "BuyButton")
                                                           : nullptr;
      })) {
    _driver.Stall("the skins popup's buy button");
    return false;
  }
  _lastBought = Kind::Skin;
  return CloseNewest(kSkinsPopup, "CloseButton");
}

}  // namespace Content::LoopAutoplay
