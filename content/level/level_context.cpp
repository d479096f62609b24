/*
 * Answers questions about a level from its live parts at the moment of the call, with nothing
 * cached. The towers and the base are found by component under the tower spawner, and the road
 * length comes from the road monitor. A part that is unset or gone gives an empty list, null or 0.
 */
#include "content/level/level_context.h"

#include <fmt/format.h>

#include <stdexcept>

#include "gameplay/road/road_config.h"
#include "gameplay/road/road_ending_monitor.h"
#include "gameplay/towers/player_base.h"
#include "gameplay/towers/tower_independent.h"
#include "gameplay/towers/tower_spawner.h"

namespace Content::Level {

LevelContext::LevelContext(std::shared_ptr<const LevelDesign> design,
                           std::shared_ptr<const LevelAssets> assets)
    : _design(std::move(design)), _assets(std::move(assets)) {
  // Tests the members because the parameters are already moved from. Design() and Assets()
  // dereference them unchecked, so null must stop here.
  if (!_design || !_assets)
    throw std::invalid_argument("LevelContext.LevelContext: a level needs its design and its assets");
}

LevelContext* LevelContext::Above(const Engine::GameObject& object) {
  return object.GetComponentInParent<LevelContext>();
}

LevelContext& LevelContext::Require(const Engine::GameObject& object, const char* what) {
  if (LevelContext* context = Above(object)) return *context;
  throw std::logic_error(
      fmt::format("LevelContext.Require: build {} inside a level (got no LevelContext above \"{}\")", what,
                  object.Name()));
}

// Looks at the spawner's direct children only, and leaves out a tower whose destruction is
// requested while it is still attached.
std::vector<Quillon::Towers::TowerIndependent*> LevelContext::Towers() const {
  std::vector<Quillon::Towers::TowerIndependent*> towers;
  if (auto* spawner = _parts.towerSpawner.Get())
    for (Engine::Transform* child : spawner->transform().Children())
      if (auto* tower = child->gameObject().GetComponent<Quillon::Towers::TowerIndependent>())
        if (!child->gameObject().IsDestroyRequested()) towers.push_back(tower);
  return towers;
}

Quillon::Towers::PlayerBase* LevelContext::Base() const {
  if (auto* spawner = _parts.towerSpawner.Get())
    for (Engine::Transform* child : spawner->transform().Children())
      if (auto* base = child->gameObject().GetComponent<Quillon::Towers::PlayerBase>()) return base;
  return nullptr;
}

float LevelContext::RoadLength() const {
  const auto* monitor = _parts.roadMonitor.Get();
  return monitor != nullptr ? monitor->CurrentLength() : 0.0f;
}

// With a configured maximum of 40, a MaxLength of 25 gives 25, while 0 or 60 gives 40.
float LevelContext::RoadLengthLimit() const {
  return _design->Road.LengthLimit(Quillon::Road::RoadConfig::Instance().MaxDistance());
}

}  // namespace Content::Level
