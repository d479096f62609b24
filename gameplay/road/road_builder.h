#pragma once
// RoadBuilder: grows the visible road after the drawing position.
//
// Every line renderer of the road is authored with two points, the road's fixed start; each drawing
// position assigned while drawing appends one point to every line, at the height `_offsetY`.

#include <memory>
#include <utility>
#include <vector>

#include "platform/math/math.h"
#include "platform/rendering/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "platform/shared/shared_value.h"

namespace Quillon::Road {

class RoadBuilder : public Engine::Component {
 public:
  struct Settings {
    /// The drawing flag: positions are followed only while it is true.
    std::shared_ptr<Engine::SharedBool> isDrawing;
    std::shared_ptr<Engine::SharedVector3> drawingWorldPosition;
    /// The road's lines; all receive the same points. Point 0 of the first sets the road's height.
    std::vector<Engine::Ref<Engine::LineRenderer>> linesRenderer;
  };

  explicit RoadBuilder(Settings settings = {}) : _settings(std::move(settings)) {}

  /// While drawing: appends the drawing position, at height `_offsetY`, to every line in order, then
  /// calls OnRoadLengthChanged with the drawing position itself (its own height). Runs on every
  /// assignment of the drawing position while this component is enabled.
  void AddSegment();
  /// Keeps the two authored points of every line and drops the drawn ones. Bound to the
  /// clear-drawing signal.
  void ResetRoad();

  /// Called after each extension of the road with the drawing position.
  Engine::CallbackList<const Engine::Vector3&>& OnRoadLengthChanged() { return _onRoadLengthChanged; }
  /// Height of every drawn point: y of point 0 of the first line, taken on creation (0 without one).
  float OffsetY() const { return _offsetY; }
  const std::vector<Engine::Ref<Engine::LineRenderer>>& Lines() const { return _settings.linesRenderer; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  using PositionListener = Engine::SharedVector3::Listener;

  void OnDrawingPositionChanged(const Engine::Vector3& position);

  Settings _settings;
  float _offsetY = 0.0f;
  Engine::CallbackList<const Engine::Vector3&> _onRoadLengthChanged;
};

}  // namespace Quillon::Road
