#include "ui/popups/skins_popup.h"

#include "audio/core/sound_player.h"
#include "meta/economy/product.h"
#include "meta/shop/shop_handler.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/unlock_skin.h"
#include "meta/skins/visual_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/page_scroller.h"
#include "platform/ui/page_toggles.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/skin_element.h"
#include "ui/views/price_presenters.h"
#include "ui/views/selection_item.h"

namespace Main::UI::Popups {

using ::Main::Meta::Skins::SkinsConfig;
using ::Main::Meta::Skins::SkinsManager;
using ::Main::Meta::Skins::VisualManager;

int SkinsPopup::PagesCount() const {
  if (_skinsCountInPage <= 0) return 0;
  return (SkinCount() + _skinsCountInPage - 1) / _skinsCountInPage;
}

int SkinsPopup::CurrentPage() const {
  if (_skinsCountInPage <= 0) return 0;
  return SkinsManager::SelectedSkinIndex() / _skinsCountInPage;
}

void SkinsPopup::OnAwake() {
  VisualManager::OnChangeVisual().AddListener(
      VisualManager::ChangeEvent::Callback::Bind<&SkinsPopup::ShowForms>(this));
}

void SkinsPopup::OnDestroyed() {
  VisualManager::OnChangeVisual().RemoveListener(
      VisualManager::ChangeEvent::Callback::Bind<&SkinsPopup::ShowForms>(this));
}

void SkinsPopup::OnStart() {
  GeneratePages();
  UpdateScrollSnap();
  UpdateToggleGroup();
  const int selected = SkinsManager::SelectedSkinIndex();
  SkinsManager::SelectedSkin();  // the selected skin must have a form under the visual
  RefreshViews();
  if (selected >= 0 && selected < static_cast<int>(_skins.size()) &&
      _skins[static_cast<std::size_t>(selected)] &&
      _skins[static_cast<std::size_t>(selected)]->Selection() != nullptr)
    _skins[static_cast<std::size_t>(selected)]->Selection()->Select();
  else
    ClickToSkinIndex(selected);
}

void SkinsPopup::GeneratePages() {
  _skinDatas = SkinsConfig::Instance().GetAllSkins();
  _pages.clear();
  _skins.clear();
  if (!_pageTemplate || !_skinElementTemplate || !_pageParent) return;
  int index = 0;
  for (int p = 0; p < PagesCount(); ++p) {
    Engine::GameObject& page = world().Instantiate(_pageTemplate, &_pageParent->transform());
    _pages.emplace_back(&Engine::RectTransform::Of(page));
    for (int slot = 0; slot < _skinsCountInPage && index < SkinCount(); ++slot, ++index) {
      Engine::GameObject& object = world().Instantiate(_skinElementTemplate, &page.transform());
      const float centred = static_cast<float>(slot) - 0.5f * static_cast<float>(_skinsCountInPage - 1);
      Engine::RectTransform::Of(object).SetAnchoredPosition(_elementSpacing * centred);
      SkinElement* element = object.GetComponentInChildren<SkinElement>(true);
      _skins.emplace_back(element);
      if (element == nullptr) continue;
      Engine::Ref<SkinsPopup> self(this);
      element->InitView([self, index] {
        if (self) self->ClickToSkinIndex(index);
      });
      element->UpdateView(*_skinDatas[static_cast<std::size_t>(index)]);
    }
  }
}

void SkinsPopup::UpdateScrollSnap() {
  if (!_scrollSnap) return;
  std::vector<Engine::RectTransform*> pages;
  for (const auto& page : _pages)
    if (page) pages.push_back(page.Get());
  _scrollSnap->SetPages(pages);
  _scrollSnap->GoToPage(CurrentPage(), true);
}

void SkinsPopup::UpdateToggleGroup() {
  if (!_pagination) return;
  Engine::Transform& group = _pagination->transform();
  const std::vector<Engine::Transform*> children = group.Children();
  for (Engine::Transform* child : children) world().DestroyImmediate(child->gameObject());
  if (_pageToggleTemplate)
    for (int p = 0; p < static_cast<int>(_pages.size()); ++p)
      world().Instantiate(_pageToggleTemplate, &group);
  _pagination->Refresh();
}

void SkinsPopup::ClickToSkinIndex(int index) {
  if (index < 0 || index >= SkinCount()) return;
  _selectedSkinIndex = index;
  const auto& skin = _skinDatas[static_cast<std::size_t>(index)];
  const bool open = SkinsManager::IsSkinOpen(index);
  if (_selected) {
    _selected->UpdateView(*skin);
    _selected->UpdateState(open, index == SkinsManager::SelectedSkinIndex());
  }
  if (_buttonView) _buttonView->UpdateView(index);
  if (_pricePresentor) {
    _pricePresentor->SetActive(!open);
    if (!open) _pricePresentor->UpdateView(skin->ShopDefaultPrice.get());
  }
  SelectionShown.Invoke(index);
}

void SkinsPopup::BuyButton() {
  const int index = _selectedSkinIndex;
  if (index < 0 || index >= SkinCount()) return;
  if (SkinsManager::IsSkinOpen(index)) {
    ::Main::SoundSystem::Core::SoundPlayer::PlaySoundFx("Click");
    if (SkinsManager::SelectedSkinIndex() != index) SkinsManager::SetSelectedSkinIndex(index);
  } else {
    const auto& skin = _skinDatas[static_cast<std::size_t>(index)];
    if (!skin->ShopDefaultPrice) return;  // a skin without a price is not for sale
    ::Main::Meta::Economic::Product product;
    product.SetPrice(skin->ShopDefaultPrice);
    auto reward = std::make_shared<::Main::Meta::Skins::UnlockSkin>();
    reward->SkinData = skin;
    product.SetReward(reward);
    if (!::Main::Meta::Shop::ShopHandler::TryBuy(product,
                                                 skin->Title.empty() ? skin->DisplayName() : skin->Title))
      return;
    SkinsManager::SetSelectedSkinIndex(index);
  }
  RefreshViews();
  ClickToSkinIndex(index);
}

void SkinsPopup::RefreshViews() {
  const int inUse = SkinsManager::SelectedSkinIndex();
  for (std::size_t i = 0; i < _skins.size(); ++i)
    if (SkinElement* element = _skins[i].Get())
      element->UpdateState(SkinsManager::IsSkinOpen(static_cast<int>(i)), static_cast<int>(i) == inUse);
  if (_buttonView) _buttonView->UpdateView(_selectedSkinIndex);
}

void SkinsPopup::ShowForms(const std::shared_ptr<::Main::Meta::Skins::VisualData>& visual) {
  _skinDatas = SkinsConfig::Instance().GetAllSkins(visual);
  for (std::size_t i = 0; i < _skins.size() && i < _skinDatas.size(); ++i)
    if (SkinElement* element = _skins[i].Get()) element->UpdateView(*_skinDatas[i]);
  ClickToSkinIndex(_selectedSkinIndex);
}

}  // namespace Main::UI::Popups
