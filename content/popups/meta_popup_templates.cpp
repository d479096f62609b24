// The templates of the daily reward popup, the quests popup and the shop popup, and the price view
// they share with the skins popup.

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "content/meta/tower_upgrade.h"
#include "content/popups/coin_counter.h"
#include "content/popups/meta_popup_parts.h"
#include "content/popups/popup_templates.h"
#include "meta/shop/shop_item.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popups/quests_popup.h"
#include "ui/popups/shop_popup.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/screens/popup_template.h"
#include "ui/views/price_presenters.h"
#include "ui/views/quest_presentor.h"
#include "ui/views/quest_progress_bar.h"
#include "ui/views/quests_section.h"
#include "ui/views/shop_item_views.h"
#include "ui/views/shop_upgrade_view.h"
#include "ui/views/tab_group.h"

namespace Content::Popups {

namespace {

using namespace Content::Templates;
using Engine::Vector2;
using Main::UI::Popups::QuestsPopup;
using Main::UI::Popups::ShopPopup;
using Main::UI::Popups::StickyFactorPopup;

/// A coin: the drawn coin's sprite.
Engine::Image& AddCoin(Engine::GameObject& parent, const char* name, Vector2 center, float size) {
  Engine::Image& coin = AddImage(parent, name, center, {size, size}, Engine::Color::White());
  // The coin lies on tiles and buttons, so it must not take the press meant for them.
  coin.SetRaycastTarget(false);
  coin.SetSprite("Coin");
  return coin;
}

/// A visualiser object of the price view, centred in it; shown or hidden by the view.
template <class V>
V& AddVisualizer(Engine::GameObject& view, const char* name) {
  // Each visualiser gets a child object of its own, stretched over the view, so it can be switched
  // without touching its siblings.
  Engine::RectTransform& rect =
      FillParent(Engine::CreateUIObject(view.world(), name, &Engine::RectTransform::Of(view)).gameObject());
  return rect.gameObject().AddComponent<V>();
}

// The daily reward ---------------------------------------------------------------------------------

/// One day: its number, the reward (a coin and its count), and a green mark once collected.
Main::UI::Popups::DailyRewardView& AddDay(Engine::GameObject& card, int index, Vector2 center) {
  const Vector2 size{210.0f, 250.0f};
  // The index counts from 0 and the name from 1: index 0 becomes "Day 1".
  Engine::Image& tile = AddImage(card, "Day " + std::to_string(index + 1), center, size, Palette::Light);
  tile.SetRaycastTarget(false);
  Engine::GameObject& day = tile.gameObject();
  auto& view = day.AddComponent<Main::UI::Popups::DailyRewardView>();
  // The labels are created empty and handed to the view and its RewardPresentor, which own their
  // content from here on.
  view._dayText =
      &AddText(day, "DayText", "", TypeSize::Small, Palette::Title, {0.0f, 90.0f}, {200.0f, 50.0f});
  auto& reward = day.AddComponent<Main::UI::Economic::RewardPresentor>();
  reward._currencyIcon = &AddCoin(day, "Coin", {0.0f, 10.0f}, 86.0f);
  reward._countText =
      &AddText(day, "Count", "", TypeSize::Body, Palette::Title, {0.0f, -80.0f}, {200.0f, 60.0f});
  view._rewardView = &reward;
  // As large as the tile and slightly see-through at alpha 0.78, so a collected day is tinted
  // rather than hidden.
  Engine::Image& earned =
      AddImage(day, "Earned", {0.0f, 0.0f}, size, Engine::Color{0.30f, 0.76f, 0.36f, 0.78f});
  earned.SetRaycastTarget(false);
  AddText(earned.gameObject(), "Check", "\u2713", TypeSize::Headline, Palette::Light, {0.0f, 0.0f}, size);
  // Starts switched off. The view gets the whole object as its toggle, so the check mark, a child
  // of it, comes and goes with the tint.
  earned.gameObject().SetActive(false);
  view._earnedToggle = &earned.gameObject();
  return view;
}

/// "Next reward in 23:59:59" from the daily timer, or "Collect your reward!"; rewritten once a second.
class DailyTimerLabel final : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> text;

 protected:
  void OnFrame() override {
    // Unscaled time keeps the countdown running while the game is paused. The wait starts at 0, so
    // the first frame writes the text without a second's delay.
    _wait -= world().Clocks().UnscaledDeltaTime();
    if (_wait > 0.0f) return;
    _wait = 1.0f;
    if (!text) return;
    if (StickyFactorPopup::CanEarn()) {
      text->SetText("Collect your reward!");
      return;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(StickyFactorPopup::Timer().RemainingTime());
    // A timer that has already run out may give a negative rest; it is shown as 00:00:00.
    const long long s = std::max<long long>(left.count(), 0);
    // 3725 seconds give 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5. Hours are not
    // wrapped at 24.
    text->SetText(fmt::format("Next reward in {:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60));
  }

 private:
  float _wait = 0.0f;
};

// The popup works through the pointers filled in here: seven day views and the collect button's
// image and text. A piece that is built but not assigned stays out of its reach.
void BuildStickyFactorPopup(Engine::GameObject& root) {
  // BeginMetaPopup sets this pointer, so it may be used only after that call.
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginMetaPopup<StickyFactorPopup>(root, panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {980.0f, 1240.0f}, "Daily reward").gameObject();
  AddCoinCounter(card, {1.0f, 1.0f}, {0.0f, 112.0f}, false);  // above the card's right corner
  AddText(card, "Body", "Come back every day for more coins!", TypeSize::Body, Palette::Body, {0.0f, 390.0f},
          {900.0f, 70.0f});
  // Four tiles above and three below, 230 apart: x runs -345, -115, 115, 345 in the top row and
  // -230, 0, 230 in the bottom one. Tiles are 210 wide, which leaves 20 between them. The views
  // are appended in day order, so entry 0 is day 1; keep that order when the layout changes.
  for (int d = 0; d < 7; ++d) {
    const bool top = d < 4;
    const float x =
        top ? (static_cast<float>(d) - 1.5f) * 230.0f : (static_cast<float>(d - 4) - 1.0f) * 230.0f;
    popup._dailyRewardViews.emplace_back(&AddDay(card, d, {x, top ? 190.0f : -80.0f}));
  }
  Engine::Text& timer =
      AddText(card, "Timer", "", TypeSize::Body, Palette::Title, {0.0f, -270.0f}, {900.0f, 70.0f});
  // The text is assigned after the component is added; OnFrame passes over an empty reference
  // until then.
  card.AddComponent<DailyTimerLabel>().text = &timer;
  Engine::Button& collect = AddButton(card, "CollectButton", "", Palette::Coin, {0.0f, -450.0f},
                                      {620.0f, 160.0f}, Call<&StickyFactorPopup::CollectButton>(popup));
  // The button is made without a caption. Its image and label go to the popup, which can then
  // change both with the state of the reward.
  popup._collectTextBg = collect.GetComponent<Engine::Image>();
  popup._collectText = collect.GetComponentInChildren<Engine::Text>(true);
  popup._collectText->SetColor(Palette::Title);
}

// The quests ------------------------------------------------------------------------------------------

constexpr Vector2 kQuestRowSize{880.0f, 150.0f};

/// One quest: a tap collects it once done. Its header, a bar with "3/5" (or "Collect!" on green once
/// done) and the reward: a coin and its count.
Main::UI::Quests::QuestPresentor& AddQuestRow(Engine::GameObject& card, int index, float y) {
  // Made without a press handler, because the presentor that handles the press sits on this very
  // button and can be added only once it exists.
  Engine::Button& plate = AddButton(card, "Quest " + std::to_string(index + 1), "", Palette::Light, {0.0f, y},
                                    kQuestRowSize, nullptr);
  Engine::GameObject& row = plate.gameObject();
  auto& presentor = row.AddComponent<Main::UI::Quests::QuestPresentor>();
  plate.OnClick().AddListener(Call<&Main::UI::Quests::QuestPresentor::EarnRewardButton>(presentor));
  // Covers the whole row as a light tint and starts switched off. It is handed to the progress
  // bar, not to the presentor.
  Engine::Image& done =
      AddDecoration(row, "Completed", {0.0f, 0.0f}, kQuestRowSize, Engine::Color{0.30f, 0.76f, 0.36f, 0.30f});
  done.gameObject().SetActive(false);
  presentor._headerText =
      &AddText(row, "Header", "", TypeSize::Small, Palette::Title, {-150.0f, 34.0f}, {560.0f, 60.0f});
  AddDecoration(row, "Track", {-150.0f, -32.0f}, {540.0f, 46.0f}, Palette::Off);
  // Has the same centre and size as the track, so the fill amount is directly the share of the
  // track covered: 0.6 covers 324 of the 540 units.
  Engine::Image& fill = AddDecoration(row, "Fill", {-150.0f, -32.0f}, {540.0f, 46.0f}, Palette::Go);
  fill.SetType(Engine::ImageType::Filled);
  fill.SetFillMethod(Engine::ImageFillMethod::Horizontal);
  // Empty until the bar is given progress, so a new row does not flash as complete.
  fill.SetFillAmount(0.0f);
  auto& bar = row.AddComponent<Main::UI::Quests::QuestProgressBar>();
  bar._filling = &fill;
  bar._completed = &done.gameObject();
  // Centred on the track, so the figures stand on the bar itself.
  bar._progressText =
      &AddText(row, "Progress", "", TypeSize::Small, Palette::Title, {-150.0f, -32.0f}, {540.0f, 50.0f});
  presentor._progressBar = &bar;
  auto& reward = row.AddComponent<Main::UI::Economic::RewardPresentor>();
  reward._currencyIcon = &AddCoin(row, "Coin", {250.0f, 0.0f}, 70.0f);
  reward._countText =
      &AddText(row, "Reward", "", TypeSize::Body, Palette::Title, {360.0f, 0.0f}, {160.0f, 70.0f});
  // The presentor, the bar and the reward view all sit on the row object; these assignments are
  // what connects them.
  presentor.pricePresentor = &reward;
  return presentor;
}

/// A section: its title with the time left until it renews, and three rows.
Main::UI::Quests::QuestsSection& AddQuestsSection(Engine::GameObject& card, const char* name,
                                                  const char* title, float top) {
  // The area has the card's full size and centre, so `top` and the rows are measured in the card's
  // own coordinates. Both sections cover the same area, and only their `top` values keep them
  // apart.
  Engine::RectTransform& area = AddRect(card, name, {0.0f, 0.0f}, {980.0f, 1720.0f});
  Engine::GameObject& object = area.gameObject();
  auto& section = object.AddComponent<Main::UI::Quests::QuestsSection>();
  auto& header = object.AddComponent<Main::UI::Quests::QuestsSectionHeader>();
  // Only the title is joined in here. "{0}" and "{1}" stay in the string as places for the header
  // to fill with hours and minutes, so the title itself should hold no braces.
  header._sectionHeaderTextFormat = std::string(title) + " - new in {0} h {1} min";
  header._time =
      &AddText(object, "Header", title, TypeSize::Body, Palette::Title, {0.0f, top}, {900.0f, 70.0f});
  section._header = &header;
  // The first row is centred 130 below the title and each next one 165 lower; at a height of 150
  // that leaves 15 between rows. With `top` at 640 the centres are 510, 345 and 180.
  for (int i = 0; i < 3; ++i)
    section._questPresentors.emplace_back(
        &AddQuestRow(object, i, top - 130.0f - static_cast<float>(i) * 165.0f));
  return section;
}

void BuildQuestsPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginMetaPopup<QuestsPopup>(root, panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {980.0f, 1720.0f}, "Quests").gameObject();
  AddCoinCounter(card, {1.0f, 1.0f}, {0.0f, 112.0f}, false);  // above the card's right corner
  popup._dailySecton = &AddQuestsSection(card, "Daily", "Daily", 640.0f);
  // The last daily row ends at 105, above this title at 0. The last weekly row is centred at -460
  // and ends at -535, clear of the close button, whose upper edge is at -645. A fourth row in
  // either section would not fit without moving these.
  popup._weeklySecton = &AddQuestsSection(card, "Weekly", "Weekly", 0.0f);
  AddButton(card, "CloseButton", "Close", Palette::Calm, {0.0f, -700.0f}, {420.0f, 110.0f},
            Call<&Main::UI::Popups::Popup::Close>(popup));
}

// The shop --------------------------------------------------------------------------------------------

/// One upgrade ladder: its title, what its level gives, its level, and the buy button with the next
/// level's price (MAX at the top).
void AddUpgradeRow(ShopPopup& popup, Engine::GameObject& card, const char* item, const char* title, float y) {
  Engine::Image& plate =
      AddImage(card, std::string("Row ") + title, {0.0f, y}, {880.0f, 250.0f}, Palette::Light);
  plate.SetRaycastTarget(false);
  Engine::GameObject& row = plate.gameObject();
  auto& view = row.AddComponent<Main::UI::Shop::ShopUpgradeView>();
  // `item` is the ladder's asset name, taken from kTowerLadders, so the shop sells the same
  // ladders that CurrentTowerBonus sums.
  view.Item = Engine::AssetRef<Main::Meta::Shop::ShopItem>(item);
  AddText(row, "Title", title, TypeSize::Body, Palette::Title, {-190.0f, 70.0f}, {460.0f, 70.0f});
  view._effectText =
      &AddText(row, "Effect", "", TypeSize::Small, Palette::Body, {-190.0f, 5.0f}, {460.0f, 60.0f});
  view._levelText =
      &AddText(row, "Level", "", TypeSize::Small, Palette::Calm, {-190.0f, -60.0f}, {460.0f, 60.0f});
  // The view handles the general Upgrade type, so the wording for towers is supplied from here. No
  // upgrade, or one of another type, gives an empty text, while a tower level without any bonus
  // still reads "no bonus".
  view.Describe = [](const Main::Meta::Shop::Upgrade* upgrade) {
    const auto* tower = dynamic_cast<const Meta::TowerUpgrade*>(upgrade);
    return tower != nullptr ? tower->Describe() : std::string();
  };
  // The press handler keeps a checked reference instead of a plain pointer, so a press does
  // nothing once the view is gone.
  Engine::Ref<Main::UI::Shop::ShopUpgradeView> self(&view);
  Engine::Button& buy =
      AddButton(row, "BuyButton", "", Palette::Go, {250.0f, 0.0f}, {300.0f, 150.0f}, [self] {
        if (self) self->Buy();
      });
  view._buyButton = &buy;
  view._price = &AddPriceView(buy.gameObject(), {0.0f, 0.0f});
  // Takes the same place on the button as the price. It starts switched off, and the view holds
  // both so that it can show one in place of the other.
  Engine::Text& max = AddText(buy.gameObject(), "Max", "MAX", TypeSize::Button, Palette::Light, {0.0f, 0.0f},
                              {300.0f, 150.0f});
  max.gameObject().SetActive(false);
  view._maxMark = &max.gameObject();
  // Makes the row known to the popup; being a child of the card alone does not put it in this
  // list.
  popup._rows.emplace_back(&view);
}

/// A shop price in the style of its kind: a coin and the count for coins, "FREE" for none.
Main::UI::Shop::PriceUI& AddShopPrice(Engine::GameObject& parent, Vector2 center) {
  // Close to AddPriceView, but PriceUI and its visualisers are separate types from the shop's own
  // namespace, so a change to one view has to be made in the other by hand.
  Engine::RectTransform& rect = AddRect(parent, "Price", center, {300.0f, 100.0f});
  Engine::GameObject& view = rect.gameObject();
  // The price covers part of the tile. Without this, a tap on it would not have to reach the
  // tile's button.
  view.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  auto& price = view.AddComponent<Main::UI::Shop::PriceUI>();
  auto& coins = AddVisualizer<Main::UI::Shop::PriceVisuals::CurrencyPriceVisualizer>(view, "CurrencyPrice");
  coins.gameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  coins._icon = &AddCoin(coins.gameObject(), "Coin", {-60.0f, 0.0f}, 64.0f);
  coins._text = &AddText(coins.gameObject(), "Count", "", TypeSize::Button, Palette::Title, {45.0f, 0.0f},
                         {170.0f, 90.0f});
  // Both colours are set here, whereas AddPriceView sets just the one for a price out of reach and
  // leaves the other at its default.
  coins._canBuyColor = Palette::Title;
  coins._cannotBuyColor = Engine::Color{0.86f, 0.22f, 0.20f, 1.0f};
  auto& free = AddVisualizer<Main::UI::Shop::PriceVisuals::FreePriceVisualizer>(view, "FreePrice");
  free.gameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  AddText(free.gameObject(), "Free", "FREE", TypeSize::Button, Palette::Go, {0.0f, 0.0f}, {300.0f, 90.0f});
  // Only these two kinds of price can be shown here; a price of won levels has no visualiser in
  // this list, unlike in AddPriceView.
  price._prices = {&coins, &free};
  return price;
}

/// A tile of the quick-buy tab: the ladder's name and what its current level cost; a tap marks the tile
/// and buys the next level.
Main::UI::Shop::ShopItemUI& AddItemTile(Engine::GameObject& panel, Main::UI::Shop::SelectionContext& group,
                                        const char* item, const char* title, float x) {
  Engine::Button& tile = AddButton(panel, std::string("Item ") + title, "", Palette::Light, {x, -10.0f},
                                   {400.0f, 420.0f}, nullptr);
  Engine::GameObject& object = tile.gameObject();
  auto& view = object.AddComponent<Main::UI::Shop::ShopItemUI>();
  view.Item = Engine::AssetRef<Main::Meta::Shop::ShopItem>(item);
  // The link runs both ways: the tile points to its group here, and the group lists the tile
  // through Context below.
  view.SelectContext = &group;
  Engine::Image& marker = AddDecoration(object, "Selection", {0.0f, 0.0f}, {400.0f, 420.0f},
                                        Engine::Color{1.0f, 0.82f, 0.20f, 0.35f});
  // The marker spans the whole tile, so it must let presses through to the button under it.
  marker.gameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  view.Selection = &marker.gameObject().AddComponent<Main::UI::Main::UIPiece>();
  AddText(object, "Title", title, TypeSize::Body, Palette::Title, {0.0f, 130.0f}, {380.0f, 70.0f});
  AddText(object, "Hint", "tap: next level", TypeSize::Small, Palette::Body, {0.0f, 60.0f}, {380.0f, 60.0f});
  AddText(object, "PaidLabel", "your level cost", TypeSize::Small, Palette::Body, {0.0f, -20.0f},
          {380.0f, 60.0f});
  view.PriceVisualizer = &AddShopPrice(object, {0.0f, -110.0f});
  // Added last, once the view that handles the tap exists and has its item, group, marker and
  // price.
  tile.OnClick().AddListener(Call<&Main::UI::Shop::ShopItemUI::Select>(view));
  group.Context.emplace_back(&view);
  return view;
}

/// A tab of the shop: its button in the bar and its panel under it, shown while it is selected.
Engine::GameObject& AddShopTab(Engine::GameObject& card, Main::UI::TabSystem::TabGroup& group,
                               const char* title, float x) {
  Engine::Button& button = AddButton(card, std::string("Tab ") + title, title, Palette::Light, {x, 470.0f},
                                     {300.0f, 110.0f}, nullptr);
  button.GetComponentInChildren<Engine::Text>(true)->SetColor(Palette::Title);
  auto& tab = button.gameObject().AddComponent<Main::UI::TabSystem::TabButton>();
  tab._background = button.GetComponent<Engine::Image>();
  // Each panel takes the same place on the card, so two shown together would overlap; the group
  // has to keep all but one hidden.
  Engine::RectTransform& area =
      AddRect(card, std::string("Panel ") + title, {0.0f, -40.0f}, {900.0f, 1000.0f});
  Engine::GameObject& panel = area.gameObject();
  auto& element = panel.AddComponent<Main::UI::TabSystem::TabGroupElement>();
  // Wraps the panel object for the tab element, so that selecting a tab acts on everything built
  // under the panel.
  element._root = std::make_shared<Toolkit::Providers::Root::TransformRoot>(&panel);
  // The button and the panel are appended in the same call, so a tab has the same index in both
  // lists. Adding to one list alone would shift the pairs.
  group._tabButtons.emplace_back(&tab);
  group._elements.emplace_back(&element);
  return panel;
}

// The card carries two tabs over the same two ladders: rows with full details, and tiles that buy
// with one tap. The tab group has to exist before the tabs, as AddShopTab enters each of them into
// it.
void BuildShopPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginMetaPopup<ShopPopup>(root, panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {980.0f, 1360.0f}, "Shop").gameObject();
  AddCoinCounter(card, {1.0f, 1.0f}, {0.0f, 112.0f}, false);  // above the card's right corner
  // Only carries the TabGroup; the tab buttons and panels are children of the card, not of this
  // rectangle.
  Engine::RectTransform& bar = AddRect(card, "Tabs", {0.0f, 0.0f}, {980.0f, 1360.0f});
  auto& tabs = bar.gameObject().AddComponent<Main::UI::TabSystem::TabGroup>();
  tabs._tabIdleColor = Palette::Off;
  tabs._tabActiveColor = Palette::Coin;
  popup._tabs = &tabs;

  // Made first, so it is entry 0 in the group; the order of the AddShopTab calls is the order of
  // the tabs.
  Engine::GameObject& upgrades = AddShopTab(card, tabs, "Upgrades", -160.0f);
  AddText(upgrades, "Body", "Upgrades for every tower and your base", TypeSize::Small, Palette::Body,
          {0.0f, 380.0f}, {900.0f, 60.0f});
  // The row centres are 270 apart and the rows 250 high, which leaves 20 between them. Both rows
  // are children of the tab's panel, so they are hidden with it.
  AddUpgradeRow(popup, upgrades, Meta::kTowerLadders[0], "Tower damage", 200.0f);
  AddUpgradeRow(popup, upgrades, Meta::kTowerLadders[1], "Tower range", -70.0f);

  Engine::GameObject& quick = AddShopTab(card, tabs, "Quick buy", 160.0f);
  AddText(quick, "Body", "One tap, one level", TypeSize::Small, Palette::Body, {0.0f, 380.0f},
          {900.0f, 60.0f});
  // One context for both tiles makes them a single selection.
  auto& group = quick.AddComponent<Main::UI::Shop::SelectionContext>();
  group._keepOneMarked = true;
  // The tiles name the same assets as the rows of the first tab, so a level bought in one tab is a
  // level of the same ladder in the other. At 400 wide and 220 either side of the centre, they
  // stand 40 apart.
  AddItemTile(quick, group, Meta::kTowerLadders[0], "Damage", -220.0f);
  AddItemTile(quick, group, Meta::kTowerLadders[1], "Range", 220.0f);
  quick.SetActive(false);  // the group shows its first tab

  // The arrows stand outside the tab buttons: this one ends at -365, and the first tab begins at
  // -310. A third tab would need a new layout of the bar.
  AddButton(card, "PreviousTab", "<", Palette::Calm, {-420.0f, 470.0f}, {110.0f, 110.0f},
            Call<&Main::UI::TabSystem::TabGroup::ShowPreviousTab>(tabs));
  AddButton(card, "NextTab", ">", Palette::Calm, {420.0f, 470.0f}, {110.0f, 110.0f},
            Call<&Main::UI::TabSystem::TabGroup::ShowNextTab>(tabs));
  AddButton(card, "CloseButton", "Close", Palette::Calm, {0.0f, -560.0f}, {420.0f, 110.0f},
            Call<&Main::UI::Popups::Popup::Close>(popup));
}

}  // namespace

// Stacks three visualisers in the same place, one for each kind of price, and lists them with the
// presentor. The caller keeps the returned presentor to give it a price.
Main::UI::Economic::PricePresentor& AddPriceView(Engine::GameObject& parent, Vector2 center) {
  Engine::RectTransform& rect = AddRect(parent, "Price", center, {300.0f, 110.0f});
  Engine::GameObject& view = rect.gameObject();
  // Lets a press on the price through to the button it is placed on, such as the buy button of an
  // upgrade row.
  view.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  auto& presenter = view.AddComponent<Main::UI::Economic::PricePresentor>();

  auto& coins =
      AddVisualizer<Main::UI::Economic::PriceVisuals::CurrencyPriceVisualizer>(view, "CurrencyPrice");
  coins._icon = &AddCoin(coins.gameObject(), "Coin", {-70.0f, 0.0f}, 70.0f);
  coins._text = &AddText(coins.gameObject(), "Count", "", TypeSize::Button, Palette::Light, {40.0f, 0.0f},
                         {180.0f, 90.0f});
  coins._cannotBuyColor = Engine::Color{1.0f, 0.80f, 0.78f, 1.0f};

  auto& wins =
      AddVisualizer<Main::UI::Economic::PriceVisuals::ProgressionPriceVisualizer>(view, "ProgressionPrice");
  wins._text =
      &AddText(wins.gameObject(), "Wins", "", TypeSize::Small, Palette::Light, {0.0f, 0.0f}, {300.0f, 90.0f});
  wins._cannotBuyColor = Engine::Color{1.0f, 0.86f, 0.84f, 1.0f};

  // The word never changes, so the visualiser is given no text to write.
  auto& free = AddVisualizer<Main::UI::Economic::PriceVisuals::FreePriceVisualizer>(view, "FreePrice");
  AddText(free.gameObject(), "Free", "FREE", TypeSize::Button, Palette::Light, {0.0f, 0.0f}, {300.0f, 90.0f});

  // A visualiser missing from this list would never be reached by the presentor, so a new kind of
  // price has to be added here as well.
  presenter._prices = {&coins, &wins, &free};
  return presenter;
}

// Makes the popups available by name and must run before one of them is opened. The popups built
// in this file show no gains, yet the gain text is registered here for counters that do.
void RegisterMetaPopupTemplates() {
  RegisterCoinGainText();
  RegisterSkinsPopupTemplates();
  Main::UI::Popups::PopupTemplates::Register<StickyFactorPopup>("StickyFactorPopup", BuildStickyFactorPopup);
  Main::UI::Popups::PopupTemplates::Register<ShopPopup>("ShopPopup", BuildShopPopup);
  Main::UI::Popups::PopupTemplates::Register<QuestsPopup>("QuestsPopup", BuildQuestsPopup);
}

}  // namespace Content::Popups
