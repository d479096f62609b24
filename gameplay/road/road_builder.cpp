#include "gameplay/road/road_builder.h"

namespace Quillon::Road {

namespace {
/// The number of authored points at the start of every road line.
constexpr int kPresetPoints = 2;
}  // namespace

RoadBuilder::RoadBuilder(Settings settings)
    : _isDrawing(std::move(settings.isDrawing)),
      _drawingWorldPosition(std::move(settings.drawingWorldPosition)),
      _linesRenderer(std::move(settings.linesRenderer)) {}

void RoadBuilder::OnCreated() {
  if (_linesRenderer.empty()) return;
  if (Engine::LineRenderer* first = _linesRenderer.front().Get(); first != nullptr && first->PositionCount() > 0)
    _offsetY = first->GetPosition(0).y;
}

void RoadBuilder::OnEnabled() {
  if (_drawingWorldPosition)
    _drawingWorldPosition->AddListener(PositionListener::Bind<&RoadBuilder::OnDrawingPositionChanged>(this));
}

void RoadBuilder::OnDisabled() {
  if (_drawingWorldPosition)
    _drawingWorldPosition->RemoveListener(PositionListener::Bind<&RoadBuilder::OnDrawingPositionChanged>(this));
}

void RoadBuilder::OnDrawingPositionChanged(const Engine::Vector3& position) {
  (void)position;
  AddSegment();
}

void RoadBuilder::AddSegment() {
  if (!_isDrawing || !_isDrawing->Value() || !_drawingWorldPosition) return;
  const Engine::Vector3 position = _drawingWorldPosition->Value();
  const Engine::Vector3 roadPoint{position.x, _offsetY, position.z};
  for (const auto& ref : _linesRenderer) {
    Engine::LineRenderer* line = ref.Get();
    if (line == nullptr) continue;
    const int count = line->PositionCount();
    line->SetPositionCount(count + 1);
    line->SetPosition(count, roadPoint);
  }
  _onRoadLengthChanged.Invoke(position);
}

void RoadBuilder::ResetRoad() {
  for (const auto& ref : _linesRenderer)
    if (Engine::LineRenderer* line = ref.Get()) line->SetPositionCount(kPresetPoints);
}

}  // namespace Quillon::Road
