/*
 * Builds a plate whose number follows the coin currency and, if asked, shows each gain as a
 * floating text. Two paths start at the same currency: the presenter drives the rolling count,
 * while CoinGainFeed hands positive changes to a FallingCounter that uses the gain template.
 * AddCoinCounter only looks that template up by name; RegisterCoinGainText is what registers it.
 */
#include "content/popups/coin_counter.h"

#include <memory>
#include <string>

#include "content/scenes/game_scenes.h"
#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "meta/economy/currency.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/views/counters.h"
#include "ui/views/currency_presenters.h"

namespace Content::Popups {

namespace {

using Engine::Vector2;
using Main::Meta::Economic::Currency;

constexpr const char* kGainText = "CoinGainText";
// Shared by the tweens, the "text_fade" state and the FallingCounter, so that all of them end
// together. Change it here rather than in one of them.
constexpr float kGainSeconds = 0.9f;

/// Feeds every increase of a currency to a falling counter, from creation to destruction.
class CoinGainFeed final : public Engine::Component {
 public:
  CoinGainFeed(Engine::AssetRef<Currency> currency, Main::UI::Counters::FallingCounter* counter)
      : _currency(std::move(currency)), _counter(counter) {}

 protected:
  void OnCreated() override {
    // The resolved currency is kept, so that OnDestroyed removes the listener from the very object
    // it was added to.
    _subscribed = _currency.Get();
    if (_subscribed) _subscribed->CountChanged.AddListener(Listener::Bind<&CoinGainFeed::Changed>(this));
  }
  void OnDestroyed() override {
    if (_subscribed) _subscribed->CountChanged.RemoveListener(Listener::Bind<&CoinGainFeed::Changed>(this));
  }

 private:
  using Listener = Currency::CurrencyDifferentChange;
  void Changed(int different) {
    // The listener stays in place while the feed is disabled, so activity is checked here. A gain
    // that arrives meanwhile is dropped, not saved for later; spending and zero changes are
    // dropped as well.
    if (different > 0 && _counter && IsActiveAndEnabled()) _counter->UpdateValue(different);
  }

  Engine::AssetRef<Currency> _currency;
  // Holding a share keeps the currency alive until the listener has been removed.
  std::shared_ptr<Currency> _subscribed;
  Engine::Ref<Main::UI::Counters::FallingCounter> _counter;
};

/// Rises and fades its label on its first frame: the look of the falling text's "text_fade".
class RiseAndFade final : public Engine::Component {
 protected:
  void OnFirstFrame() override {
    // The position is read on the first frame rather than at creation, so the rise starts from
    // wherever the label has been placed by then.
    auto& rect = Engine::RectTransform::Of(gameObject());
    // Real time keeps the label moving while the game clock is paused. Halfway, at 0.45 s, the
    // ease-out has covered three quarters of the way, 67.5 of the 90 units.
    Engine::DoAnchorPos(rect, rect.AnchoredPosition() + Vector2{0.0f, 90.0f}, kGainSeconds)
        .SetEase(Engine::Ease::OutQuad)
        .SetUpdate(Engine::TweenUpdate::RealTime);
    // The fade eases in instead, so the label stays readable at first: halfway through, only a
    // quarter of the fade is done.
    if (auto* text = GetComponent<Engine::Text>())
      Engine::DoFade(*text, 0.0f, kGainSeconds)
          .SetEase(Engine::Ease::InQuad)
          .SetUpdate(Engine::TweenUpdate::RealTime);
  }
};

// The states carry just a name, a length and looping; the visible movement comes from RiseAndFade.
std::shared_ptr<const Engine::AnimatorController> GainController() {
  auto controller = std::make_shared<Engine::AnimatorController>("CoinGain");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true})
      .AddState({.name = "text_fade", .length = kGainSeconds});
  return controller;
}

void BuildGainText(Engine::GameObject& root) {
  auto& rect = Engine::RectTransform::Of(root);
  rect.SetSizeDelta({220.0f, 70.0f});
  auto& text = root.AddComponent<Engine::Text>();
  text.SetFontSize(48);
  text.SetColor(Palette::Coin);
  text.SetAlignment(Engine::TextAnchor::MiddleCenter);
  // Keeps the floating label from taking presses meant for what lies under it.
  text.SetRaycastTarget(false);
  auto& falling = root.AddComponent<Main::UI::Counters::FallingText>();
  falling._text = &text;
  falling._animator = &root.AddComponent<Engine::Animator>(GainController());
  root.AddComponent<RiseAndFade>();
}

}  // namespace

void RegisterCoinGainText() {
  Engine::Templates::Register(kGainText, BuildGainText);
}

Engine::GameObject& AddCoinCounter(Engine::GameObject& parent, Vector2 anchor, Vector2 position,
                                   bool showGains) {
  const Vector2 size{250.0f, 96.0f};
  Engine::Image& plate =
      Templates::AddDecoration(parent, "CoinCounter", position, size, Palette::Dim, anchor);
  Engine::GameObject& counterObject = plate.gameObject();
  plate.SetSprite(Templates::kButtonSprite);
  plate.SetType(Engine::ImageType::Sliced);
  Engine::Image& coin = Templates::AddDecoration(counterObject, "Coin", {16.0f, 0.0f}, {72.0f, 72.0f},
                                                 Engine::Color::White(), Templates::kMiddleLeft);
  coin.SetSprite("Coin");
  Engine::Text& count = Templates::AddText(counterObject, "Count", "0", 54, Palette::Light, {-18.0f, 0.0f},
                                           {150.0f, 80.0f}, Templates::kMiddleRight);
  count.SetAlignment(Engine::TextAnchor::MiddleRight);

  auto& digital = counterObject.AddComponent<Main::UI::Counters::DigitalCounter>();
  digital._target = &count;
  digital._format = "0";
  digital._step = 3;
  auto& presenter =
      counterObject.AddComponent<Main::UI::Economic::CurrencyPresenters::CurrencyCounterPresenter>();
  // Names the asset once; the gain feed below takes the same reference, so the count and the "+N"
  // follow one currency.
  presenter.ObservableCurrency = Engine::AssetRef<Currency>(std::string(Scenes::kCoinsCurrency));
  presenter._counter = &digital;
  // Without gains neither component is added and the template is not looked up, so such a counter
  // does not depend on its registration.
  if (showGains) {
    auto& falling = counterObject.AddComponent<Main::UI::Counters::FallingCounter>();
    falling.Prefix = "+";
    falling._duration = kGainSeconds;
    falling._spawn.templateObject = Engine::Templates::Get(kGainText);
    falling._spawn.spawnPoint = &count.gameObject();
    falling._spawn.ranges = {{-30.0f, 10.0f}, {-70.0f, -50.0f}, {0.0f, 0.0f}};
    falling._optional.color = Palette::Coin;
    // Added last, because the feed needs the finished FallingCounter to send gains to.
    counterObject.AddComponent<CoinGainFeed>(presenter.ObservableCurrency, &falling);
  }
  return counterObject;
}

}  // namespace Content::Popups
