/*
 * Sums the road's length segment by segment as the road builder reports each extension, ends the
 * stroke past the configured maximum and publishes the total.
 */
#include "gameplay/road/road_ending_monitor.h"

#include "gameplay/road/road_config.h"

namespace Quillon::Road {

void RoadEndingMonitor::OnCreated() {
  if (RoadBuilder* road = _settings.roadBuilder.Get())
    road->OnRoadLengthChanged().AddListener(
        LengthCallback::Bind<&RoadEndingMonitor::RoadLengthChanged>(this));
}

// The road builder may outlive this monitor; its callback list must not keep a dangling target.
void RoadEndingMonitor::OnDestroyed() {
  if (RoadBuilder* road = _settings.roadBuilder.Get())
    road->OnRoadLengthChanged().RemoveListener(
        LengthCallback::Bind<&RoadEndingMonitor::RoadLengthChanged>(this));
}

void RoadEndingMonitor::RoadLengthChanged(const Engine::Vector3& position) {
  const Engine::LineRenderer* line = _settings.lineRenderer.Get();
  if (line != nullptr && line->PositionCount() >= 2) {
    const int n = line->PositionCount();
    // The first drawn point makes n 3 and measures points 1 to 2, so the segment between the two
    // preset points is not counted.
    _currentLength += Engine::Distance(line->GetPosition(n - 2), line->GetPosition(n - 1));
  }
  // A length equal to the maximum does not end the stroke. The finish comes before the publishing,
  // so distance listeners that check the drawing flag run after it.
  if (_currentLength > RoadConfig::Instance().MaxDistance() && _settings.finishDrawing)
    _settings.finishDrawing->Raise(position);
  PublishLength();
}

void RoadEndingMonitor::ResetProgress() {
  _currentLength = 0.0f;
  PublishLength();
}

void RoadEndingMonitor::PublishLength() {
  if (_settings.roadDistanceChanged) _settings.roadDistanceChanged->Raise(_currentLength);
}

}  // namespace Quillon::Road
