#pragma once
// NavGrid: the walkable region of one surface, and the searches over it.
//
// The region is a rectangle on x/z (the surface's area, shrunk by the agent radius) minus obstacle
// footprints (each grown by the agent radius). Walkability itself is exact: a point is walkable when
// it lies in the rectangle and strictly outside every footprint, so the edges are walkable. A grid of
// square cells over the rectangle serves the path search only: a cell is walkable when its centre is.
// Points here are 2-vectors holding world (x, z).

#include <vector>

#include "platform/math/math.h"

namespace Engine {

/// An obstacle's footprint: a rectangle on x/z with half sizes along two perpendicular unit axes.
struct NavFootprint {
  Vector2 center{0.0f};
  Vector2 axisU{1.0f, 0.0f};
  Vector2 axisV{0.0f, 1.0f};
  Vector2 halfSize{0.0f};
};

class NavGrid {
 public:
  /// Most cells one grid may have.
  static constexpr long long kMaxCells = 4'000'000;

  /// Builds the region of rectangle [areaMin, areaMax] shrunk by `radius`, with `obstacles` carved out
  /// (already grown by the radius). Throws std::invalid_argument when the grid would be too large.
  void Build(Vector2 areaMin, Vector2 areaMax, float radius, float cellSize,
             std::vector<NavFootprint> obstacles);

  /// No walkable point at all.
  bool Empty() const { return _walkableCells == 0; }
  Vector2 Min() const { return _min; }
  Vector2 Max() const { return _max; }
  int Columns() const { return _columns; }
  int Rows() const { return _rows; }
  bool IsCellWalkable(int column, int row) const;

  bool IsWalkable(Vector2 p) const;
  /// The walkable point nearest to `p` (near it, when obstacles crowd the spot); false when none.
  bool ClosestWalkable(Vector2 p, Vector2& out) const;
  /// Where a walker at walkable `from` ends when it tries to go by `delta`: it stops at the region's
  /// edge and slides along it with what is left of the move.
  Vector2 Slide(Vector2 from, Vector2 delta) const;
  /// Whether the straight segment stays in the region (touching an edge is allowed).
  bool SegmentClear(Vector2 a, Vector2 b) const;
  /// Corners of a short route from walkable `from` towards walkable `to`, both included. `complete`
  /// tells whether it reaches `to`; otherwise it ends at the reachable cell nearest to `to`. False when
  /// `from` has no walkable cell to start from.
  bool FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& corners, bool& complete) const;

 private:
  int CellIndex(int column, int row) const { return row * _columns + column; }
  Vector2 CellCenter(int index) const;
  bool InsideRect(Vector2 p) const;
  /// A walkable cell for `p` whose centre it can see, or the nearest walkable cell; −1 when none.
  int CellFor(Vector2 p) const;
  void Smooth(std::vector<Vector2>& points) const;

  Vector2 _min{0.0f};
  Vector2 _max{0.0f};
  bool _hasRect = false;
  float _cellSize = 1.0f;
  int _columns = 0;
  int _rows = 0;
  std::vector<unsigned char> _walkable;
  long long _walkableCells = 0;
  std::vector<NavFootprint> _obstacles;
};

}  // namespace Engine
