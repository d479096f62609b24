#pragma once
// LineRenderer: a polyline through a list of points, drawn as a flat strip facing the camera.
//
// Points are in world space with UseWorldSpace() (the default), otherwise in the object's local space.
// The width and colour run from the first point's values to the last point's.

#include <span>
#include <vector>

#include "platform/rendering/color.h"
#include "platform/rendering/renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
 public:
  int PositionCount() const { return static_cast<int>(_positions.size()); }
  /// Grows the list with points at the origin, or drops the last points. Throws for a negative count.
  void SetPositionCount(int count);
  /// Point `index` (0 to PositionCount() − 1). Throws std::out_of_range for any other index.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  /// Replaces every point: afterwards PositionCount() is `positions.size()`.
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& Positions() const { return _positions; }

  bool UseWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
  /// Whether the last point joins back to the first.
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }

  float StartWidth() const { return _startWidth; }
  void SetStartWidth(float width) { _startWidth = width; }
  float EndWidth() const { return _endWidth; }
  void SetEndWidth(float width) { _endWidth = width; }
  /// Sets both widths.
  void SetWidth(float width) { _startWidth = _endWidth = width; }

  Color StartColor() const { return _startColor; }
  void SetStartColor(Color color) { _startColor = color; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color color) { _endColor = color; }
  /// Sets both colours.
  void SetColor(Color color) { _startColor = _endColor = color; }

  /// Point `index` in world space, whatever UseWorldSpace() says.
  Vector3 WorldPosition(int index) const;
  /// The box around the points (an empty box at the object's position when there are none).
  Bounds WorldBounds() const override;

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  std::size_t CheckedIndex(const char* operation, int index) const;

  std::vector<Vector3> _positions;
  bool _useWorldSpace = true;
  bool _loop = false;
  float _startWidth = 1.0f;
  float _endWidth = 1.0f;
  Color _startColor = Color::White();
  Color _endColor = Color::White();
};

}  // namespace Engine
