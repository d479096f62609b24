#pragma once
// The game's popup, background and screen templates, registered by name by RegisterPopupTemplates
// (the game's Register function calls it); a second call replaces the entries of the same names.
//
//   "PopupBackground"   the dimming background (PopupsConfig.PopupsBackground)
//   "StartGamePopup", "WinPopup", "LosePopup", "SettingsPopup", "LicensePopup", "PausePopup",
//   "TutorialPopup", "BonusLevelPopup", "ChestPopup", "StickyFactorPopup", "SkinsPopup", "ShopPopup"
//                       the popups listed in PopupsConfig (the last three are the meta popups; the
//                       start popup's Daily, Skins and Shop buttons open them)
//   "SkinElement", "SkinsPage", "PageToggle", "CoinGainText"   pieces the meta popups build from
//   "GameScreen", "LoaderScreen"   overlay canvases carrying the screens, with their popups parent

#include <string_view>

namespace Content::Popups {

/// The terms page the consent popup links to.
inline constexpr std::string_view TermsUrl = "https://example.com/quillon/terms";

/// Registers every template above.
void RegisterPopupTemplates();
/// Registers the meta popups and their pieces (RegisterPopupTemplates calls it).
void RegisterMetaPopupTemplates();
/// Registers "GameScreen" and "LoaderScreen" (RegisterPopupTemplates calls it).
void RegisterScreenTemplates();

}  // namespace Content::Popups
