/*
 * Holds the polyline's points and works out where they lie in the world. Reads and writes of
 * single points go through CheckedIndex(), and WorldBounds() builds on WorldPosition(), which
 * reads through GetPosition(), so a bad index throws before the vector is touched.
 */
#include "platform/rendering/line_renderer.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
  // Must come before the cast below: as std::size_t, -1 would become an enormous size.
  if (count < 0)
    throw std::invalid_argument(
        fmt::format("LineRenderer.SetPositionCount: the count must not be negative (got {})", count));
  _positions.resize(static_cast<std::size_t>(count), Vector3{0.0f});
}

// With 3 points, 0 to 2 pass while -1 and 3 throw; an empty line rejects every index.
std::size_t LineRenderer::CheckedIndex(const char* operation, int index) const {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range(
        fmt::format("LineRenderer.{}: the index is outside the line of {} points (got {})", operation,
                    PositionCount(), index));
  return static_cast<std::size_t>(index);
}

Vector3 LineRenderer::GetPosition(int index) const {
  return _positions[CheckedIndex("GetPosition", index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  _positions[CheckedIndex("SetPosition", index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void LineRenderer::OnDisabled() {
  LeaveRegistry();
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return _useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::WorldBounds() const {
  if (_positions.empty()) return {transform().Position(), Vector3{0.0f}};
  // Starts at the first point with zero extents, so the world origin is not drawn into the box.
  Bounds out{WorldPosition(0), Vector3{0.0f}};
  for (int i = 1; i < PositionCount(); ++i) out.Encapsulate(WorldPosition(i));
  return out;
}

}  // namespace Engine
