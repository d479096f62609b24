#pragma once
// CancelDrawingCross: the cross mark shown where a cancelled stroke was, on a user-interface canvas.

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"

namespace Quillon::Drawing {

/// Lives on the mark's own object, inside `canvas`.
class CancelDrawingCross : public Engine::Component {
 public:
  struct Settings {
    /// The canvas whose camera and transform place the mark.
    Engine::Ref<Engine::Canvas> canvas;
  };

  explicit CancelDrawingCross(Settings settings = {}) : _settings(std::move(settings)) {}

  /// Shows the mark at the pointer: deactivates the mark's object, moves it to the canvas point under
  /// the mouse position, and activates it again so that its appearance effects start over. Bound to
  /// the cross-fault signal; bind it on an object that stays active, not on the mark (a hidden mark
  /// would not hear the signal).
  void SetActive();

  Engine::Canvas* TargetCanvas() const { return _settings.canvas.Get(); }

 private:
  Settings _settings;
};

}  // namespace Quillon::Drawing
