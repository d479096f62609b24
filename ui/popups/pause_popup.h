#pragma once
// PausePopup: resume the game or go back to the start of the level. Its Resume flips the game's pause
// flag once (MainEnumEvent::Pause).

#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class PausePopup : public Popup {
 public:
  /// Plays "Click", raises MainEnumEvent::Pause and closes. Does nothing once closed.
  void Resume();
  /// Plays "Click", lifts the pause (MainEnumEvent::Pause), raises MainEnumEvent::Restart and closes.
  /// Does nothing once closed.
  void Home();

  /// A coins label the template may carry; the popup does not write it.
  void SetCoinsCountText(Engine::Text* label) { _coinsCountText = label; }

 protected:
  void OnAwake() override {}
  /// Plays "Click".
  void OnStart() override;

 private:
  Engine::Ref<Engine::Text> _coinsCountText;
};

}  // namespace Main::UI::Popups
