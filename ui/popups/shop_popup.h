#pragma once
// ShopPopup: the shop, in tabs: the upgrades, one ShopUpgradeView per upgrade ladder bought with coins,
// and item views that buy on a tap. Its views refresh themselves; closing is its button's Close.

#include <vector>

#include "platform/scene/ref.h"
#include "ui/screens/popup.h"
#include "ui/views/shop_upgrade_view.h"
#include "ui/views/tab_group.h"

namespace Main::UI::Popups {

class ShopPopup : public Popup {
 public:
  std::vector<Engine::Ref<::Main::UI::Shop::ShopUpgradeView>> _rows;
  /// The tabs; may be empty.
  Engine::Ref<::Main::UI::TabSystem::TabGroup> _tabs;

 protected:
  void OnAwake() override {}
  /// Refreshes every row.
  void OnStart() override;
};

}  // namespace Main::UI::Popups
