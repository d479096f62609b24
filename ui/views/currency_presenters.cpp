/*
 * Keeps a view in step with a currency's count. The base class listens to CountChanged from
 * creation to destruction and passes each change to OnCurrencyCountChanged, which the two
 * presenters implement. Both ignore the reported difference and read the count afresh, so the
 * first frame and later changes draw the same way.
 */
#include "ui/views/currency_presenters.h"

#include "ui/views/counters.h"
#include "ui/views/value_views.h"

namespace Main::UI::Economic::CurrencyPresenters {

using Listener = ::Main::Meta::Economic::Currency::CurrencyDifferentChange;

void CurrencyPresenterBase::OnCreated() {
  // The currency is remembered, so OnDestroyed takes the listener off the same object even if
  // ObservableCurrency has been pointed elsewhere since.
  _subscribed = ObservableCurrency.Get();
  if (_subscribed)
    _subscribed->CountChanged.AddListener(Listener::Bind<&CurrencyPresenterBase::Changed>(this));
}

void CurrencyPresenterBase::OnDestroyed() {
  if (_subscribed)
    _subscribed->CountChanged.RemoveListener(Listener::Bind<&CurrencyPresenterBase::Changed>(this));
  _subscribed.reset();
}

void CurrencyCounterPresenter::OnFirstFrame() {
  OnCurrencyCountChanged(0);
}

void CurrencyCounterPresenter::OnCurrencyCountChanged(int count) {
  (void)count;
  if (_counter && ObservableCurrency) _counter->UpdateValue(ObservableCurrency->Count());
}

void CurrencyProgressPresenter::Show() {
  if (_progressVisualizer) _progressVisualizer->Enable();
}

void CurrencyProgressPresenter::Hide() {
  if (_progressVisualizer) _progressVisualizer->Disable();
}

void CurrencyProgressPresenter::OnGameStarted() {
  Show();
  Refresh();
}

void CurrencyProgressPresenter::OnFirstFrame() {
  Refresh();
}

void CurrencyProgressPresenter::OnCurrencyCountChanged(int count) {
  (void)count;
  Refresh();
}

void CurrencyProgressPresenter::Refresh() {
  if (!_progressVisualizer || !ObservableCurrency) return;
  const auto& currency = *ObservableCurrency;
  // A start count of 0 has no fraction to show: the view stays empty rather than dividing by zero.
  const float value = currency.StartCount == 0
                          ? 0.0f
                          : static_cast<float>(currency.Count()) / static_cast<float>(currency.StartCount);
  // A count of 50 from a start of 200 gives 0.25; a count above the start gives more than 1, as
  // nothing is clamped here.
  _progressVisualizer->SetValue(value);
}

}  // namespace Main::UI::Economic::CurrencyPresenters
