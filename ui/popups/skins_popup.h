#pragma once
// SkinsPopup: the skins, page by page (four a page by default), with page toggles. A tap on a skin
// shows it as the selected element with its price or its state; the buy button buys a closed skin
// at its ShopDefaultPrice (with the shop's feedback) and selects it, or selects an open one.
//
// When first shown it builds its pages from the page template under _pageParent, fills them with
// elements from the element template, hands the pages to the page scroller on the page of the
// selected skin, builds one toggle per page, and marks the selected skin. A change of visual
// shows every skin's form under the new visual.

#include <memory>
#include <string>
#include <vector>

#include "meta/skins/skin_data.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/shared/callback_list.h"
#include "ui/screens/popup.h"

namespace Engine {
class PageScroller;
class PageToggles;
class RectTransform;
}  // namespace Engine
namespace Main::UI::Economic {
class PricePresentor;
}

namespace Main::UI::Popups {

class SkinElement;
class SkinSelectionButtonPresentor;

class SkinsPopup : public Popup {
 public:
  /// The big element that shows the skin last tapped; may be empty.
  Engine::Ref<SkinElement> _selected;
  Engine::Template _pageTemplate;
  Engine::Template _skinElementTemplate;
  Engine::Ref<SkinSelectionButtonPresentor> _buttonView;
  Engine::Ref<Engine::PageToggles> _pagination;
  Engine::Template _pageToggleTemplate;
  Engine::Ref<Engine::RectTransform> _pageParent;
  Engine::Ref<Engine::PageScroller> _scrollSnap;
  /// Shows the tapped skin's price while it is closed; may be empty.
  Engine::Ref<::Main::UI::Economic::PricePresentor> _pricePresentor;
  int _skinsCountInPage = 4;
  /// How far apart the elements of a page stand, centred as a full page (from the page's centre).
  Engine::Vector2 _elementSpacing{220.0f, 0.0f};

  /// Raised with the skin index after every tap or purchase that changed what is shown.
  Engine::CallbackList<int> SelectionShown;

  /// (skins + per page − 1) ÷ per page; 0 without a page size.
  int PagesCount() const;
  /// The page of the selected skin.
  int CurrentPage() const;
  int SelectedSkinIndex() const { return _selectedSkinIndex; }
  const std::vector<Engine::Ref<Engine::RectTransform>>& Pages() const { return _pages; }
  const std::vector<Engine::Ref<SkinElement>>& Skins() const { return _skins; }

  void GeneratePages();
  void UpdateScrollSnap();
  void UpdateToggleGroup();
  /// Shows skin `index` as the selected element, with its price or state on the button.
  void ClickToSkinIndex(int index);
  /// Buys the shown skin when it is closed and affordable, then selects it; selects an open one.
  void BuyButton();
  /// Every element's marks and the button for the current state.
  void RefreshViews();

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void ShowForms(const std::shared_ptr<::Main::Meta::Skins::VisualData>& visual);
  int SkinCount() const { return static_cast<int>(_skinDatas.size()); }

  std::vector<Engine::Ref<Engine::RectTransform>> _pages;
  std::vector<Engine::Ref<SkinElement>> _skins;
  int _selectedSkinIndex = 0;
  std::vector<std::shared_ptr<::Main::Meta::Skins::SkinData>> _skinDatas;
};

}  // namespace Main::UI::Popups
