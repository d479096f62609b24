#pragma once
// PathBuilder: grows the enemy path after the drawing position and announces it when complete.
//
// A finished path holds the preset start points, then the drawn points each at least √threshold from
// its predecessor, then the stroke's last point (which may lie closer than that).

#include <memory>
#include <utility>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/shared/shared_list.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Road {

class PathBuilder : public Engine::Component {
 public:
  static constexpr float kDefaultThreshold = 0.3f;

  struct Settings {
    std::shared_ptr<Engine::SharedBool> isDrawing;
    std::shared_ptr<Engine::SharedVector3> drawingWorldPosition;
    /// The preset points every path begins with.
    std::shared_ptr<Engine::SharedList<Engine::Vector3>> startPath;
    /// The enemy path the column walks.
    std::shared_ptr<Engine::SharedList<Engine::Vector3>> path;
    std::shared_ptr<Engine::SignalEvent<>> pathBuilt;
    /// Minimum squared distance between a new drawn point and the last path point.
    float threshold = kDefaultThreshold;
  };

  PathBuilder();
  explicit PathBuilder(Settings settings) : _settings(std::move(settings)) {}

  /// While drawing: appends the drawing position (unchanged) unless the path has a last point whose
  /// squared distance to it is below the threshold. Runs on every assignment of the drawing position
  /// while this component is enabled.
  void AddPoint();
  /// Appends `lastPosition` with no spacing test, then raises path-built. Bound to the finish-drawing
  /// signal.
  void FinishBuilding(const Engine::Vector3& lastPosition);
  /// Makes the path the start path again, point for point. Runs on creation; bound to the
  /// clear-drawing signal.
  void ResetPath();

  float Threshold() const { return _settings.threshold; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  using PositionListener = Engine::SharedVector3::Listener;

  void OnDrawingPositionChanged(const Engine::Vector3& position);

  Settings _settings;
};

}  // namespace Quillon::Road
