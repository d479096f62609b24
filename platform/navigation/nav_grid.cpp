/*
 * Keeps a walkable region in two forms: an exact one, a shrunk rectangle with turned footprints
 * cut out, and a coarse one, square cells judged by their centres. Build fills both, and until it
 * has run the queries find nothing. Point tests, segment tests and sliding use the exact form.
 * Route finding runs A* over the cells, then uses exact segment tests to drop needless turns.
 * Small tolerances let points lie on an edge and moves run along it without counting as blocked.
 */
#include "platform/navigation/nav_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>

namespace Engine {

namespace {
/// Slack at the region's edges: a point this close to an edge counts as on it.
constexpr float kEdge = 1e-5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kSqrt2 = 1.41421356237f;

/// The parameter interval (enter, exit) in which a + t·d lies inside footprint `f`, and the outward
/// normal of the side it enters through. False when the line misses the footprint or only grazes it.
bool Crossing(const NavFootprint& f, Vector2 a, Vector2 d, float& enter, float& exit, Vector2& normal) {
  // Each axis limits the line to an interval t1 to t2 between its two sides, and the overlap of
  // both is the crossing. With half size 1 at the origin, a = (-3, 0) and d = (4, 0), U gives 0.5
  // to 1 and V sets no limit: enter 0.5, exit 1, normal -U.
  const Vector2 rel = a - f.center;
  const float start[2] = {glm::dot(rel, f.axisU), glm::dot(rel, f.axisV)};
  const float step[2] = {glm::dot(d, f.axisU), glm::dot(d, f.axisV)};
  const Vector2 axes[2] = {f.axisU, f.axisV};
  enter = -kInfinity;
  exit = kInfinity;
  normal = Vector2{0.0f};
  for (int k = 0; k < 2; ++k) {
    const float h = f.halfSize[k];
    // Parallel to this pair of sides: the line either misses altogether or gets no limit from this
    // axis. The >= makes a line exactly along a side a miss, so a walker can follow it.
    if (std::abs(step[k]) < 1e-12f) {
      if (std::abs(start[k]) >= h) return false;
      continue;
    }
    float t1 = (-h - start[k]) / step[k];
    float t2 = (h - start[k]) / step[k];
    if (t1 > t2) std::swap(t1, t2);
    // The later of the two entries is the real one, so its side gives the normal, pointing against
    // the direction of travel.
    if (t1 > enter) {
      enter = t1;
      normal = axes[k] * (step[k] > 0.0f ? -1.0f : 1.0f);
    }
    exit = std::min(exit, t2);
  }
  return enter < exit;
}

bool StrictlyInside(const NavFootprint& f, Vector2 p) {
  const Vector2 rel = p - f.center;
  return std::abs(glm::dot(rel, f.axisU)) < f.halfSize.x - kEdge &&
         std::abs(glm::dot(rel, f.axisV)) < f.halfSize.y - kEdge;
}
}  // namespace

// Building -----------------------------------------------------------------------------------------

void NavGrid::Build(Vector2 areaMin, Vector2 areaMax, float radius, float cellSize,
                    std::vector<NavFootprint> obstacles) {
  _obstacles = std::move(obstacles);
  _min = areaMin + Vector2{radius};
  _max = areaMax - Vector2{radius};
  _hasRect = _min.x < _max.x && _min.y < _max.y;
  _cellSize = cellSize;
  // Reset before the early return and the throw below, so a build that stops there leaves an empty
  // grid, not cells of the previous rectangle.
  _columns = _rows = 0;
  _walkable.clear();
  _walkableCells = 0;
  if (!_hasRect) return;
  // The small subtraction keeps rounding from adding a cell: 7 divided by the float nearest 0.7 is
  // slightly over 10 and would round up to 11.
  auto cellsAlong = [&](float extent) {
    return std::max(1.0, std::ceil(static_cast<double>(extent) / cellSize - 1e-4));
  };
  double columns = cellsAlong(_max.x - _min.x);
  double rows = cellsAlong(_max.y - _min.y);
  if (columns * rows > static_cast<double>(kMaxCells))
    throw std::invalid_argument(fmt::format(
        "NavGrid.Build: the area needs more than {} cells, use larger cells (got {} × {} in cells of {})",
        kMaxCells, _max.x - _min.x, _max.y - _min.y, cellSize));
  _columns = static_cast<int>(columns);
  _rows = static_cast<int>(rows);
  _walkable.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
  for (int index = 0; index < _columns * _rows; ++index) {
    bool walkable = IsWalkable(CellCenter(index));
    _walkable[static_cast<std::size_t>(index)] = walkable ? 1 : 0;
    _walkableCells += walkable ? 1 : 0;
  }
}

Vector2 NavGrid::CellCenter(int index) const {
  const int column = index % _columns;
  const int row = index / _columns;
  Vector2 c = _min + Vector2{(static_cast<float>(column) + 0.5f) * _cellSize,
                             (static_cast<float>(row) + 0.5f) * _cellSize};
  // The last column and row may stick out of the rectangle: from 0 to 10 in cells of 3, the fourth
  // centre falls at 10.5 and is brought back to 10.
  return glm::min(c, _max);
}

bool NavGrid::IsCellWalkable(int column, int row) const {
  if (column < 0 || row < 0 || column >= _columns || row >= _rows) return false;
  return _walkable[static_cast<std::size_t>(CellIndex(column, row))] != 0;
}

// Points and segments ------------------------------------------------------------------------------

bool NavGrid::InsideRect(Vector2 p) const {
  return _hasRect && p.x >= _min.x - kEdge && p.x <= _max.x + kEdge && p.y >= _min.y - kEdge &&
         p.y <= _max.y + kEdge;
}

bool NavGrid::IsWalkable(Vector2 p) const {
  if (!InsideRect(p)) return false;
  return std::none_of(_obstacles.begin(), _obstacles.end(),
                      [&](const NavFootprint& f) { return StrictlyInside(f, p); });
}

bool NavGrid::ClosestWalkable(Vector2 p, Vector2& out) const {
  if (!_hasRect) return false;
  const Vector2 q = glm::clamp(p, _min, _max);
  if (IsWalkable(q)) {
    out = q;
    return true;
  }
  // Inside an obstacle: try the nearest point just outside each side of every footprint that holds it.
  float best = kInfinity;
  for (const NavFootprint& f : _obstacles) {
    if (!StrictlyInside(f, q)) continue;
    const Vector2 rel = q - f.center;
    const float u = glm::dot(rel, f.axisU);
    const float v = glm::dot(rel, f.axisV);
    // Twice the slack puts a candidate beyond the side, not on it.
    const float pushedU = f.halfSize.x + 2.0f * kEdge;
    const float pushedV = f.halfSize.y + 2.0f * kEdge;
    const Vector2 candidates[4] = {
        f.center + f.axisU * pushedU + f.axisV * v, f.center - f.axisU * pushedU + f.axisV * v,
        f.center + f.axisU * u + f.axisV * pushedV, f.center + f.axisU * u - f.axisV * pushedV};
    for (Vector2 c : candidates) {
      // Clamping can push a candidate back into this footprint, and another footprint may cover
      // it, so each one is tested again. Distance is measured from the original point, not the
      // clamped one.
      c = glm::clamp(c, _min, _max);
      const float d = glm::distance(c, p);
      if (d < best && IsWalkable(c)) {
        best = d;
        out = c;
      }
    }
  }
  if (best < kInfinity) return true;
  // Crowded spot: the nearest walkable cell.
  int nearest = -1;
  for (int i = 0; i < _columns * _rows; ++i) {
    if (!_walkable[static_cast<std::size_t>(i)]) continue;
    const float d = glm::distance(CellCenter(i), p);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0) return false;
  out = CellCenter(nearest);
  return true;
}

// With the right edge at x = 2, a move of (4, 3) from (0, 0) hits at t = 0.5, at (2, 1.5). The
// rest, (2, 1.5), loses its part along the normal (-1, 0), which leaves (0, 1.5), so the next pass
// ends near (2, 3).
Vector2 NavGrid::Slide(Vector2 from, Vector2 delta) const {
  Vector2 p = from;
  Vector2 d = delta;
  Vector2 lastGood = from;
  // Each pass moves up to the first edge in the way, then goes on along that edge; four passes cover
  // a corner between two edges with room to spare.
  for (int pass = 0; pass < 4 && glm::length2(d) > 1e-14f; ++pass) {
    float tHit = 1.0f;
    Vector2 normal{0.0f};
    bool hit = false;
    for (int k = 0; k < 2; ++k) {
      if (d[k] > 0.0f && p[k] + d[k] > _max[k]) {
        const float t = (_max[k] - p[k]) / d[k];
        if (t < tHit) {
          tHit = t;
          normal = Vector2{0.0f};
          normal[k] = -1.0f;
          hit = true;
        }
      } else if (d[k] < 0.0f && p[k] + d[k] < _min[k]) {
        const float t = (_min[k] - p[k]) / d[k];
        if (t < tHit) {
          tHit = t;
          normal = Vector2{0.0f};
          normal[k] = 1.0f;
          hit = true;
        }
      }
    }
    const float length = glm::length(d);
    for (const NavFootprint& f : _obstacles) {
      float enter = 0.0f, exit = 0.0f;
      Vector2 n{0.0f};
      // A start deep inside a footprint (an obstacle that moved onto the walker) lets it walk out.
      if (Crossing(f, p, d, enter, exit, n) && enter >= -1e-4f && enter < tHit &&
          (exit - enter) * length > 1e-6f && glm::length2(n) > 0.0f) {
        // A slightly negative entry means the walker already touches this side, so it counts as a
        // hit without any movement.
        tHit = std::max(enter, 0.0f);
        normal = n;
        hit = true;
      }
    }
    tHit = std::clamp(tHit, 0.0f, 1.0f);
    p += d * tHit;
    if (!hit) break;
    // Stepping off the edge keeps the next pass from hitting the same one again.
    p += normal * (2.0f * kEdge);
    const Vector2 rest = d * (1.0f - tHit);
    d = rest - normal * glm::dot(rest, normal);
    // In a tight corner, stepping off one edge can land inside another obstacle; the walker then
    // stays at the last good point.
    if (!IsWalkable(p)) {
      p = lastGood;
      break;
    }
    lastGood = p;
  }
  return IsWalkable(p) ? p : lastGood;
}

bool NavGrid::SegmentClear(Vector2 a, Vector2 b) const {
  // The rectangle is convex, so with both ends inside it the whole segment is too, and only the
  // footprints are left to test.
  if (!InsideRect(a) || !InsideRect(b)) return false;
  const Vector2 d = b - a;
  const float length = glm::length(d);
  if (length < 1e-9f) return IsWalkable(a);
  for (const NavFootprint& f : _obstacles) {
    float enter = 0.0f, exit = 0.0f;
    Vector2 n{0.0f};
    if (!Crossing(f, a, d, enter, exit, n)) continue;
    // Only the part of the crossing between the two ends counts; it is negative when the footprint
    // lies wholly before or past the segment. Up to 1e-4 units inside are let through, so a route
    // may touch corners.
    const float inside = std::min(exit, 1.0f) - std::max(enter, 0.0f);
    if (inside * length > 1e-4f) return false;
  }
  return true;
}

// Paths --------------------------------------------------------------------------------------------

int NavGrid::CellFor(Vector2 p) const {
  if (Empty()) return -1;
  const int column = std::clamp(static_cast<int>(std::floor((p.x - _min.x) / _cellSize)), 0, _columns - 1);
  const int row = std::clamp(static_cast<int>(std::floor((p.y - _min.y) / _cellSize)), 0, _rows - 1);
  int best = -1;
  float bestDistance = kInfinity;
  // Tries the cell itself, then the 8 around it, then the 16 around those, and stops at the first
  // ring with a visible centre. The visibility test avoids starting a route on the far side of a
  // thin obstacle.
  for (int ring = 0; ring <= 2 && best < 0; ++ring) {
    for (int dr = -ring; dr <= ring; ++dr)
      for (int dc = -ring; dc <= ring; ++dc) {
        if (std::max(std::abs(dr), std::abs(dc)) != ring || !IsCellWalkable(column + dc, row + dr)) continue;
        const int index = CellIndex(column + dc, row + dr);
        const float d = glm::distance(CellCenter(index), p);
        if (d < bestDistance && SegmentClear(p, CellCenter(index))) {
          bestDistance = d;
          best = index;
        }
      }
  }
  if (best >= 0) return best;
  // No centre in sight: the nearest walkable cell is taken without a clear way to it, so -1 comes
  // only from an empty grid.
  for (int i = 0; i < _columns * _rows; ++i) {
    if (!_walkable[static_cast<std::size_t>(i)]) continue;
    const float d = glm::distance(CellCenter(i), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool NavGrid::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& corners, bool& complete) const {
  corners.clear();
  complete = false;
  // A clear straight line needs no cells, so this succeeds even when every cell centre is blocked.
  if (SegmentClear(from, to)) {
    corners = {from, to};
    complete = true;
    return true;
  }
  const int start = CellFor(from);
  const int goal = CellFor(to);
  if (start < 0 || goal < 0) return false;

  const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
  std::vector<float> cost(cells, kInfinity);
  std::vector<int> parent(cells, -1);
  std::vector<unsigned char> closed(cells, 0);
  const int goalColumn = goal % _columns;
  const int goalRow = goal / _columns;
  // The cost on an open grid: 5 columns and 3 rows away in cells of 1 gives 5 + 0.414 × 3 = 6.24,
  // the same as 3 diagonal and 2 straight steps. Obstacles can only make the real cost higher,
  // which A* needs to find a cheapest route.
  auto estimate = [&](int index) {
    const float dc = static_cast<float>(std::abs(index % _columns - goalColumn));
    const float dr = static_cast<float>(std::abs(index / _columns - goalRow));
    return _cellSize * (std::max(dc, dr) + (kSqrt2 - 1.0f) * std::min(dc, dr));
  };
  struct Node {
    float total;
    float remaining;
    int index;
  };
  // Ties go to the node nearer the goal, then to the lower index: the same search on every run.
  auto later = [](const Node& a, const Node& b) {
    if (a.total != b.total) return a.total > b.total;
    if (a.remaining != b.remaining) return a.remaining > b.remaining;
    return a.index > b.index;
  };
  std::priority_queue<Node, std::vector<Node>, decltype(later)> open(later);
  cost[static_cast<std::size_t>(start)] = 0.0f;
  open.push({estimate(start), estimate(start), start});
  // Tracks the visited cell closest to the target, which becomes the end of the route if the goal
  // cannot be reached.
  int nearest = start;
  float nearestDistance = glm::distance(CellCenter(start), to);
  bool reached = false;
  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!open.empty()) {
    const Node node = open.top();
    open.pop();
    const auto at = static_cast<std::size_t>(node.index);
    // A cell is queued again whenever a cheaper way to it turns up; its outdated entries surface
    // here and are dropped.
    if (closed[at]) continue;
    closed[at] = 1;
    const float distance = glm::distance(CellCenter(node.index), to);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = node.index;
    }
    if (node.index == goal) {
      reached = true;
      break;
    }
    const int column = node.index % _columns;
    const int row = node.index / _columns;
    for (const auto& step : kSteps) {
      const int c = column + step[0];
      const int r = row + step[1];
      if (!IsCellWalkable(c, r)) continue;
      const bool diagonal = step[0] != 0 && step[1] != 0;
      // No cutting corners: a diagonal step needs both cells beside it free.
      if (diagonal && (!IsCellWalkable(column + step[0], row) || !IsCellWalkable(column, row + step[1])))
        continue;
      const int next = CellIndex(c, r);
      const float candidate = cost[at] + _cellSize * (diagonal ? kSqrt2 : 1.0f);
      if (candidate < cost[static_cast<std::size_t>(next)] - 1e-6f) {
        cost[static_cast<std::size_t>(next)] = candidate;
        parent[static_cast<std::size_t>(next)] = node.index;
        open.push({candidate + estimate(next), estimate(next), next});
      }
    }
  }

  const int last = reached ? goal : nearest;
  std::vector<Vector2> points;
  for (int index = last; index >= 0; index = parent[static_cast<std::size_t>(index)])
    points.push_back(CellCenter(index));
  points.push_back(from);
  std::reverse(points.begin(), points.end());
  // A partial route ends at a cell centre, not at the target.
  if (reached) points.push_back(to);
  Smooth(points);
  corners = std::move(points);
  complete = reached;
  return true;
}

// From each kept point, the farthest point is tried first, then nearer ones until one is in sight.
// With points A to E, where A sees D but not E, the result is A, D, E.
void NavGrid::Smooth(std::vector<Vector2>& points) const {
  if (points.size() <= 2) return;
  // Drop repeats, then keep only the corners a walker cannot see past.
  std::vector<Vector2> unique{points.front()};
  for (std::size_t i = 1; i < points.size(); ++i)
    if (glm::distance(points[i], unique.back()) > 1e-6f) unique.push_back(points[i]);
  std::vector<Vector2> out{unique.front()};
  std::size_t i = 0;
  const std::size_t last = unique.size() - 1;
  while (i < last) {
    std::size_t j = last;
    while (j > i + 1 && !SegmentClear(unique[i], unique[j])) --j;
    // The direct neighbour is taken without a sight test, so the loop always advances and the last
    // point is kept.
    out.push_back(unique[j]);
    i = j;
  }
  points = std::move(out);
}

}  // namespace Engine
