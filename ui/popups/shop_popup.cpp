#include "ui/popups/shop_popup.h"

namespace Main::UI::Popups {

void ShopPopup::OnStart() {
  for (const auto& row : _rows)
    if (row) row->Refresh();
}

}  // namespace Main::UI::Popups
