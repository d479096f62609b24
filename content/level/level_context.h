#pragma once
// LevelContext: the root component of a built level. It holds the level's design, the shared assets
// created fresh for this level, and references to the level's main parts.
//
// The templates that the level instantiates while it is played (towers, the base, the grenade
// launcher) take their tuning and shared assets from the LevelContext above them. Tests and the
// autoplay bot read the level through it.

#include <memory>
#include <vector>

#include "content/level/level_design.h"
#include "content/meta/tower_upgrade.h"
#include "gameplay/level/level_assets.h"
#include "platform/camera/camera.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Canvas;
}
namespace Quillon::Drawing {
class BrushInput;
class DrawBar;
}  // namespace Quillon::Drawing
namespace Quillon::Enemies {
class EnemiesCounter;
class EnemiesSpawner;
class EnemiesStart;
}  // namespace Quillon::Enemies
namespace Quillon::Grenade {
class GrenadeButton;
class GrenadeLauncher;
}  // namespace Quillon::Grenade
namespace Quillon::Level {
class LevelHandler;
}
namespace Quillon::Road {
class PathBuilder;
class RoadBuilder;
class RoadEndingMonitor;
}  // namespace Quillon::Road
namespace Toolkit::Cameras {
class CameraState;
class CameraStateSwitcher;
}  // namespace Toolkit::Cameras

namespace Quillon::Towers {
class Grid;
class PlayerBase;
class TowerIndependent;
class TowerSpawner;
}  // namespace Quillon::Towers

namespace Content::Level {

/// Physics layer of the drawable ground: the drawing ray and the grenade's aim test it alone.
inline constexpr int kGroundLayer = 8;
/// Physics layer of the enemies: towers, the base and the grenade query it.
inline constexpr int kEnemyLayer = 9;

/// The shared assets of one level, all created fresh when the level is built.
using Quillon::Level::LevelAssets;

/// References to the parts of a built level (empty once a part is gone).
struct LevelParts {
  Engine::Ref<Engine::Camera> camera;
  /// The camera rig's states; the blast changes to cameraShake, which hands back to the level's.
  Engine::Ref<Toolkit::Cameras::CameraStateSwitcher> cameraStates;
  std::shared_ptr<Toolkit::Cameras::CameraState> cameraShake;
  Engine::Ref<Engine::GameObject> ground;
  Engine::Ref<Quillon::Level::LevelHandler> levelHandler;
  Engine::Ref<Quillon::Drawing::BrushInput> brush;
  Engine::Ref<Quillon::Road::RoadBuilder> road;
  Engine::Ref<Quillon::Road::RoadEndingMonitor> roadMonitor;
  Engine::Ref<Quillon::Road::PathBuilder> pathBuilder;
  Engine::Ref<Quillon::Enemies::EnemiesSpawner> enemiesSpawner;
  Engine::Ref<Quillon::Enemies::EnemiesStart> enemiesStart;
  Engine::Ref<Quillon::Enemies::EnemiesCounter> enemiesCounter;
  Engine::Ref<Quillon::Towers::Grid> grid;
  Engine::Ref<Quillon::Towers::TowerSpawner> towerSpawner;
  Engine::Ref<Quillon::Grenade::GrenadeLauncher> grenadeLauncher;
  Engine::Ref<Quillon::Grenade::GrenadeButton> grenadeButton;
  Engine::Ref<Quillon::Drawing::DrawBar> drawBar;
  Engine::Ref<Engine::GameObject> cancelCross;
  /// The drawing hint, when the level has one.
  Engine::Ref<Engine::GameObject> hint;
  Engine::Ref<Engine::Canvas> hud;
};

class LevelContext : public Engine::Component {
 public:
  LevelContext(std::shared_ptr<const LevelDesign> design, std::shared_ptr<const LevelAssets> assets);

  /// The LevelContext on `object` or above it; null when `object` is not inside a level.
  static LevelContext* Above(const Engine::GameObject& object);
  /// As Above; throws std::logic_error naming `what` when there is none.
  static LevelContext& Require(const Engine::GameObject& object, const char* what);

  const LevelDesign& Design() const { return *_design; }
  const LevelAssets& Assets() const { return *_assets; }
  LevelParts& Parts() { return _parts; }
  const LevelParts& Parts() const { return _parts; }
  /// What the bought tower upgrades add to this level's towers and base (taken when it was built).
  const Meta::TowerBonus& Bonus() const { return _bonus; }
  void SetBonus(Meta::TowerBonus bonus) { _bonus = bonus; }

  /// The towers placed so far, in placing order.
  std::vector<Quillon::Towers::TowerIndependent*> Towers() const;
  /// The player's base, once the road has been drawn.
  Quillon::Towers::PlayerBase* Base() const;
  /// The road's length drawn so far (0 before a stroke and after a cancel's clear).
  float RoadLength() const;
  /// The longest road a stroke of this level draws (its own limit, or RoadConfig's).
  float RoadLengthLimit() const;
  /// The last authored road point: where a stroke should begin.
  Engine::Vector3 RoadStart() const { return _design->Road.Start.back(); }

 private:
  std::shared_ptr<const LevelDesign> _design;
  std::shared_ptr<const LevelAssets> _assets;
  LevelParts _parts;
  Meta::TowerBonus _bonus;
};

}  // namespace Content::Level
