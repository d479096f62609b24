#include "ui/popups/start_game_popup.h"

#include "audio/core/sound_player.h"
#include "meta/daily/meta_game_config.h"
#include "platform/core/process_state.h"
#include "platform/scene/game_object.h"
#include "ui/screens/game_screen.h"

namespace Main::UI::Popups {

using ::Core::UI::Screens::GameScreen;
using ::Main::Meta::MetaGameConfig;

namespace {
struct InstanceSlot {
  Engine::Ref<StartGamePopup> instance;
};

void Hide(const Engine::Ref<Engine::GameObject>& button) {
  if (button) button->SetActive(false);
}
}  // namespace

StartGamePopup::MetaPopupHooks& StartGamePopup::MetaPopups() {
  static MetaPopupHooks hooks;
  return hooks;
}

Engine::Ref<StartGamePopup> StartGamePopup::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void StartGamePopup::OnAwake() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

void StartGamePopup::OnStart() {
  const MetaPopupHooks& meta = MetaPopups();
  if (MetaGameConfig::Instance().EnableStickyFactor() && meta.StickyFactor) {
    if (meta.RequestToResetBlocker) meta.RequestToResetBlocker();
    if (meta.CanEarnStickyFactor && meta.CanEarnStickyFactor()) OpenStickyFactorPopup();
  } else {
    Hide(OpenStickyFactorButton);
  }
  if (!(MetaGameConfig::Instance().EnableQuests() && meta.Quests)) Hide(OpenQuestButton);
  if (!(MetaGameConfig::Instance().EnableSkinsShop() && meta.Skins)) Hide(OpenSkinButton);
}

void StartGamePopup::OpenSettings() {
  ::Main::SoundSystem::Core::SoundPlayer::PlaySoundFx("Click");
  GameScreen::Instance()->Settings();
}

void StartGamePopup::OpenOnGameScreen(const Opener& opener) {
  if (opener) opener(*GameScreen::Instance());
}

void StartGamePopup::OpenStickyFactorPopup() {
  OpenOnGameScreen(MetaPopups().StickyFactor);
}

void StartGamePopup::OpenQuestsPopup() {
  OpenOnGameScreen(MetaPopups().Quests);
}

void StartGamePopup::OpenSkinPopup() {
  OpenOnGameScreen(MetaPopups().Skins);
}

}  // namespace Main::UI::Popups
