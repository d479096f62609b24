#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <limits>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/world.h"

namespace Engine {

NavigationSystem& NavigationSystem::Current() {
  return World::Current().System<NavigationSystem>();
}

template <class T>
void NavigationSystem::AddTo(std::vector<Ref<T>>& list, T& item) {
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void NavigationSystem::RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  // Emptied rather than erased, so a walk over the list in progress stays valid.
  auto it = std::find(list.begin(), list.end(), Ref<T>(item));
  if (it != list.end()) *it = nullptr;
}

void NavigationSystem::Add(NavSurface& surface) {
  AddTo(_surfaces, surface);
}
void NavigationSystem::Remove(NavSurface& surface) {
  RemoveFrom(_surfaces, surface);
}
void NavigationSystem::Add(NavObstacle& obstacle) {
  AddTo(_obstacles, obstacle);
}
void NavigationSystem::Remove(NavObstacle& obstacle) {
  RemoveFrom(_obstacles, obstacle);
}
void NavigationSystem::Add(NavAgent& agent) {
  AddTo(_agents, agent);
}
void NavigationSystem::Remove(NavAgent& agent) {
  RemoveFrom(_agents, agent);
}

NavSurface* NavigationSystem::SurfaceAt(Vector3 p) {
  NavSurface* best = nullptr;
  bool bestCovers = false;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Ref<NavSurface>& ref : _surfaces) {
    NavSurface* s = ref.Get();
    if (s == nullptr || s->Grid().Empty()) continue;
    const bool covers = s->Covers(p);
    const float dy = std::abs(s->Height() - p.y);
    float score = dy;
    if (!covers) {
      const Bounds area = s->Area();
      const Vector3 lo = area.Min();
      const Vector3 hi = area.Max();
      const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
      const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
      score = std::sqrt(dx * dx + dz * dz + dy * dy);
    }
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
  if (surface == nullptr || !surface->ClosestPoint(p, q) || Distance(p, q) > maxDistance) return false;
  hit = q;
  return true;
}

void NavigationSystem::Update() {
  std::erase_if(_surfaces, [](const Ref<NavSurface>& r) { return !r; });
  std::erase_if(_obstacles, [](const Ref<NavObstacle>& r) { return !r; });
  std::erase_if(_agents, [](const Ref<NavAgent>& r) { return !r; });
  const float dt = _world.Clocks().DeltaTime();
  // Agents enabled during the walk join from the next frame.
  const std::size_t count = _agents.size();
  for (std::size_t i = 0; i < count; ++i) {
    NavAgent* agent = _agents[i].Get();
    if (agent == nullptr || !agent->IsActiveAndEnabled()) continue;
    Guard("NavAgent steering", [&] { agent->Steer(dt); });
  }
}

}  // namespace Engine
