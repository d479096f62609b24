#pragma once
// HandSimulator: a hand image that follows the pointer on screen, for recording footage. It sits on a
// user-interface object of a canvas; every frame it moves its object to the canvas point under the
// pointer (converted through the canvas's camera), so the hand lies under the finger. Hidden by
// SwitchVisible, it stops following (an inactive object gets no frames) until shown again.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include "platform/ui/canvas.h"

namespace Quillon::Capture {

class HandSimulator : public Engine::Component {
 public:
  /// The canvas the image lives on (unset: the first one above it, taken on creation).
  Engine::Canvas* GetCanvas() const { return _canvas.Get(); }
  void SetCanvas(Engine::Canvas* canvas) { _canvas = canvas; }

  /// Toggles its own object between active and inactive.
  void SwitchVisible();
  /// Moves the hand under the pointer now (what every frame does).
  void Follow();

 protected:
  void OnCreated() override;
  void OnFrame() override { Follow(); }

 private:
  Engine::Ref<Engine::Canvas> _canvas;
};

}  // namespace Quillon::Capture
