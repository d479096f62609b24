#pragma once
// PopupsConfig: the popup templates a screen can open, and the background template under each.
//
// resources/Configs/PopupsConfig.json:
//   {"$type": "PopupsConfig", "popups": ["StartGamePopup", "WinPopup", ...],
//    "PopupsBackground": "PopupBackground"}
// Every name in `popups` must be a registered popup template (PopupTemplates).

#include <string_view>
#include <vector>

#include "framework/config/object_config.h"
#include "platform/core/type_name.h"
#include "platform/scene/template.h"
#include "ui/screens/popup_template.h"

namespace Main::UI::Popups {

class PopupsConfig : public Configuration::ObjectConfig<PopupsConfig> {
 public:
  /// Every popup that can be opened, in lookup order.
  std::vector<PopupTemplate> popups;
  /// Built once per opened popup; its root carries a PopupBackground.
  Engine::Template PopupsBackground;

  /// The first template whose popup is a T. Throws std::invalid_argument
  /// "Popup With Type <full name of T> not exist in config" when there is none.
  template <class T>
  const PopupTemplate& GetPopup() const {
    for (const PopupTemplate& p : popups)
      if (p.Is<T>()) return p;
    ThrowNoType(Engine::QualifiedTypeName<T>());
  }
  /// The first template named `popupName` when its popup is a T; null when it is of another type.
  /// Throws std::invalid_argument "Popup With Name <name> not exist in config" when none has that name.
  template <class T>
  const PopupTemplate* GetPopup(std::string_view popupName) const {
    const PopupTemplate& found = FindByName(popupName);
    return found.Is<T>() ? &found : nullptr;
  }

 private:
  const PopupTemplate& FindByName(std::string_view popupName) const;
  [[noreturn]] static void ThrowNoType(const std::string& typeName);

  QUILLON_CONFIG(PopupsConfig, popups, PopupsBackground)
};

}  // namespace Main::UI::Popups
