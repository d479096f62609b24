#pragma once
// BonusLevelPopup and ChestPopup: offers that would show an advertisement. No advertisement is shown:
// their advertisement actions write a log line and grant nothing.

#include <functional>

#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class BonusLevelPopup : public Popup {
 public:
  /// Stores the action NoThanks runs.
  void Initialize(std::function<void()> endAction) { _endClickAction = std::move(endAction); }
  /// Logs "This ADS Invoke" and closes.
  void SetSpecialLevel();
  /// Runs the stored action (when set) and closes.
  void NoThanks();

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  std::function<void()> _endClickAction;
};

class ChestPopup : public Popup {
 public:
  /// Logs "Invoke ADS"; no key is added.
  void ADSAddKey();

  double startKeysCount = 0.0;

  void SetLabels(Engine::Text* keyCount, Engine::Text* coinsCount, Engine::Text* addKeysCount) {
    _keyCountText = keyCount;
    _coinsCountText = coinsCount;
    _addKeysCountText = addKeysCount;
  }
  void SetButtons(Engine::GameObject* next, Engine::GameObject* ads) {
    _nextButton = next;
    _adsButton = ads;
  }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  // Kept for the chest flow that the advertisement would drive; they change nothing.
  void UpdateCOunter() {}
  void HandleChest() {}

  Engine::Ref<Engine::Text> _keyCountText;
  Engine::Ref<Engine::Text> _coinsCountText;
  Engine::Ref<Engine::Text> _addKeysCountText;
  Engine::Ref<Engine::GameObject> _nextButton;
  Engine::Ref<Engine::GameObject> _adsButton;
};

}  // namespace Main::UI::Popups
