#pragma once
// PopupsConfig: the popup templates a screen can open.

#include "framework/config/object_config.h"

namespace Main::UI::Popups {

class PopupsConfig : public Configuration::ObjectConfig<PopupsConfig> {
  // The popup templates (`popups`) and the background template (`PopupsBackground`) come with the
  // popup base class of the screens.
  QUILLON_CONFIG_NO_FIELDS(PopupsConfig, ::Configuration::ObjectConfig<PopupsConfig>)
};

}  // namespace Main::UI::Popups
