#include "gameplay/road/path_builder.h"

#include <glm/gtx/norm.hpp>

namespace Quillon::Road {

PathBuilder::PathBuilder() : PathBuilder(Settings{}) {}

PathBuilder::PathBuilder(Settings settings)
    : _isDrawing(std::move(settings.isDrawing)),
      _drawingWorldPosition(std::move(settings.drawingWorldPosition)),
      _startPath(std::move(settings.startPath)),
      _path(std::move(settings.path)),
      _pathBuilt(std::move(settings.pathBuilt)),
      _threshold(settings.threshold) {}

void PathBuilder::OnCreated() { ResetPath(); }

void PathBuilder::OnEnabled() {
  if (_drawingWorldPosition)
    _drawingWorldPosition->AddListener(PositionListener::Bind<&PathBuilder::OnDrawingPositionChanged>(this));
}

void PathBuilder::OnDisabled() {
  if (_drawingWorldPosition)
    _drawingWorldPosition->RemoveListener(PositionListener::Bind<&PathBuilder::OnDrawingPositionChanged>(this));
}

void PathBuilder::OnDrawingPositionChanged(const Engine::Vector3& position) {
  (void)position;
  AddPoint();
}

void PathBuilder::AddPoint() {
  if (!_isDrawing || !_isDrawing->Value() || !_drawingWorldPosition || !_path) return;
  const Engine::Vector3 position = _drawingWorldPosition->Value();
  if (_path->Count() > 0 && glm::distance2(position, (*_path)[_path->Count() - 1]) < _threshold) return;
  _path->Add(position);
}

void PathBuilder::FinishBuilding(const Engine::Vector3& lastPosition) {
  if (_path) _path->Add(lastPosition);
  if (_pathBuilt) _pathBuilt->Raise();
}

void PathBuilder::ResetPath() {
  if (!_path) return;
  // Copied first, so that a scene giving one list for both keeps its points.
  const auto start = _startPath ? _startPath->ToArray() : std::vector<Engine::Vector3>{};
  _path->Clear();
  for (const Engine::Vector3& point : start) _path->Add(point);
}

}  // namespace Quillon::Road
