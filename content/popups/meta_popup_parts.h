#pragma once
// Shared pieces of the meta popups' templates (daily reward, skins, shop).

#include <memory>
#include <string_view>

#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "platform/math/math.h"
#include "ui/screens/popup.h"
#include "ui/screens/root_provider.h"

namespace Main::UI::Economic {
class PricePresentor;
}

namespace Content::Popups {

inline constexpr std::string_view kSkinElement = "SkinElement";
inline constexpr std::string_view kSkinsPage = "SkinsPage";
inline constexpr std::string_view kPageToggle = "PageToggle";

/// Stretches the root, adds the popup and its panel, and makes the panel fade the popup in and out.
template <class P>
P& BeginMetaPopup(Engine::GameObject& root, Engine::CanvasGroup*& panel) {
  Templates::FillParent(root);
  P& popup = root.AddComponent<P>();
  panel = &Templates::AddPanel(root);
  popup.SetRoot(std::make_shared<Toolkit::Providers::Root::CanvasGroupRoot>(panel, 0.2f));
  return popup;
}

/// A price view centred at `center` of `parent`: a coin and "x50" for a currency price, "Win 4
/// levels" for a price of won levels, "FREE" for none.
Main::UI::Economic::PricePresentor& AddPriceView(Engine::GameObject& parent, Engine::Vector2 center);

/// The skins popup's templates ("SkinsPopup" and its pieces); RegisterMetaPopupTemplates calls it.
void RegisterSkinsPopupTemplates();

}  // namespace Content::Popups
