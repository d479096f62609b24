#pragma once
// ScreenFit: keeps a canvas scaled by the screen's shorter side against the 1080 × 1920 reference, so
// that the whole reference rectangle always fits on the screen: a wide window scales by its height, a
// narrow one by its width, and whatever is anchored to an edge stays at that edge. It looks at the
// screen's size every frame and changes the canvas only when the shape changed.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"

namespace Content::Templates {

class ScreenFit : public Engine::Component {
 public:
  /// The match (0 width, 1 height) that fits the reference `reference` on a screen of `screen`.
  static float MatchFor(Engine::Vector2 screen, Engine::Vector2 reference);
  /// Sets up `canvas` as an overlay scaled from the reference and adds a ScreenFit to its object.
  static ScreenFit& Fit(Engine::Canvas& canvas);

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Apply();

  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Vector2 _screen{-1.0f};
};

}  // namespace Content::Templates
