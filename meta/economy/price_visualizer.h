#pragma once
// Price visualisers: components that show one kind of price. A view that shows a price asks each of its
// visualisers CanShowPrice, activates those that answer true and calls their Show, and deactivates the
// rest (ShowPrice below).

#include <vector>

#include "meta/economy/price.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace Main::UI::Economic::PriceVisuals {

using ::Main::Meta::Economic::IPrice;

class PriceVisualizerBase : public Engine::Component {
 public:
  /// Whether this visualiser shows `price` (null: no price).
  virtual bool CanShowPrice(const IPrice* price) const = 0;
  /// Shows `price`, affordable or not.
  virtual void Show(const IPrice* price, bool canBuy) = 0;
};

/// A visualiser of the price kind T.
template <class T>
class PriceVisualizer : public PriceVisualizerBase {
 public:
  /// False for no price or a price of another kind; otherwise the kind's own rule.
  bool CanShowPrice(const IPrice* price) const final {
    const T* typed = dynamic_cast<const T*>(price);
    return typed != nullptr && CanShowPrice(*typed);
  }
  /// Passes the price on as a T (null stays null, as does a price of another kind).
  void Show(const IPrice* price, bool canBuy) final { Show(dynamic_cast<const T*>(price), canBuy); }

 protected:
  /// Whether this visualiser shows `price`; true unless a concrete visualiser says otherwise.
  virtual bool CanShowPrice(const T& price) const {
    (void)price;
    return true;
  }
  virtual void Show(const T* price, bool canBuy) = 0;
};

/// The view rule: each visualiser that can show `price` is activated and shown it; the others are
/// deactivated.
inline void ShowPrice(const std::vector<PriceVisualizerBase*>& visualizers, const IPrice* price,
                      bool canBuy) {
  for (PriceVisualizerBase* visualizer : visualizers) {
    if (visualizer == nullptr) continue;
    const bool shows = visualizer->CanShowPrice(price);
    visualizer->gameObject().SetActive(shows);
    if (shows) visualizer->Show(price, canBuy);
  }
}

}  // namespace Main::UI::Economic::PriceVisuals
