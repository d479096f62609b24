#pragma once
// NavigationSystem: the world's walkable surfaces, obstacles and agents.
//
// One per world, created on first use (World::System<NavigationSystem>() or Current()). Surfaces,
// obstacles and agents add themselves when enabled on an active object and leave when disabled. Each
// frame, after the per-frame calls, the system steers every agent that has a destination, by the
// frame's scaled time, in the order the agents were enabled. Everything here is deterministic.
//
// A point belongs to the surface whose area covers it on x/z with the walking height nearest to the
// point's own; a point no area covers belongs to the nearest surface. Paths stay on one surface.

#include <vector>

#include "platform/math/math.h"
#include "platform/navigation/nav_path.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

namespace Engine {

class NavAgent;
class NavObstacle;
class NavSurface;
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
  const std::vector<Ref<NavObstacle>>& Obstacles() const { return _obstacles; }

 private:
  template <class T>
  static void AddTo(std::vector<Ref<T>>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<Ref<T>>& list, T& item);

  World& _world;
  std::vector<Ref<NavSurface>> _surfaces;
  std::vector<Ref<NavObstacle>> _obstacles;
  std::vector<Ref<NavAgent>> _agents;
};

}  // namespace Engine
