#pragma once
// Shop item views: one view per shop item shows the price of the item's current product in the style
// of its price kind, buys the item when tapped, and belongs to a selection group in which one item is
// marked as chosen. A price view is a list of visualisers, each able to show one kind of price: those
// that can show the given price are shown (UIPiece.SetActive), the others hidden.

#include <string>
#include <vector>

#include "meta/economy/price.h"
#include "meta/economy/product.h"
#include "meta/shop/shop_item.h"
#include "platform/rendering/color.h"
#include "platform/scene/ref.h"
#include "ui/screens/ui_piece.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Main::UI::Shop::PriceVisuals {

class PriceVisualizerBase : public ::Main::UI::Main::UIPiece {
 public:
  /// Whether this visualiser shows `price` (null: no price).
  virtual bool CanShowPrice(const ::Main::Meta::Economic::IPrice* price) const = 0;
  virtual void Show(const ::Main::Meta::Economic::IPrice* price, bool canBuy) = 0;
};

/// A currency price: its count in plain decimal, in the can-buy or cannot-buy colour, and the
/// currency's shop icon.
class CurrencyPriceVisualizer : public PriceVisualizerBase {
 public:
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<Engine::Image> _icon;
  Engine::Color _canBuyColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color _cannotBuyColor{1.0f, 0.0f, 0.0f, 1.0f};

  bool CanShowPrice(const ::Main::Meta::Economic::IPrice* price) const override;
  void Show(const ::Main::Meta::Economic::IPrice* price, bool canBuy) override;
};

/// No price or a Free one: being shown is all it does.
class FreePriceVisualizer : public PriceVisualizerBase {
 public:
  bool CanShowPrice(const ::Main::Meta::Economic::IPrice* price) const override;
  void Show(const ::Main::Meta::Economic::IPrice*, bool) override {}
};

}  // namespace Main::UI::Shop::PriceVisuals

namespace Main::UI::Shop {

class PriceUI : public ::Main::UI::Main::UIPiece {
 public:
  std::vector<Engine::Ref<PriceVisuals::PriceVisualizerBase>> _prices;

  /// Every visualiser in order: shown and given the price when it can show it, hidden otherwise.
  void SetPrice(const ::Main::Meta::Economic::IPrice* price, bool canBuy);
};

class SelectionContext;

class ShopItemUI : public Engine::Component {
 public:
  Engine::AssetRef<::Main::Meta::Shop::ShopItem> Item;
  Engine::Ref<SelectionContext> SelectContext;
  Engine::Ref<PriceUI> PriceVisualizer;
  /// The "chosen" marker.
  Engine::Ref<::Main::UI::Main::UIPiece> Selection;

  /// Bound to the view's button: a locked item is marked in its group and nothing is bought; an
  /// unlocked one is bought, and a purchase refreshes the view. In a group that keeps one view marked
  /// every tap marks the view first.
  void Select();
  /// The price of the current product, hidden for a locked item.
  void Refresh();

 protected:
  void OnEnabled() override { Refresh(); }
};

/// The views of which one is marked as chosen.
class SelectionContext : public Engine::Component {
 public:
  std::vector<Engine::Ref<ShopItemUI>> Context;
  /// One view is always marked: the first one when no item reports itself selected on the first
  /// frame, and every tapped one (for items without a selection behaviour, such as upgrade ladders).
  bool _keepOneMarked = false;

  /// Deselects the marked item and hides its marker, then selects `view`'s item and shows its marker.
  void Select(ShopItemUI* view);
  ShopItemUI* Marked() const { return _previewSelected.Get(); }

 protected:
  /// Marks the views whose item reports itself selected (the last such wins); hides the others' markers.
  /// With _keepOneMarked and no such view, marks the first.
  void OnFirstFrame() override;

 private:
  Engine::Ref<ShopItemUI> _previewSelected;
};

/// Keeps the current product of an unlockable item from its first frame.
class UnlockableShopItemUI : public Engine::Component {
 public:
  Engine::AssetRef<::Main::Meta::Shop::ShopItem> AttachedItem;
  ::Main::Meta::Economic::IProduct* Product() const { return _product; }

 protected:
  void OnFirstFrame() override {
    if (AttachedItem) _product = &AttachedItem->GetProduct();
  }

 private:
  ::Main::Meta::Economic::IProduct* _product = nullptr;
};

}  // namespace Main::UI::Shop
