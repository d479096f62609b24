#pragma once
// ShopPopup: the shop panel of the upgrades: one ShopUpgradeView per upgrade ladder, bought with
// coins. Its views refresh themselves; closing is its button's Close.

#include <vector>

#include "platform/scene/ref.h"
#include "ui/screens/popup.h"
#include "ui/views/shop_upgrade_view.h"

namespace Main::UI::Popups {

class ShopPopup : public Popup {
 public:
  std::vector<Engine::Ref<::Main::UI::Shop::ShopUpgradeView>> _rows;

 protected:
  void OnAwake() override {}
  /// Refreshes every row.
  void OnStart() override;
};

}  // namespace Main::UI::Popups
