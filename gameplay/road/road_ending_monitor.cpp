#include "gameplay/road/road_ending_monitor.h"

#include "gameplay/road/road_config.h"

namespace Quillon::Road {

RoadEndingMonitor::RoadEndingMonitor(Settings settings)
    : _roadBuilder(settings.roadBuilder),
      _lineRenderer(settings.lineRenderer),
      _finishDrawing(std::move(settings.finishDrawing)),
      _roadDistanceChanged(std::move(settings.roadDistanceChanged)) {}

void RoadEndingMonitor::OnCreated() {
  if (RoadBuilder* road = _roadBuilder.Get())
    road->OnRoadLengthChanged().AddListener(LengthCallback::Bind<&RoadEndingMonitor::RoadLengthChanged>(this));
}

// The road builder may outlive this monitor; its callback list must not keep a dangling target.
void RoadEndingMonitor::OnDestroyed() {
  if (RoadBuilder* road = _roadBuilder.Get())
    road->OnRoadLengthChanged().RemoveListener(LengthCallback::Bind<&RoadEndingMonitor::RoadLengthChanged>(this));
}

void RoadEndingMonitor::RoadLengthChanged(const Engine::Vector3& position) {
  if (const Engine::LineRenderer* line = _lineRenderer.Get(); line != nullptr && line->PositionCount() >= 2) {
    const int n = line->PositionCount();
    _currentLength += Engine::Distance(line->GetPosition(n - 2), line->GetPosition(n - 1));
  }
  if (_currentLength > RoadConfig::Instance().MaxDistance() && _finishDrawing) _finishDrawing->Raise(position);
  PublishLength();
}

void RoadEndingMonitor::ResetProgress() {
  _currentLength = 0.0f;
  PublishLength();
}

void RoadEndingMonitor::PublishLength() {
  if (_roadDistanceChanged) _roadDistanceChanged->Raise(_currentLength);
}

}  // namespace Quillon::Road
