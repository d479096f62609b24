#pragma once
// TutorialPopup: shows the control prompt of the game's control scheme (InputConfig::Type), pauses the
// game once the prompt has faded in, and ends at the player's first touch: the game is unpaused and
// the popup closes.
//
// Pausing flips the game's pause flag (MainEnumEvent::Pause), so the popup keeps the flips paired: it
// unpauses only after it has paused, and it does not pause once the tutorial has ended. A touch
// before the fade ends, or a scheme without a prompt, therefore leaves the flag as it found it.

#include <vector>

#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/canvas_group.h"
#include "ui/popups/input_config.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

/// The prompt panel shown for one control scheme.
struct ControlPrompt {
  ::Core::Input::ControlType type = ::Core::Input::ControlType::Taps;
  Engine::Ref<Engine::CanvasGroup> panel;
};

class TutorialPopup : public Popup {
 public:
  /// Whether the tutorial is showing its prompt and waiting for a touch.
  bool IsStarted = false;
  /// Raised when the tutorial starts and when it ends.
  Engine::CallbackList<> Started;
  Engine::CallbackList<> Ended;

  /// Shows the prompt of InputConfig::Type (the first one of that type; none: nothing shows), fading
  /// its panel in and pausing when the fade ends; marks the tutorial started. Nothing when started.
  void StartTutorial();
  /// Ends a started tutorial once: unpauses, closes and raises Ended.
  void EndTutorial();
  /// Raise MainEnumEvent::Pause (each raise flips the game's pause flag).
  void Pause();
  void Unpause();
  /// The same as StartTutorial and EndTutorial, for editor bindings.
  void OnOpened() { StartTutorial(); }
  void OnClosed() { EndTutorial(); }

  void SetControlPrompts(std::vector<ControlPrompt> prompts) { _controlPrompts = std::move(prompts); }
  float AnimationDuration() const { return _animationDuration; }
  void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

 protected:
  /// Deactivates every prompt panel.
  void OnAwake() override;
  /// StartTutorial, and EndTutorial when the popup is closed.
  void OnStart() override;
  /// Ends a started tutorial when the primary pointer went down in this frame.
  void OnFrame() override;

 private:
  std::vector<ControlPrompt> _controlPrompts;
  float _animationDuration = 0.2f;
  /// The tutorial's Pause has been raised and its Unpause has not.
  bool _pausedByTutorial = false;
};

}  // namespace Main::UI::Popups
