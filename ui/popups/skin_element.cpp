#include "ui/popups/skin_element.h"

#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/views/price_presenters.h"
#include "ui/views/selection_item.h"

namespace Main::UI::Popups {

using ::Main::Meta::Skins::SkinsConfig;
using ::Main::Meta::Skins::SkinsManager;

void SkinElement::OnCreated() {
  _selection = GetComponent<::Main::UI::Main::SelectionItem>();
}

void SkinElement::InitView(std::function<void()> callback) {
  if (callback && _selection) _selection->Selected.AddListener(std::move(callback));
}

void SkinElement::UpdateView(const ::Main::Meta::Skins::SkinData& skin) {
  if (_icon) _icon->SetSprite(skin.Icon);
  if (_title) _title->SetText(skin.Title);
  for (std::size_t i = 0; i < _iconParts.size() && i < skin.Colors.size(); ++i)
    if (Engine::Image* part = _iconParts[i].Get()) part->SetColor(skin.Colors[i]);
}

void SkinElement::UpdateState(bool isOpen, bool inUse) {
  if (_lockedMark) _lockedMark->SetActive(!isOpen);
  if (_inUseMark) _inUseMark->SetActive(inUse);
}

void SkinSelectionButtonPresentor::UpdateView(int skinIndex) {
  if (!SkinsManager::IsSkinOpen(skinIndex)) {
    if (_price) _price->SetActive(true);
    if (_text) _text->SetText("");
    if (_price) _price->UpdateView(SkinsConfig::Instance().GetSkin(skinIndex)->ShopDefaultPrice.get());
    return;
  }
  if (_text) _text->SetText(skinIndex == SkinsManager::SelectedSkinIndex() ? _selectedText : _selectText);
  if (_price) _price->SetActive(false);
}

}  // namespace Main::UI::Popups
