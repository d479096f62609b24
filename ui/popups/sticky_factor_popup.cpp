#include "ui/popups/sticky_factor_popup.h"

#include "device/notifications/push_notifications.h"
#include "meta/shop/shop_handler.h"
#include "meta/shop/shop_item.h"
#include "platform/core/process_state.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "saving/save_system.h"
#include "ui/views/price_presenters.h"

namespace Main::UI::Popups {

using ::Main::Meta::Daily::RealTimeTimer;
using ::Main::Meta::Daily::StickyFactorConfig;
using ::Main::Saving::SaveSystem;

namespace {
struct DailyState {
  std::optional<RealTimeTimer> timer;
  std::optional<bool> canEarn;
  Engine::CallbackList<int> collected;
};

DailyState& State() {
  return Engine::ProcessState<DailyState>();
}

::Main::Meta::Shop::ShopItem* Series() {
  return StickyFactorConfig::Instance().Rewards.Get().get();
}

int EarnCount() {
  return SaveSystem::Load<int>(StickyFactorPopup::PREFS_LAST_EARN_COUNT_KEY, 0);
}
}  // namespace

// Days ---------------------------------------------------------------------------------------------

void DailyRewardView::UpdateView(std::shared_ptr<::Main::Meta::Economic::IReward> reward, int dayIndex,
                                 bool isEarned) {
  if (_dayText) {
    std::string text = _dayTextFormat;
    if (const auto at = text.find("{0}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(dayIndex + 1));
    _dayText->SetText(text);
  }
  if (_earnedToggle) _earnedToggle->SetActive(isEarned);
  if (_rewardView) _rewardView->UpdateView(reward.get());
  _reward = std::move(reward);
  _isEarned = isEarned;
}

// The shared state ---------------------------------------------------------------------------------

bool StickyFactorPopup::CanEarn() {
  DailyState& state = State();
  if (!state.canEarn) state.canEarn = SaveSystem::Load<int>(PREFS_CAN_EARN_KEY, 1) == 1;
  return *state.canEarn;
}

void StickyFactorPopup::SetCanEarn(bool canEarn) {
  State().canEarn = canEarn;
  SaveSystem::Save<int>(PREFS_CAN_EARN_KEY, canEarn ? 1 : 0);
}

RealTimeTimer& StickyFactorPopup::Timer() {
  DailyState& state = State();
  if (!state.timer)
    state.timer.emplace(std::string(PREFS_TIMER_KEY),
                        StickyFactorConfig::Instance().DelayBetweenNextRewardInSeconds);
  return *state.timer;
}

Engine::CallbackList<int>& StickyFactorPopup::Collected() {
  return State().collected;
}

void StickyFactorPopup::RequestToResetBlocker() {
  RealTimeTimer& timer = Timer();
  if (!timer.IsTimeOut()) return;
  SetCanEarn(true);
  timer.ResetTimerToNow();
  ::Main::Meta::Shop::ShopItem* series = Series();
  if (series == nullptr) return;
  const int steps = static_cast<int>(series->UpgradeProducts().size());
  if (EarnCount() < steps) return;
  SaveSystem::Save<int>(PREFS_LAST_EARN_COUNT_KEY, 0);
  // A ladder that does not loop would stay at its top for ever and pay nothing more: the series
  // starts again with the days shown.
  if (series->IsUpgradable && !series->IsLoopedUpgrades() && series->IsLastUpgrade())
    series->SetCurrentUpgradeIndex(0);
}

bool StickyFactorPopup::CanShow() {
  RequestToResetBlocker();
  return CanEarn();
}

// The popup ----------------------------------------------------------------------------------------

void StickyFactorPopup::OnAwake() {
  _config = Configuration::ObjectConfig<>::GetConfig<StickyFactorConfig>();
}

void StickyFactorPopup::OnEnabled() {
  RequestToResetBlocker();
}

void StickyFactorPopup::OnStart() {
  RequestToResetBlocker();
  UpdateViews();
}

void StickyFactorPopup::UpdateViews() {
  const int count = EarnCount();
  if (::Main::Meta::Shop::ShopItem* series = Series()) {
    const auto& days = series->Products;
    // The template has a view per day; days beyond its views are not shown.
    for (std::size_t d = 0; d < days.size() && d < _dailyRewardViews.size(); ++d)
      if (DailyRewardView* view = _dailyRewardViews[d].Get())
        view->UpdateView(days[d].RewardPointer(), static_cast<int>(d), static_cast<int>(d) < count);
  }
  UpdateButton();
}

void StickyFactorPopup::UpdateButton() {
  const bool canEarn = CanEarn();
  if (_collectText) _collectText->SetText(canEarn ? _canCollectText : _collectedText);
  if (_collectTextBg) _collectTextBg->SetColor(canEarn ? _canCollectColor : _collectedColor);
}

void StickyFactorPopup::CollectButton() {
  if (CanEarn())
    EarnReward();
  else
    Close();
}

void StickyFactorPopup::EarnReward() {
  SetCanEarn(false);
  ::Main::Meta::Shop::ShopItem* series = Series();
  const int day = series != nullptr ? series->CurrentUpgradeIndex() + 1 : 1;
  SaveSystem::Save<int>(PREFS_LAST_EARN_COUNT_KEY, day);
  if (series != nullptr) ::Main::Meta::Shop::ShopHandler::TryBuy(*series);
  UpdateViews();
  PushNotifications::SendDefaultNotify("Daily reward", "Your next daily reward is ready to collect!",
                                       Timer().EndTime());
  Collected().Invoke(day);
}

}  // namespace Main::UI::Popups
