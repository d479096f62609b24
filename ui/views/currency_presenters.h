#pragma once
// Currency presenters: components that follow a currency's count (from their creation to their
// destruction) and feed a counter or a fraction view, on their first frame and on every change.

#include "meta/economy/currency.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::UI::Counters {
class CounterViewBase;
}
namespace Misc::VariableViews {
class FloatView;
}

namespace Main::UI::Economic::CurrencyPresenters {

class CurrencyPresenterBase : public Engine::Component {
 public:
  Engine::AssetRef<::Main::Meta::Economic::Currency> ObservableCurrency;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  /// The currency's count changed by `count` (the difference of one assignment).
  virtual void OnCurrencyCountChanged(int count) = 0;

 private:
  void Changed(int count) { OnCurrencyCountChanged(count); }
  std::shared_ptr<::Main::Meta::Economic::Currency> _subscribed;
};

/// Shows the currency's count on a counter.
class CurrencyCounterPresenter : public CurrencyPresenterBase {
 public:
  Engine::Ref<::Main::UI::Counters::CounterViewBase> _counter;

 protected:
  void OnFirstFrame() override;
  /// _counter.UpdateValue(Count), whatever the difference.
  void OnCurrencyCountChanged(int count) override;
};

/// Shows Count / StartCount on a fraction view (0 for a currency whose StartCount is 0).
class CurrencyProgressPresenter : public CurrencyPresenterBase {
 public:
  Engine::Ref<Misc::VariableViews::FloatView> _progressVisualizer;

  void Show();
  void Hide();
  /// Shows the view and refreshes it (for the game's start).
  void OnGameStarted();

 protected:
  void OnFirstFrame() override;
  void OnCurrencyCountChanged(int count) override;

 private:
  void Refresh();
};

}  // namespace Main::UI::Economic::CurrencyPresenters
