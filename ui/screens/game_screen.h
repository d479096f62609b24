#pragma once
// GameScreen: the screen of the game scene. It opens the game-flow popups when the game loop asks on
// the event bus:
//   PopupsEnum::OpenStartGame                     → "StartGamePopup"; closing it raises
//   GameStatesEM::StartGame PopupsEnum::OpenLosePopup                     → "LosePopup" (a background tap
//   does not close it) PopupsEnum::OpenWinPopup, payload CurrencyReward → "WinPopup", initialised with the
//   reward
//                                                     (typed table: EventManager::Invoke<CurrencyReward>)
// Its operations always act on GameScreen::Instance(), the screen created last.

#include "framework/events/event_manager.h"
#include "meta/economy/reward.h"
#include "platform/scene/ref.h"
#include "ui/screens/base_screen.h"

namespace Core::UI::Screens {

class GameScreen : public Base::BaseScreen {
 public:
  /// The game screen created last; empty before the first or once it is destroyed.
  static Engine::Ref<GameScreen> Instance();

  /// Plays "Click" and opens "SettingsPopup".
  void Settings();
  /// Opens "StartGamePopup"; its close raises GameStatesEM::StartGame.
  void OpenStartGame();
  /// Opens "LosePopup" with skipBlackButton.
  void OpenLosePopup();
  /// Opens "WinPopup" with skipBlackButton and calls its Initialize(reward) before its first frame.
  void OpenWinPopup(const Main::Meta::Economic::CurrencyReward& reward);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  /// The three bus subscriptions.
  EventDisposal disp;
};

}  // namespace Core::UI::Screens
