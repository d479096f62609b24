#pragma once
// LevelDesign: everything a level designer sets for one level of the game, as plain records.
//
// World layout (units; y is up, the ground's top face is y = 0, centred on the level's origin):
//   - the camera looks at the level from the player's side (−z), so +z is the top of the screen;
//   - the enemies gather in a box on the ground and walk to the start of the road;
//   - the towers stand on a grid; the player draws the road from its authored start, and the base is
//     placed where the road ends.
// The JSON form of a level file is described in quillon_level_data.h.
//
// Ranges (a level file with a value outside them is refused when it is read, naming the member):
//   sizes and radii (Ground.Size, Gathering.Size, Grid.CellSize, Towers.Radius, Base.Radius)
//                                       kMinSize to kMaxGroundSide units
//   Enemies.Count 0 to kMaxEnemies      Towers.Count 0 to kMaxTowers
//   Grid.CellWidth, Grid.CellHeight 0 to kMaxGridCells each
//   Towers.Damage, Base.Damage 0 to kMaxDamage       Base.GunCount 1 to 4
//   Road.StartPath at most kMaxPathPoints points      Road.MaxLength 0 to kMaxRoadLength
//   Road.Width kMinSize to kMaxRoadWidth              Camera.FieldOfView above 0, below 179 degrees
//   Light.Intensity 0 to kMaxLightIntensity; every position and angle finite

#include <string>
#include <vector>

#include "gameplay/towers/grid.h"
#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/template.h"

namespace Content::Level {

/// The bounds of a level's values (see the ranges above).
inline constexpr float kMinSize = 0.01f;
inline constexpr float kMaxGroundSide = 100.0f;
inline constexpr int kMaxEnemies = 1000;
inline constexpr int kMaxTowers = 256;
inline constexpr int kMaxGridCells = 64;
inline constexpr int kMaxDamage = 1'000'000;
inline constexpr std::size_t kMaxPathPoints = 1000;
inline constexpr float kMaxRoadLength = 10'000.0f;
inline constexpr float kMaxRoadWidth = 10.0f;
inline constexpr float kMaxLightIntensity = 100.0f;

/// The drawable ground: a box whose top face is y = 0, centred on the level's origin.
struct GroundData {
  /// Width along x and depth along z.
  Engine::Vector2 Size{14.0f, 26.0f};
  Engine::Color Color{0.49f, 0.77f, 0.42f, 1.0f};
  /// The rim that frames the drawable ground.
  Engine::Color EdgeColor{0.36f, 0.62f, 0.32f, 1.0f};
  /// The land beyond the rim: seen, walked by thrown bodies, never drawn on.
  Engine::Color SurroundColor{0.30f, 0.52f, 0.60f, 1.0f};

  QUILLON_FIELDS(GroundData, Size, Color, EdgeColor, SurroundColor)
};

/// Where the enemies wait for the road: a box on the ground.
struct GatheringData {
  /// Centre on the ground (y is ignored: the box stands on the ground).
  Engine::Vector3 Center{0.0f, 0.0f, 10.5f};
  /// Width along x and depth along z.
  Engine::Vector2 Size{8.0f, 3.5f};
  Engine::Color Color{0.72f, 0.58f, 0.40f, 1.0f};

  QUILLON_FIELDS(GatheringData, Center, Size, Color)
};

struct EnemiesData {
  /// Each enemy is one of these, picked at random ("Enemy", "EnemyTough").
  std::vector<Engine::Template> Templates;
  int Count = 5;
  /// Least distance between two enemies in the gathering box, and the margin from its sides.
  float SpacingRadius = 0.8f;

  QUILLON_FIELDS(EnemiesData, Templates, Count, SpacingRadius)
};

/// The tower field. With manual cells only those cells are used, in list order; without, the
/// towers take random cells.
struct GridData {
  Engine::Vector3 Position{0.0f, 0.0f, 0.0f};
  int CellWidth = 2;
  int CellHeight = 2;
  float CellSize = 3.0f;
  std::vector<Quillon::Towers::CellInfo> ManualCells;

  QUILLON_FIELDS(GridData, Position, CellWidth, CellHeight, CellSize, ManualCells)
};

struct TowersData {
  int Count = 3;
  /// Detection radius of every tower.
  float Radius = 4.0f;
  /// Damage of one shot of a tower's gun.
  int Damage = 10;

  QUILLON_FIELDS(TowersData, Count, Radius, Damage)
};

struct RoadData {
  /// The two authored points of the road: where the drawn road continues from.
  std::vector<Engine::Vector3> Start{{0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 8.0f}};
  /// The points every enemy path begins with; empty: the road's two authored points.
  std::vector<Engine::Vector3> StartPath;
  /// The longest road a stroke of this level may draw; 0: RoadConfig::MaxDistance(). A length above
  /// RoadConfig's is cut to it (the road's own monitor ends the stroke there).
  float MaxLength = 0.0f;
  /// Width of the road's surface; its edge is drawn a little wider.
  float Width = 1.1f;
  Engine::Color Color{0.93f, 0.84f, 0.62f, 1.0f};
  Engine::Color EdgeColor{0.64f, 0.50f, 0.33f, 1.0f};

  /// The preset path points: StartPath, or Start when StartPath is empty.
  const std::vector<Engine::Vector3>& PathStart() const { return StartPath.empty() ? Start : StartPath; }
  /// The length at which this level's stroke ends: MaxLength when set, else `configured`, and never
  /// above `configured`.
  float LengthLimit(float configured) const {
    return MaxLength > 0.0f && MaxLength < configured ? MaxLength : configured;
  }

  QUILLON_FIELDS(RoadData, Start, StartPath, MaxLength, Width, Color, EdgeColor)
};

/// The player's base, placed at the road's end.
struct BaseData {
  float Radius = 4.0f;
  int Damage = 10;
  /// 1 to 4.
  int GunCount = 2;

  QUILLON_FIELDS(BaseData, Radius, Damage, GunCount)
};

struct GrenadeData {
  /// Where the held grenade hangs: z along the finger's ray from the camera, x and y a fixed shift.
  Engine::Vector3 Offset{0.0f, -0.3f, 3.0f};

  QUILLON_FIELDS(GrenadeData, Offset)
};

/// The main camera, framing the level in portrait.
struct CameraData {
  Engine::Vector3 Position{0.0f, 27.0f, -19.0f};
  /// Pitch, yaw and roll in degrees.
  Engine::Vector3 Euler{58.0f, 0.0f, 0.0f};
  /// Vertical field of view in degrees.
  float FieldOfView = 50.0f;
  /// Drawn where no sky is set.
  Engine::Color Background{0.55f, 0.78f, 0.95f, 1.0f};

  QUILLON_FIELDS(CameraData, Position, Euler, FieldOfView, Background)
};

/// The level's sun: a directional light.
struct LightData {
  Engine::Vector3 Euler{50.0f, -30.0f, 0.0f};
  Engine::Color Color{1.0f, 0.96f, 0.88f, 1.0f};
  float Intensity = 1.1f;

  QUILLON_FIELDS(LightData, Euler, Color, Intensity)
};

struct LevelDesign {
  /// Shown at the top of the screen.
  std::string Title;
  /// Shown at the bottom of the screen until the road is drawn; empty: none.
  std::string Hint;
  /// Shown in the same place once the road is drawn, until the grenade is taken; empty: none.
  std::string GrenadeHint;
  GroundData Ground;
  GatheringData Gathering;
  EnemiesData Enemies;
  GridData Grid;
  TowersData Towers;
  RoadData Road;
  BaseData Base;
  GrenadeData Grenade;
  CameraData Camera;
  LightData Light;

  /// The gathering box as the enemy spawner takes it: its floor on the ground.
  Engine::Bounds GatheringBounds() const;
  /// The top face of the drawable ground, as a flat box at y = 0.
  Engine::Bounds GroundArea() const;

  /// Throws Engine::JsonError naming the field for values no level can be built from.
  void Validate() const;

  QUILLON_FIELDS(LevelDesign, Title, Hint, GrenadeHint, Ground, Gathering, Enemies, Grid, Towers, Road, Base,
                 Grenade, Camera, Light)
};

}  // namespace Content::Level
