#pragma once
// NavigationSystem: the world's walkable surfaces, obstacles and agents.
//
// One per world, created on first use (World::System<NavigationSystem>() or Current()). Surfaces,
// obstacles and agents add themselves when enabled on an active object and leave when disabled. Each
// frame, after the per-frame calls, the system steers every agent that has a destination, by the
// frame's scaled time, in the order the agents were enabled. Everything here is deterministic.
//
// Each member keeps its place in its list, so joining and leaving take the same time however many
// there are: one that leaves empties its entry (a walk in progress stays valid), and the entries are
// closed up, in order, before the next frame's walk.
//
// ObstaclesVersion() tells the surfaces when to carve again: it changes when an obstacle joins,
// leaves or changes its box, and when the transform of one has moved since it was last asked (looked
// at only when some transform anywhere has moved since then).
//
// A point belongs to the surface whose area covers it on x/z with the walking height nearest to the
// point's own; a point no area covers belongs to the nearest surface. Paths stay on one surface.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/navigation/nav_path.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

namespace Engine {

class NavAgent;
class NavObstacle;
class NavSurface;
class Transform;
class World;

class NavigationSystem : public EngineSystem {
 public:
  explicit NavigationSystem(World& world) : _world(world) {}

  /// The system of the running world.
  static NavigationSystem& Current();

  int Order() const override { return 10; }
  void Update() override;

  /// The surface `p` belongs to, or null when the world has no surface with a walkable point.
  NavSurface* SurfaceAt(Vector3 p);
  /// A path from `from` to `to` over the surface `from` belongs to. Complete when it reaches `to` (or
  /// the walkable point nearest to it), partial when `to` cannot be reached or lies on another surface.
  /// False, with an invalid path, when there is no surface.
  bool CalculatePath(Vector3 from, Vector3 to, NavPath& path);
  /// The walkable point nearest to `p` if it lies within `maxDistance`.
  bool SamplePosition(Vector3 p, float maxDistance, Vector3& hit);

  void Add(NavSurface& surface);
  void Remove(NavSurface& surface);
  void Add(NavObstacle& obstacle);
  void Remove(NavObstacle& obstacle);
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  /// Enabled obstacles, in the order they were enabled (entries of removed ones are empty).
  const std::vector<Ref<NavObstacle>>& Obstacles() const { return _obstacles.items; }
  /// Changes whenever the enabled obstacles, their boxes or their transforms may have changed.
  std::uint64_t ObstaclesVersion();
  /// Called by an enabled obstacle whose box changed.
  void ObstacleChanged() { ++_obstaclesVersion; }

  /// A member's place in its list when it is in none.
  static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};

 private:
  /// Members in the order they joined; those that left are empty entries until the list is closed up.
  template <class T>
  struct Members {
    std::vector<Ref<T>> items;
    std::size_t emptied = 0;
  };
  /// An obstacle's transform and the version it had when last looked at (parallel to the obstacles).
  struct ObstacleMove {
    const Transform* transform = nullptr;
    std::uint64_t version = 0;
  };

  template <class T>
  static bool AddTo(Members<T>& list, T& item);
  template <class T>
  static bool RemoveFrom(Members<T>& list, T& item);
  /// Drops the empty entries, keeping the order of the others; `kept(from, to)` hears of each move.
  template <class T, class F>
  static void CloseUp(Members<T>& list, F&& kept);

  World& _world;
  Members<NavSurface> _surfaces;
  Members<NavObstacle> _obstacles;
  Members<NavAgent> _agents;
  std::vector<ObstacleMove> _obstacleMoves;
  std::uint64_t _obstaclesVersion = 1;
  std::uint64_t _scannedTransforms = 0;  // Detail::TransformVersion() when the obstacles were last looked at
};

}  // namespace Engine
