#pragma once
// ILevelView: what the autoplay bot sees of the level it plays, whoever built and started it.
//
// LevelContextView reads it from the newest level in a world (the LevelContext whose object is not
// being destroyed), so the same bot plays a level built by the autoplay runner or by the game loop.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Content::Level {
class LevelContext;
}

namespace Content::Autoplay {

struct TowerInfo {
  Engine::Vector3 position{0.0f};
  /// Detection radius.
  float radius = 0.0f;
};

struct EnemyInfo {
  /// Stable while the enemy exists; tells the same enemy apart from frame to frame.
  std::uintptr_t id = 0;
  Engine::Vector3 position{0.0f};
};

struct GrenadeInfo {
  float radius = 0.0f;
  /// Seconds from the release to the blast.
  float flightTime = 0.0f;
};

class ILevelView {
 public:
  virtual ~ILevelView() = default;

  /// The camera the level is seen through (screen points are its), or null before there is one.
  virtual Engine::Camera* Camera() const = 0;
  /// Whether a stroke may begin now: the level is started and the towers stand.
  virtual bool CanDraw() const = 0;
  /// Where the drawn road continues from.
  virtual Engine::Vector3 RoadStart() const = 0;
  /// The longest road a stroke may draw.
  virtual float MaxRoadLength() const = 0;
  /// The drawable ground's top face (a flat box at its height).
  virtual Engine::Bounds DrawableArea() const = 0;
  virtual std::vector<TowerInfo> Towers() const = 0;
  /// Detection radius of the base that will stand at the road's end, and its number of guns.
  virtual TowerInfo BaseAt(Engine::Vector3 position) const = 0;
  /// Whether the enemies' path is complete (the column is walking).
  virtual bool IsPathBuilt() const = 0;
  virtual std::vector<EnemyInfo> LivingEnemies() const = 0;
  /// The screen point of the grenade button while it can be pressed.
  virtual std::optional<Engine::Vector2> GrenadeButton() const = 0;
  virtual GrenadeInfo Grenade() const = 0;
};

/// The view of the newest level in `world`; every query answers "nothing yet" while there is none.
class LevelContextView : public ILevelView {
 public:
  explicit LevelContextView(Engine::World& world) : _world(world) {}

  /// The level read now (looked up again when the one read before is gone or being replaced).
  Level::LevelContext* Context() const;

  Engine::Camera* Camera() const override;
  bool CanDraw() const override;
  Engine::Vector3 RoadStart() const override;
  float MaxRoadLength() const override;
  Engine::Bounds DrawableArea() const override;
  std::vector<TowerInfo> Towers() const override;
  TowerInfo BaseAt(Engine::Vector3 position) const override;
  bool IsPathBuilt() const override;
  std::vector<EnemyInfo> LivingEnemies() const override;
  std::optional<Engine::Vector2> GrenadeButton() const override;
  GrenadeInfo Grenade() const override;

 private:
  Engine::World& _world;
  mutable Engine::Ref<Level::LevelContext> _context;
};

}  // namespace Content::Autoplay
