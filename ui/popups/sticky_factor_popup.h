#pragma once
// StickyFactorPopup: the daily reward. One view per day of the reward series (StickyFactorConfig's
// Rewards item: its Products are the days), the days already collected marked, and a button that
// collects the reward of the period and then turns into a close button.
//
// A real-time timer ("Meta.Daily.Timer", StickyFactorConfig's delay) decides when the next reward may
// be collected. Stored beside it: "Meta.Daily.CanTake" (int, 1 = the period's reward can be taken,
// default 1) and "Meta.Daily.LEarnCount" (int, days shown as collected, default 0). When the period
// has passed (tested when the popup is enabled and first shown, by CanShow and by the start popup),
// the reward can be taken again and a new period starts at that moment; a missed day does not add
// up. Collecting buys the Rewards item (with the shop's feedback) and schedules a reminder for the
// end of the new period on the default notification channel.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/daily/real_time_timer.h"
#include "meta/daily/sticky_factor_config.h"
#include "meta/economy/reward.h"
#include "platform/rendering/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "ui/screens/popup.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Main::UI::Economic {
class RewardPresentor;
}

namespace Main::UI::Popups {

/// One day of the series.
class DailyRewardView : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _dayText;
  std::string _dayTextFormat = "day {0}";
  /// Not written by code.
  Engine::Ref<Engine::Text> _header;
  /// Shown for a collected day.
  Engine::Ref<Engine::GameObject> _earnedToggle;
  /// Shows the day's reward; may be empty.
  Engine::Ref<::Main::UI::Economic::RewardPresentor> _rewardView;

  /// The day text becomes the format with dayIndex + 1; the collected mark shows exactly when
  /// `isEarned`; the reward and the flag are kept.
  void UpdateView(std::shared_ptr<::Main::Meta::Economic::IReward> reward, int dayIndex, bool isEarned);
  bool IsEarned() const { return _isEarned; }
  const std::shared_ptr<::Main::Meta::Economic::IReward>& Reward() const { return _reward; }

 private:
  bool _isEarned = false;
  std::shared_ptr<::Main::Meta::Economic::IReward> _reward;
};

class StickyFactorPopup : public Popup {
 public:
  static constexpr std::string_view PREFS_TIMER_KEY = "Meta.Daily.Timer";
  static constexpr std::string_view PREFS_CAN_EARN_KEY = "Meta.Daily.CanTake";
  static constexpr std::string_view PREFS_LAST_EARN_COUNT_KEY = "Meta.Daily.LEarnCount";

  /// Whether the period's reward can be taken (cached from the store on first use).
  static bool CanEarn();
  /// Sets the cache and stores 1 or 0.
  static void SetCanEarn(bool canEarn);
  /// When the period has passed: the reward can be taken again, a new period starts now, and a
  /// collected-day count that has reached the length of the ladder returns to 0 (a ladder that does
  /// not loop and stands at its top starts again from level 0 with it). Otherwise nothing.
  static void RequestToResetBlocker();
  /// RequestToResetBlocker, then CanEarn: whether the popup has something to give.
  static bool CanShow();
  /// The run's timer (created on first use).
  static ::Main::Meta::Daily::RealTimeTimer& Timer();
  /// Raised after every collection with the number of days then shown as collected.
  static Engine::CallbackList<int>& Collected();

  std::vector<Engine::Ref<DailyRewardView>> _dailyRewardViews;
  Engine::Ref<Engine::Text> _collectText;
  Engine::Ref<Engine::Image> _collectTextBg;
  Engine::Color _canCollectColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  Engine::Color _collectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::string _canCollectText = "collect!";
  std::string _collectedText = "close";

  /// Collects when the reward can be taken; closes the popup otherwise. Bound to the button.
  void CollectButton();
  /// Shows every day (collected or not), then the button.
  void UpdateViews();
  /// The button's text and colour for CanEarn.
  void UpdateButton();

 protected:
  void OnAwake() override;
  void OnEnabled() override;
  void OnStart() override;

 private:
  void EarnReward();

  std::shared_ptr<::Main::Meta::Daily::StickyFactorConfig> _config;
};

}  // namespace Main::UI::Popups
