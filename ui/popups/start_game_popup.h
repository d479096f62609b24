#pragma once
// StartGamePopup: the popup shown before every level. Closing it starts the level (GameScreen opened
// it with a close callback that raises GameStatesEM::StartGame). It hosts the settings button and the
// three meta buttons (daily reward, quests, skins).
//
// When first shown it hides every meta button whose feature MetaGameConfig switches off, and those
// whose popup the meta layer has not provided (see MetaPopups). The meta layer provides a popup by
// filling its entry of MetaPopups(), typically from the Register function of the layer that has it:
//   StartGamePopup::MetaPopups().Quests = [](BaseScreen& s) { s.OpenPopup<QuestsPopup>(nullptr, nullptr,
//   true); };
// With the daily-reward entry set and its switches on, a waiting reward opens its popup at once.

#include <functional>

#include "platform/scene/ref.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class StartGamePopup : public Popup {
 public:
  using Opener = std::function<void(::Core::UI::Screens::Base::BaseScreen& screen)>;

  /// What the start popup needs of the meta layer. An empty opener means the meta popup does not
  /// exist, and its button stays hidden. Not part of the resettable process state: entries installed
  /// at registration stay for the whole run.
  struct MetaPopupHooks {
    /// Opens the daily-reward popup on `screen` (by type, skipBlackButton true).
    Opener StickyFactor;
    /// Whether a daily reward can be taken now (StickyFactorPopup::CanEarn).
    std::function<bool()> CanEarnStickyFactor;
    /// Asks the daily-reward popup to reset its blocker (StickyFactorPopup::RequestToResetBlocker).
    std::function<void()> RequestToResetBlocker;
    /// Opens the quests popup on `screen`.
    Opener Quests;
    /// Opens the skins popup on `screen`.
    Opener Skins;
  };
  static MetaPopupHooks& MetaPopups();

  /// The start popup created last; never cleared.
  static Engine::Ref<StartGamePopup> Instance();

  /// The buttons that open the quests, daily-reward and skins popups.
  Engine::Ref<Engine::GameObject> OpenQuestButton;
  Engine::Ref<Engine::GameObject> OpenStickyFactorButton;
  Engine::Ref<Engine::GameObject> OpenSkinButton;

  /// Plays "Click", then GameScreen::Instance()->Settings() (which plays "Click" again).
  void OpenSettings();
  /// Open the meta popups on GameScreen::Instance(), without callbacks, with skipBlackButton; nothing
  /// when the meta layer has not provided the popup.
  void OpenStickyFactorPopup();
  void OpenQuestsPopup();
  void OpenSkinPopup();

 protected:
  /// Becomes Instance.
  void OnAwake() override;
  /// Hides the meta buttons that are off (reading MetaGameConfig anew for each) and opens a waiting
  /// daily reward.
  void OnStart() override;

 private:
  static void OpenOnGameScreen(const Opener& opener);
};

}  // namespace Main::UI::Popups
