/*
 * Draws the road by adding the same point to every line for each drawing position assigned during
 * a stroke. The lines share the height read on creation, while the callback passes on the position
 * with its own height. A reset shortens the lines and leaves that height and the listeners alone.
 */
#include "gameplay/road/road_builder.h"

namespace Quillon::Road {

namespace {
/// The number of authored points at the start of every road line.
constexpr int kPresetPoints = 2;
}  // namespace

void RoadBuilder::OnCreated() {
  const auto& lines = _settings.linesRenderer;
  if (lines.empty()) return;
  if (Engine::LineRenderer* first = lines.front().Get(); first != nullptr && first->PositionCount() > 0)
    _offsetY = first->GetPosition(0).y;
}

void RoadBuilder::OnEnabled() {
  if (const auto& position = _settings.drawingWorldPosition)
    position->AddListener(PositionListener::Bind<&RoadBuilder::OnDrawingPositionChanged>(this));
}

void RoadBuilder::OnDisabled() {
  if (const auto& position = _settings.drawingWorldPosition)
    position->RemoveListener(PositionListener::Bind<&RoadBuilder::OnDrawingPositionChanged>(this));
}

void RoadBuilder::OnDrawingPositionChanged(const Engine::Vector3& position) {
  (void)position;
  AddSegment();
}

void RoadBuilder::AddSegment() {
  if (!_settings.isDrawing || !_settings.isDrawing->Value() || !_settings.drawingWorldPosition) return;
  const Engine::Vector3 position = _settings.drawingWorldPosition->Value();
  const Engine::Vector3 roadPoint{position.x, _offsetY, position.z};
  for (const auto& ref : _settings.linesRenderer) {
    Engine::LineRenderer* line = ref.Get();
    if (line == nullptr) continue;
    const int count = line->PositionCount();
    // The count is the index of the new point: a line of 2 points grows to 3 and index 2 is
    // filled.
    line->SetPositionCount(count + 1);
    line->SetPosition(count, roadPoint);
  }
  // Called after the lines have grown, because the length listener measures their last two points.
  _onRoadLengthChanged.Invoke(position);
}

void RoadBuilder::ResetRoad() {
  for (const auto& ref : _settings.linesRenderer)
    if (Engine::LineRenderer* line = ref.Get()) line->SetPositionCount(kPresetPoints);
}

}  // namespace Quillon::Road
