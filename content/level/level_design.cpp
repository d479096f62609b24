/*
 * Derives the ground and gathering boxes from a level's design and checks the design's values.
 * Validate stops at the first bad value by throwing, so its order matters: sizes are checked
 * before the boxes made from them are compared, and the grid's dimensions before the cells that
 * must fit in them.
 */
#include "content/level/level_design.h"

#include <fmt/format.h>

#include <cmath>

namespace Content::Level {

namespace {

[[noreturn]] void Fail(const char* path, const std::string& detail) {
  throw Engine::JsonError(path, detail);
}

void CheckFinite(const char* path, Engine::Vector3 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    Fail(path, fmt::format("expected finite numbers (got {}, {}, {})", v.x, v.y, v.z));
}

// Compares x and z only. The edges count as inside, and a NaN in either coordinate fails the test.
bool OnGround(const Engine::Bounds& ground, Engine::Vector3 p) {
  const Engine::Vector3 min = ground.Min();
  const Engine::Vector3 max = ground.Max();
  return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z;
}

}  // namespace

// Size.y is the depth along z, and Center.y is not read. The default centre z of 10.5 with size 8
// x 3.5 gives x from -4 to 4 and z from 8.75 to 12.25, with y from 0 to 1.
Engine::Bounds LevelDesign::GatheringBounds() const {
  const Engine::Vector3 min{Gathering.Center.x - Gathering.Size.x * 0.5f, 0.0f,
                            Gathering.Center.z - Gathering.Size.y * 0.5f};
  const Engine::Vector3 max{Gathering.Center.x + Gathering.Size.x * 0.5f, 1.0f,
                            Gathering.Center.z + Gathering.Size.y * 0.5f};
  return Engine::Bounds::FromMinMax(min, max);
}

// The second member holds half sizes: the default 14 x 26 ground gives extents 7 and 13, so it
// reaches from -7 to 7 and from -13 to 13.
Engine::Bounds LevelDesign::GroundArea() const {
  return {{0.0f, 0.0f, 0.0f}, {Ground.Size.x * 0.5f, 0.0f, Ground.Size.y * 0.5f}};
}

void LevelDesign::Validate() const {
  using Engine::CheckRange;
  CheckRange("Ground.Size.x", Ground.Size.x, kMinSize, kMaxGroundSide);
  CheckRange("Ground.Size.y", Ground.Size.y, kMinSize, kMaxGroundSide);
  const Engine::Bounds ground = GroundArea();

  CheckRange("Gathering.Size.x", Gathering.Size.x, kMinSize, kMaxGroundSide);
  CheckRange("Gathering.Size.y", Gathering.Size.y, kMinSize, kMaxGroundSide);
  const Engine::Bounds gathering = GatheringBounds();
  // Two opposite corners are enough, since both boxes are aligned to the axes.
  if (!OnGround(ground, gathering.Min()) || !OnGround(ground, gathering.Max()))
    Fail("Gathering", "the box must lie on the ground");

  CheckRange("Enemies.Count", Enemies.Count, 0, kMaxEnemies);
  if (Enemies.Count > 0 && Enemies.Templates.empty())
    Fail("Enemies.Templates", "enemies need at least one template");
  // The radius is kept free on both sides, so twice its value must leave some width. With the
  // default 8 x 3.5 box, 0.8 passes (1.6 < 3.5) and 1.75 is refused (3.5 is not less than 3.5).
  // The negated comparison also refuses NaN.
  if (!(Enemies.SpacingRadius >= 0.0f) ||
      2.0f * Enemies.SpacingRadius >= std::min(Gathering.Size.x, Gathering.Size.y))
    Fail("Enemies.SpacingRadius",
         fmt::format("the gathering box must be wider than twice the spacing radius on both sides (got {})",
                     Enemies.SpacingRadius));

  CheckFinite("Grid.Position", Grid.Position);
  CheckRange("Grid.CellWidth", Grid.CellWidth, 0, kMaxGridCells);
  CheckRange("Grid.CellHeight", Grid.CellHeight, 0, kMaxGridCells);
  CheckRange("Grid.CellSize", Grid.CellSize, kMinSize, kMaxGroundSide);
  // Cells count from 0, so a 2 x 2 grid takes indices 0 and 1, and a grid with a zero side accepts
  // no manual cell.
  for (std::size_t i = 0; i < Grid.ManualCells.size(); ++i) {
    const auto& cell = Grid.ManualCells[i];
    if (cell._x < 0 || cell._x >= Grid.CellWidth || cell._y < 0 || cell._y >= Grid.CellHeight)
      Fail("Grid.ManualCells", fmt::format("cell {} lies outside the {} x {} grid (got {}, {})", i,
                                           Grid.CellWidth, Grid.CellHeight, cell._x, cell._y));
  }

  CheckRange("Towers.Count", Towers.Count, 0, kMaxTowers);
  CheckRange("Towers.Radius", Towers.Radius, kMinSize, kMaxGroundSide);
  CheckRange("Towers.Damage", Towers.Damage, 0, kMaxDamage);

  // LevelContext::RoadStart() calls back() on this list, which needs at least one point.
  if (Road.Start.size() != 2)
    Fail("Road.Start", fmt::format("the road has two authored points (got {})", Road.Start.size()));
  for (const Engine::Vector3& p : Road.Start)
    if (!OnGround(ground, p)) Fail("Road.Start", "the road must start on the ground");
  if (Road.StartPath.size() > kMaxPathPoints)
    Fail("Road.StartPath",
         fmt::format("expected at most {} points (got {})", kMaxPathPoints, Road.StartPath.size()));
  for (const Engine::Vector3& p : Road.StartPath) CheckFinite("Road.StartPath", p);
  // Zero must pass here, because LengthLimit reads it as no limit of the level's own.
  CheckRange("Road.MaxLength", Road.MaxLength, 0.0f, kMaxRoadLength);
  CheckRange("Road.Width", Road.Width, kMinSize, kMaxRoadWidth);

  CheckRange("Base.Radius", Base.Radius, kMinSize, kMaxGroundSide);
  CheckRange("Base.Damage", Base.Damage, 0, kMaxDamage);
  if (Base.GunCount < 1 || Base.GunCount > 4)
    Fail("Base.GunCount", fmt::format("the base has 1 to 4 guns (got {})", Base.GunCount));

  CheckFinite("Grenade.Offset", Grenade.Offset);
  CheckFinite("Camera.Position", Camera.Position);
  CheckFinite("Camera.Euler", Camera.Euler);
  // Both ends are excluded, and the negated form refuses NaN as well.
  if (!(Camera.FieldOfView > 0.0f && Camera.FieldOfView < 179.0f))
    Fail("Camera.FieldOfView",
         fmt::format("the field of view must lie in (0, 179) (got {})", Camera.FieldOfView));
  CheckFinite("Light.Euler", Light.Euler);
  CheckRange("Light.Intensity", Light.Intensity, 0.0f, kMaxLightIntensity);
}

}  // namespace Content::Level
