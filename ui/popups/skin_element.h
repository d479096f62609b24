#pragma once
// The pieces of the skins popup: one skin's element (its icon, a selection item) and the button view
// that shows a closed skin's price or whether an open one is selected.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/skins/skin_data.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Main::UI::Economic {
class PricePresentor;
}
namespace Main::UI::Main {
class SelectionItem;
}

namespace Main::UI::Popups {

class SkinElement : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> _icon;
  /// The skin's title; may be empty.
  Engine::Ref<Engine::Text> _title;
  /// Images drawn in the skin's colours, in order (a skin drawn from shapes); may be empty.
  std::vector<Engine::Ref<Engine::Image>> _iconParts;
  /// Shown while the skin is not open; may be empty.
  Engine::Ref<Engine::GameObject> _lockedMark;
  /// Shown while the skin is the selected one; may be empty.
  Engine::Ref<Engine::GameObject> _inUseMark;

  /// The SelectionItem on this object, found on creation.
  ::Main::UI::Main::SelectionItem* Selection() const { return _selection.Get(); }
  /// Adds `callback` to the selection item's Selected list when given.
  void InitView(std::function<void()> callback = nullptr);
  /// The icon shows `skin`'s icon, the parts its colours, the title its title.
  void UpdateView(const ::Main::Meta::Skins::SkinData& skin);
  /// Shows the marks for a skin that is (not) open and (not) in use.
  void UpdateState(bool isOpen, bool inUse);

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<::Main::UI::Main::SelectionItem> _selection;
};

class SkinSelectionButtonPresentor : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<::Main::UI::Economic::PricePresentor> _price;
  std::string _selectText = "Select";
  std::string _selectedText = "Selected";

  /// A closed skin: its price shown, the text empty. An open one: "selected" or "select", the price
  /// hidden.
  void UpdateView(int skinIndex);
};

}  // namespace Main::UI::Popups
