/*
 * Registers the meta and sound layers first, then this layer's two configuration classes. After
 * that it fills the start popup's table with functions that open or query the sticky-factor,
 * quests and skins popups. Each opener gets its screen as an argument when it runs, so nothing
 * here holds on to a screen.
 */
#include "ui/register_ui.h"

#include "audio/register_audio.h"
#include "framework/config/object_config.h"
#include "meta/register_meta.h"
#include "ui/popups/input_config.h"
#include "ui/popups/quests_popup.h"
#include "ui/popups/skins_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/screens/base_screen.h"
#include "ui/screens/popups_config.h"

namespace Main::UI {

void RegisterUi(Engine::Registry& registry) {
  // When Enter answers false the whole set-up is skipped, nested registrations and openers
  // included.
  if (!registry.Enter("quillon_ui")) return;
  Meta::RegisterMeta(registry);
  SoundSystem::RegisterAudio(registry);
  Configuration::AddConfig<Popups::PopupsConfig>(registry);
  Configuration::AddConfig<::Core::Input::InputConfig>(registry);
  // The meta popups this layer has: the start popup shows their buttons.
  auto& meta = Popups::StartGamePopup::MetaPopups();
  meta.StickyFactor = [](::Core::UI::Screens::Base::BaseScreen& screen) {
    // The background does not close it; the back key does, as its close button would.
    screen.OpenPopup<Popups::StickyFactorPopup>([](Popups::Popup& p) { p.SetClosesOnBack(true); }, nullptr,
                                                true);
  };
  meta.CanEarnStickyFactor = &Popups::StickyFactorPopup::CanEarn;
  meta.RequestToResetBlocker = &Popups::StickyFactorPopup::RequestToResetBlocker;
  // With skipBlackButton set and no opener callback, SetClosesOnBack stays false, so unlike the
  // skins popup neither a background tap nor the back key is enabled.
  meta.Quests = [](::Core::UI::Screens::Base::BaseScreen& screen) {
    screen.OpenPopup<Popups::QuestsPopup>(nullptr, nullptr, true);
  };
  meta.Skins = [](::Core::UI::Screens::Base::BaseScreen& screen) {
    screen.OpenPopup<Popups::SkinsPopup>([](Popups::Popup& p) { p.SetClosesOnBack(true); }, nullptr, true);
  };
}

}  // namespace Main::UI
