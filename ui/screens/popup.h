#pragma once
// Popup: the base of every popup. A screen builds it from a popup template (BaseScreen::OpenPopup);
// on its first frame it shows itself through its show/hide provider and then calls OnStart; its own
// buttons close it with Close.
//
// Life: opening (built, waiting for its first frame) → showing (the provider's show runs) → shown
// (Opened ran) → closing (Close ran, the hide runs) → destroyed at the end of the hide.

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "ui/screens/root_provider.h"

namespace Core::UI::Screens::Base {
class BaseScreen;
}

namespace Main::UI::Popups {

/// The popup's editor-bound reactions to being shown and closed.
struct StateEvents {
  /// Run when the show has ended.
  Engine::CallbackList<> Opened;
  /// Run when the popup is closed, just before its object is destroyed.
  Engine::CallbackList<> Closed;
};

class Popup : public Engine::Component {
 public:
  StateEvents Callbacks;

  /// The screen that opened it (empty for a popup placed by hand).
  Core::UI::Screens::Base::BaseScreen* ParentScreen() const;
  void SetParentScreen(Core::UI::Screens::Base::BaseScreen* screen);

  /// The show/hide provider, or null: without one the popup shows and hides at once.
  const std::shared_ptr<Toolkit::Providers::Root::RootProvider>& Root() const { return _root; }
  void SetRoot(std::shared_ptr<Toolkit::Providers::Root::RootProvider> root) { _root = std::move(root); }

  /// Closes the popup once and plays "Click"; later calls do nothing.
  void Close();
  /// Closes without the sound and without the once-only guard: the screen pops its top popup and
  /// background, the provider hides the popup, then Closed runs and the object is destroyed.
  void CloseMute();
  /// Closes without a hide effect: the screen pops and destroys its top background, Closed runs and the
  /// object is destroyed.
  void FastClose();
  /// Whether Close has run.
  bool IsClosed() const { return _isClosed; }
  /// Whether the back key (Escape) may close it: set by the screen that opens it, before the
  /// opener's callback, to whether a tap on its background closes it (the callback may allow it
  /// where the background does not); false for a popup placed by hand.
  bool ClosesOnBack() const { return _closesOnBack; }
  void SetClosesOnBack(bool value) { _closesOnBack = value; }

 protected:
  /// Calls OnAwake.
  void OnCreated() override;
  /// Shows the popup, then calls OnStart.
  void OnFirstFrame() override;

  /// The popup's set-up when it is built (before the opener's callback).
  virtual void OnAwake() = 0;
  /// The popup's set-up on its first frame, once its show has started.
  virtual void OnStart() = 0;

 private:
  /// The screen that takes the close: the parent screen, else the game screen; null when neither exists.
  Core::UI::Screens::Base::BaseScreen* ClosingScreen() const;
  void FinishClose();

  std::shared_ptr<Toolkit::Providers::Root::RootProvider> _root;
  Engine::Ref<Core::UI::Screens::Base::BaseScreen> _parentScreen;
  bool _isClosed = false;
  bool _closesOnBack = false;
};

}  // namespace Main::UI::Popups
