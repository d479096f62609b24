/*
 * Answers walking queries for one surface from a grid that is built only when needed. Setters just
 * bump a settings version; the queries first call EnsureBuilt, which compares the versions of the
 * settings, the transform and the obstacles with those of the last build and rebuilds on a
 * difference. Queries drop a point's height, work on x/z in the grid, and lift the result back to
 * a 3D point.
 */
#include "platform/navigation/nav_surface.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation_system.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
Vector2 Flat(Vector3 p) {
  return {p.x, p.z};
}
}  // namespace

void NavSurface::SetArea(const Bounds& area) {
  _area = area;
  _explicitArea = true;
  ++_settingsVersion;
}

void NavSurface::ClearArea() {
  _explicitArea = false;
  ++_settingsVersion;
}

Bounds NavSurface::Area() {
  EnsureBuilt();
  return _builtArea;
}

float NavSurface::Height() {
  EnsureBuilt();
  return _height;
}

void NavSurface::SetCellSize(float size) {
  if (!(size > 0.0f) || !std::isfinite(size))
    throw std::invalid_argument(
        fmt::format("NavSurface.SetCellSize: the cell size must be greater than 0 (got {})", size));
  _cellSize = size;
  ++_settingsVersion;
}

void NavSurface::SetAgentRadius(float radius) {
  if (!(radius >= 0.0f) || !std::isfinite(radius))
    throw std::invalid_argument(
        fmt::format("NavSurface.SetAgentRadius: the radius must not be negative (got {})", radius));
  _agentRadius = radius;
  ++_settingsVersion;
}

void NavSurface::SetAgentHeight(float height) {
  if (!(height >= 0.0f) || !std::isfinite(height))
    throw std::invalid_argument(
        fmt::format("NavSurface.SetAgentHeight: the height must not be negative (got {})", height));
  _agentHeight = height;
  ++_settingsVersion;
}

// Builds first, so a pending change already shows in the number returned.
std::uint64_t NavSurface::Version() {
  EnsureBuilt();
  return _version;
}

const NavGrid& NavSurface::Grid() {
  EnsureBuilt();
  return _grid;
}

Bounds NavSurface::RendererBounds() const {
  Bounds out;
  bool any = false;
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>()) {
    Bounds b = r->WorldBounds();
    // The first box replaces the default one, since merging would stretch the result to include
    // it. Without renderers the default is returned.
    if (!any) {
      out = b;
      any = true;
    } else {
      out.Encapsulate(b.Min());
      out.Encapsulate(b.Max());
    }
  }
  return out;
}

NavSurface::BuiltFrom NavSurface::Sources() {
  // With an explicit area the transform's version is left out, so moving the object does not cause
  // a rebuild.
  return {_settingsVersion, _explicitArea ? 0 : transform().Version(), Navigation().ObstaclesVersion()};
}

void NavSurface::EnsureBuilt() {
  const BuiltFrom sources = Sources();
  if (_built && sources == _builtFrom) return;
  _builtArea = _explicitArea ? _area : RendererBounds();
  _height = _builtArea.Max().y;
  std::vector<NavFootprint> footprints;
  for (const Ref<NavObstacle>& ref : Navigation().Obstacles()) {
    const NavObstacle* o = ref.Get();
    if (o == nullptr) continue;
    float bottom = 0.0f, top = 0.0f;
    o->VerticalExtent(bottom, top);
    // Carves only what meets a walker's body. With the surface at 0 and an agent height of 2, a
    // box from 0 to 1 is cut out, while a beam from 2.5 to 3 is not, nor is a box whose top is
    // level with the surface.
    if (top > _height + 1e-4f && bottom < _height + _agentHeight)
      footprints.push_back(o->Footprint(_agentRadius));
  }
  const Vector3 lo = _builtArea.Min();
  const Vector3 hi = _builtArea.Max();
  _grid.Build({lo.x, lo.z}, {hi.x, hi.z}, _agentRadius, _cellSize, std::move(footprints));
  // Recorded only after Build, so if that throws, the next query tries again.
  _built = true;
  _builtFrom = sources;
  ++_version;
  // Warns once, as a moving obstacle can cause many rebuilds.
  if (_grid.Empty() && !_warnedEmpty) {
    _warnedEmpty = true;
    if (!_explicitArea && glm::length2(_builtArea.extents) == 0.0f)
      Log::Warning("NavSurface on \"{}\": no area is set and there is no renderer to take it from",
                   gameObject().Name());
    else
      Log::Warning("NavSurface on \"{}\": nothing of the area is walkable", gameObject().Name());
  }
}

// Tests the full area, before shrinking and carving: a point inside an obstacle's footprint can be
// covered without being walkable.
bool NavSurface::Covers(Vector3 p) {
  EnsureBuilt();
  const Vector3 lo = _builtArea.Min();
  const Vector3 hi = _builtArea.Max();
  return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

bool NavSurface::IsWalkable(Vector3 p) {
  EnsureBuilt();
  return _grid.IsWalkable(Flat(p));
}

bool NavSurface::ClosestPoint(Vector3 p, Vector3& out) {
  EnsureBuilt();
  Vector2 q;
  if (!_grid.ClosestWalkable(Flat(p), q)) return false;
  out = Lift(q);
  return true;
}

Vector3 NavSurface::Slide(Vector3 from, Vector3 offset) {
  EnsureBuilt();
  Vector2 start;
  // The grid's slide expects a walkable start, so a walker standing in an obstacle is first
  // brought to a free point nearby.
  if (!_grid.ClosestWalkable(Flat(from), start)) return from;
  return Lift(_grid.Slide(start, Flat(offset)));
}

bool NavSurface::CalculatePath(Vector3 from, Vector3 to, NavPath& path) {
  EnsureBuilt();
  // Cleared first, so a false return leaves an empty, invalid path. A complete path is one that
  // reaches b, the walkable point found for the target, which may differ from the target itself.
  path.Clear();
  Vector2 a, b;
  if (!_grid.ClosestWalkable(Flat(from), a) || !_grid.ClosestWalkable(Flat(to), b)) return false;
  std::vector<Vector2> corners;
  bool complete = false;
  if (!_grid.FindPath(a, b, corners, complete)) return false;
  for (Vector2 c : corners) path.corners.push_back(Lift(c));
  path.status = complete ? NavPathStatus::PathComplete : NavPathStatus::PathPartial;
  return true;
}

NavigationSystem& NavSurface::Navigation() {
  // The world's systems outlive its objects, so the system found once stays.
  if (_navigation == nullptr) _navigation = &world().System<NavigationSystem>();
  return *_navigation;
}

void NavSurface::OnEnabled() {
  Navigation().Add(*this);
}

void NavSurface::OnDisabled() {
  Navigation().Remove(*this);
}

}  // namespace Engine
