/*
 * Connects the event bus to the popups of the game scene. Creation records the screen in a
 * process-wide slot and subscribes three handlers; destruction releases them. Each handler opens
 * its popup through Instance() rather than on itself, so the newest screen gets it.
 */
#include "ui/screens/game_screen.h"

#include "audio/core/sound_player.h"
#include "platform/core/process_state.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/win_popup.h"

namespace Core::UI::Screens {

using Main::Meta::Economic::CurrencyReward;

namespace {
struct InstanceSlot {
  Engine::Ref<GameScreen> instance;
};
}  // namespace

Engine::Ref<GameScreen> GameScreen::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void GameScreen::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
  EventManager::Add(PopupsEnum::OpenStartGame,
                    Engine::Delegate<void()>::Bind<&GameScreen::OpenStartGame>(this))
      .AddTo(disp);
  EventManager::Add(PopupsEnum::OpenLosePopup,
                    Engine::Delegate<void()>::Bind<&GameScreen::OpenLosePopup>(this))
      .AddTo(disp);
  EventManager::Add<CurrencyReward>(
      PopupsEnum::OpenWinPopup,
      Engine::Delegate<void(const CurrencyReward&)>::Bind<&GameScreen::OpenWinPopup>(this))
      .AddTo(disp);
}

// The delegates are bound to this object, so they must leave the bus before it goes.
void GameScreen::OnDestroyed() {
  disp.Dispose();
}

void GameScreen::Settings() {
  Main::SoundSystem::Core::SoundPlayer::PlaySoundFx("Click");
  Instance()->OpenPopup<Main::UI::Popups::SettingsPopup>("SettingsPopup");
}

// StartGame is raised from the popup's Closed callbacks, so after a normal Close it waits until
// the hide has ended.
void GameScreen::OpenStartGame() {
  Instance()->OpenPopup<Main::UI::Popups::StartGamePopup>(
      "StartGamePopup", nullptr, [] { EventManager::Invoke(GameStatesEM::StartGame); });
}

void GameScreen::OpenLosePopup() {
  Instance()->OpenPopup<Main::UI::Popups::LosePopup>("LosePopup", nullptr, nullptr, true);
}

// The lambda copies the reward because the popup is built a frame later, when the referenced
// payload may no longer exist.
void GameScreen::OpenWinPopup(const CurrencyReward& reward) {
  Instance()->OpenPopup<Main::UI::Popups::WinPopup>(
      "WinPopup", [reward](Main::UI::Popups::WinPopup& popup) { popup.Initialize(reward); }, nullptr, true);
}

}  // namespace Core::UI::Screens
