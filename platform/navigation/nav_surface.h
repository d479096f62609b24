#pragma once
// NavSurface: ground that navigation agents walk on.
//
// The walkable area is a flat rectangle at the top of Area(): either set explicitly, or, when none is
// set, the box around the renderers on this object and below it (the level's ground). Agents keep
// AgentRadius() away from the area's sides and from every NavObstacle whose box reaches into the space
// between the surface and AgentHeight() above it. A grid of CellSize() cells over the area carries the
// path search; walkability itself (and so Move's clamping) follows the exact outlines.
//
// The surface builds its grid on first use and again whenever its settings, its transform or an
// obstacle change; after changing the ground's renderers, call Refresh(). Queries take and give world
// points; results lie at the surface's height.

#include <cstdint>

#include "platform/math/math.h"
#include "platform/navigation/nav_grid.h"
#include "platform/navigation/nav_path.h"
#include "platform/scene/component.h"

namespace Engine {

class NavigationSystem;

class NavSurface : public Component {
 public:
  /// Sets the area explicitly (world space); its top face is the walking height.
  void SetArea(const Bounds& area);
  /// Goes back to taking the area from the renderers.
  void ClearArea();
  bool HasExplicitArea() const { return _explicitArea; }
  /// The area in use (the renderers' box when none was set).
  Bounds Area();
  /// The walking height: the top of the area.
  float Height();

  float CellSize() const { return _cellSize; }
  /// Throws unless the size is greater than 0.
  void SetCellSize(float size);
  float AgentRadius() const { return _agentRadius; }
  /// Throws for a negative radius.
  void SetAgentRadius(float radius);
  float AgentHeight() const { return _agentHeight; }
  /// Throws for a negative height.
  void SetAgentHeight(float height);

  /// Builds the grid again on the next query (after the ground's renderers changed).
  void Refresh() { ++_settingsVersion; }
  /// Bumped every time the grid is rebuilt: a path made before may be out of date.
  std::uint64_t Version();
  /// The grid, brought up to date.
  const NavGrid& Grid();

  /// Whether the area's rectangle (ignoring height and obstacles) holds `p` on x/z.
  bool Covers(Vector3 p);
  bool IsWalkable(Vector3 p);
  /// The walkable point nearest to `p`; false when the surface has none.
  bool ClosestPoint(Vector3 p, Vector3& out);
  /// Where a walker at `from` ends when it tries to move by `offset`: it stays on the walkable area,
  /// stopping at its edge and sliding along it. `from` is first brought onto the surface.
  Vector3 Slide(Vector3 from, Vector3 offset);
  /// A path from `from` to `to` over this surface (both are first brought onto it). False, with an
  /// invalid path, when the surface has no walkable point.
  bool CalculatePath(Vector3 from, Vector3 to, NavPath& path);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  /// The versions of what the grid is built from: settings, own transform, obstacles.
  struct BuiltFrom {
    std::uint64_t settings = 0;
    std::uint64_t transform = 0;
    std::uint64_t obstacles = 0;
    bool operator==(const BuiltFrom&) const = default;
  };
  void EnsureBuilt();
  NavigationSystem& Navigation();
  BuiltFrom Sources();
  Bounds RendererBounds() const;
  Vector3 Lift(Vector2 p) { return {p.x, _height, p.y}; }

  bool _explicitArea = false;
  Bounds _area;
  float _cellSize = 0.25f;
  float _agentRadius = 0.5f;
  float _agentHeight = 2.0f;
  std::uint64_t _settingsVersion = 1;

  NavGrid _grid;
  Bounds _builtArea;
  float _height = 0.0f;
  bool _built = false;
  BuiltFrom _builtFrom;
  std::uint64_t _version = 0;
  bool _warnedEmpty = false;
  std::uint32_t _navPlace = ~std::uint32_t{0};  // its place in the navigation system's list
  NavigationSystem* _navigation = nullptr;
};

}  // namespace Engine
