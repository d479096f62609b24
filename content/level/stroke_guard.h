#pragma once
// StrokeGuard: what cancels a stroke in this game. A stroke whose finger leaves the drawable ground
// (the ray through the pointer meets no ground) is cancelled through BrushInput::Cancel: the cross
// mark shows and the road is cleared after DrawingConfig::CancelDuration().
//
// The pointer is read as the finger is: the mouse while its primary button is held, otherwise the
// first touch that has not ended. Frames without a held pointer are left to the brush (a lift ends the
// stroke normally).

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/shared_value.h"

namespace Quillon::Drawing {
class BrushInput;
}

namespace Content::Level {

class StrokeGuard : public Engine::Component {
 public:
  struct Settings {
    Engine::Ref<Quillon::Drawing::BrushInput> brush;
    /// The drawing flag: only a stroke in progress is guarded.
    std::shared_ptr<Engine::SharedBool> isDrawing;
    /// Physics layer of the drawable ground.
    int groundLayer = 0;
  };

  explicit StrokeGuard(Settings settings) : _settings(std::move(settings)) {}

  /// Whether the pointer is held over the drawable ground now (false without a held pointer).
  bool PointerOnGround() const;

 protected:
  void OnFrame() override;

 private:
  Settings _settings;
};

}  // namespace Content::Level
