#pragma once
// RoadEndingMonitor: measures the drawn road, publishes its running length and ends the stroke once
// the length passes RoadConfig::MaxDistance().

#include <memory>
#include <utility>

#include "gameplay/road/road_builder.h"
#include "platform/math/math.h"
#include "platform/rendering/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Road {

class RoadEndingMonitor : public Engine::Component {
 public:
  struct Settings {
    /// The road measured; it must exist when this component is created.
    Engine::Ref<RoadBuilder> roadBuilder;
    /// The road line whose last segment is measured (one of the road builder's lines).
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    std::shared_ptr<Engine::SignalEvent<Engine::Vector3>> finishDrawing;
    /// The road-distance signal: the running length.
    std::shared_ptr<Engine::SignalEvent<float>> roadDistanceChanged;
  };

  explicit RoadEndingMonitor(Settings settings = {}) : _settings(std::move(settings)) {}

  /// Adds the length of the line's last segment (points n−2 to n−1). When the total is now greater
  /// than MaxDistance, raises finish-drawing with `position` — which ends the stroke as lifting the
  /// finger does; the last segment is not trimmed. Then, always, raises road-distance with the total.
  void RoadLengthChanged(const Engine::Vector3& position);
  /// Sets the length to 0 and raises road-distance with 0. Bound to the clear-drawing signal.
  void ResetProgress();

  float CurrentLength() const { return _currentLength; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  using LengthCallback = Engine::CallbackList<const Engine::Vector3&>::Callback;

  void PublishLength();

  Settings _settings;
  float _currentLength = 0.0f;
};

}  // namespace Quillon::Road
