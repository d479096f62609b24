/*
 * Records a stroke as points in a shared path. While the component is enabled, each assignment of
 * the drawing position may add a point; finishing adds the last one and signals completion.
 * Finishing leaves the list filled, so a reset has to come before the next stroke.
 */
#include "gameplay/road/path_builder.h"

#include <glm/gtx/norm.hpp>

namespace Quillon::Road {

PathBuilder::PathBuilder() : PathBuilder(Settings{}) {}

void PathBuilder::OnCreated() {
  ResetPath();
}

void PathBuilder::OnEnabled() {
  if (const auto& position = _settings.drawingWorldPosition)
    position->AddListener(PositionListener::Bind<&PathBuilder::OnDrawingPositionChanged>(this));
}

void PathBuilder::OnDisabled() {
  if (const auto& position = _settings.drawingWorldPosition)
    position->RemoveListener(PositionListener::Bind<&PathBuilder::OnDrawingPositionChanged>(this));
}

void PathBuilder::OnDrawingPositionChanged(const Engine::Vector3& position) {
  (void)position;
  AddPoint();
}

void PathBuilder::AddPoint() {
  const auto& path = _settings.path;
  const auto& isDrawing = _settings.isDrawing;
  if (!isDrawing || !isDrawing->Value() || !_settings.drawingWorldPosition || !path) return;
  const Engine::Vector3 position = _settings.drawingWorldPosition->Value();
  // Both sides are squared: at 0.3, a step of 0.5 (0.25) is dropped and one of 0.6 (0.36) is kept.
  // An empty path takes any point.
  if (path->Count() > 0 && glm::distance2(position, (*path)[path->Count() - 1]) < _settings.threshold) return;
  path->Add(position);
}

void PathBuilder::FinishBuilding(const Engine::Vector3& lastPosition) {
  // Added before the signal, so its listeners read the complete path.
  if (_settings.path) _settings.path->Add(lastPosition);
  if (_settings.pathBuilt) _settings.pathBuilt->Raise();
}

void PathBuilder::ResetPath() {
  if (!_settings.path) return;
  // Copied first, so that a scene giving one list for both keeps its points.
  const auto start = _settings.startPath ? _settings.startPath->ToArray() : std::vector<Engine::Vector3>{};
  _settings.path->Clear();
  for (const Engine::Vector3& point : start) _settings.path->Add(point);
}

}  // namespace Quillon::Road
