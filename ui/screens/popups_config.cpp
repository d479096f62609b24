/*
 * Searches `popups` in list order, so the first of several equal names wins; a failed search
 * throws, and a returned reference points into that vector.
 */
#include "ui/screens/popups_config.h"

#include <stdexcept>
#include <string>

namespace Main::UI::Popups {

const PopupTemplate& PopupsConfig::FindByName(std::string_view popupName) const {
  for (const PopupTemplate& p : popups)
    if (p.Name() == popupName) return p;
  throw std::invalid_argument("Popup With Name " + std::string(popupName) + " not exist in config");
}

void PopupsConfig::ThrowNoType(const std::string& typeName) {
  throw std::invalid_argument("Popup With Type " + typeName + " not exist in config");
}

}  // namespace Main::UI::Popups
