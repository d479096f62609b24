/*
 * Runs the three member lists by one scheme: each member stores its own index, leaving empties the
 * entry, and Update closes the gaps before it steers the agents. The obstacle list has a twin,
 * _obstacleMoves, which joining, leaving and closing up must change at the same indices. Queries
 * first choose a surface with SurfaceAt and then leave the work to that surface. Obstacle changes
 * reach the surfaces only as a version number, which they compare with the one they were built
 * from.
 */
#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <limits>

#include "platform/core/prefetch.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

NavigationSystem& NavigationSystem::Current() {
  return World::Current().System<NavigationSystem>();
}

template <class T>
bool NavigationSystem::AddTo(Members<T>& list, T& item) {
  std::uint32_t& place = item._navPlace;
  // The index alone proves nothing, so the entry must also refer to this very item. A new member
  // holds kNoPlace, fails the bound test and is appended; one already listed is refused, so
  // enabling twice adds no second entry.
  if (place < list.items.size() && list.items[place].Get() == &item) return false;
  place = static_cast<std::uint32_t>(list.items.size());
  list.items.emplace_back(item);
  return true;
}

template <class T>
bool NavigationSystem::RemoveFrom(Members<T>& list, T& item) {
  std::uint32_t& place = item._navPlace;
  const bool listed = place < list.items.size() && list.items[place].Get() == &item;
  if (listed) {
    // Emptied rather than erased, so a walk over the list in progress stays valid.
    list.items[place] = nullptr;
    ++list.emptied;
  }
  place = kNoPlace;
  return listed;
}

template <class T, class F>
void NavigationSystem::CloseUp(Members<T>& list, F&& kept) {
  if (list.emptied == 0) return;
  std::size_t to = 0;
  for (std::size_t from = 0; from < list.items.size(); ++from) {
    T* item = list.items[from].Get();
    if (item == nullptr) continue;
    // `to` never passes `from`, so no entry is overwritten before it is read. With A, empty, C the
    // list keeps A at 0, moves C from 2 to 1, reports kept(2, 1) and shrinks to two entries.
    item->_navPlace = static_cast<std::uint32_t>(to);
    kept(from, to);
    list.items[to++] = list.items[from];
  }
  list.items.resize(to);
  list.emptied = 0;
}

void NavigationSystem::Add(NavSurface& surface) {
  AddTo(_surfaces, surface);
}
void NavigationSystem::Remove(NavSurface& surface) {
  RemoveFrom(_surfaces, surface);
}
void NavigationSystem::Add(NavObstacle& obstacle) {
  if (!AddTo(_obstacles, obstacle)) return;
  // Lands at the index AddTo has just given the obstacle, since both vectors have the same length.
  // The version stored is today's, so joining does not count as a move later.
  _obstacleMoves.push_back({&obstacle.transform(), obstacle.transform().Version()});
  ++_obstaclesVersion;
}
void NavigationSystem::Remove(NavObstacle& obstacle) {
  // Read before RemoveFrom, which resets the member's place to kNoPlace; the twin entry could not
  // be found afterwards.
  const std::uint32_t place = obstacle._navPlace;
  if (!RemoveFrom(_obstacles, obstacle)) return;
  _obstacleMoves[place].transform = nullptr;
  ++_obstaclesVersion;
}
void NavigationSystem::Add(NavAgent& agent) {
  AddTo(_agents, agent);
}
void NavigationSystem::Remove(NavAgent& agent) {
  RemoveFrom(_agents, agent);
}

std::uint64_t NavigationSystem::ObstaclesVersion() {
  // No transform anywhere was marked moved since the last look: every obstacle stands where it did.
  const std::uint64_t latest = Detail::TransformVersion();
  if (latest == _scannedTransforms) return _obstaclesVersion;
  _scannedTransforms = latest;
  bool moved = false;
  for (std::size_t i = 0; i < _obstacleMoves.size(); ++i) {
    ObstacleMove& m = _obstacleMoves[i];
    if (m.transform == nullptr || !_obstacles.items[i] || m.transform->Version() == m.version) continue;
    m.version = m.transform->Version();
    moved = true;
  }
  // One step is enough however many obstacles moved, because surfaces test versions for equality
  // only.
  if (moved) ++_obstaclesVersion;
  return _obstaclesVersion;
}

NavSurface* NavigationSystem::SurfaceAt(Vector3 p) {
  NavSurface* best = nullptr;
  bool bestCovers = false;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Ref<NavSurface>& ref : _surfaces.items) {
    NavSurface* s = ref.Get();
    // Grid() brings the surface up to date first, so a surface whose obstacles now leave no
    // walkable cell is passed over.
    if (s == nullptr || s->Grid().Empty()) continue;
    const bool covers = s->Covers(p);
    const float dy = std::abs(s->Height() - p.y);
    float score = dy;
    if (!covers) {
      const Bounds area = s->Area();
      const Vector3 lo = area.Min();
      const Vector3 hi = area.Max();
      // Distance outside the area along one axis, zero within it: for an area from 0 to 5 on x, a
      // point at 7 gives max(-7, 0, 2) = 2.
      const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
      const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
      score = std::sqrt(dx * dx + dz * dz + dy * dy);
    }
    // Covering outranks distance: a surface 10 below the point that covers it beats one 1 away
    // that does not. On equal scores the surface that joined first stays.
    if ((covers && !bestCovers) || (covers == bestCovers && score < bestScore)) {
      best = s;
      bestCovers = covers;
      bestScore = score;
    }
  }
  return best;
}

bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, NavPath& path) {
  path.Clear();
  NavSurface* surface = SurfaceAt(from);
  if (surface == nullptr || !surface->CalculatePath(from, to, path)) return false;
  if (SurfaceAt(to) != surface) path.status = NavPathStatus::PathPartial;
  return true;
}

bool NavigationSystem::SamplePosition(Vector3 p, float maxDistance, Vector3& hit) {
  NavSurface* surface = SurfaceAt(p);
  Vector3 q;
  // The distance includes height: a point 3 above walkable ground fails with a maxDistance of 2.
  // `hit` is written only on success.
  if (surface == nullptr || !surface->ClosestPoint(p, q) || Distance(p, q) > maxDistance) return false;
  hit = q;
  return true;
}

namespace {
/// How many agents ahead the steering walk asks for the next one.
constexpr std::size_t kAgentsAhead = 6;
}  // namespace

void NavigationSystem::Update() {
  CloseUp(_surfaces, [](std::size_t, std::size_t) {});
  CloseUp(_obstacles,
          [this](std::size_t from, std::size_t to) { _obstacleMoves[to] = _obstacleMoves[from]; });
  // Closing up shortens only the obstacle list; this cuts the leftover tail so that both have
  // equal length again before the next Add.
  _obstacleMoves.resize(_obstacles.items.size());
  CloseUp(_agents, [](std::size_t, std::size_t) {});
  const float dt = _world.Clocks().DeltaTime();
  // The list holds exactly the agents enabled on an active object (one disabled during the walk has
  // left an empty entry), so the walk needs no other test. Agents enabled during it join next frame.
  const std::size_t count = _agents.items.size();
  // Walks by index because an agent enabled during a Steer call may grow the vector and move its
  // storage, which would break an iterator.
  for (std::size_t i = 0; i < count; ++i) {
    if (count >= kPrefetchFrom && i + kAgentsAhead < count) _agents.items[i + kAgentsAhead].Prefetch();
    NavAgent* agent = _agents.items[i].Get();
    if (agent == nullptr) continue;
    Guard("NavAgent steering", [&] { agent->Steer(dt); });
  }
}

}  // namespace Engine
