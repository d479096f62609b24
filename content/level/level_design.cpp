#include "content/level/level_design.h"

#include <fmt/format.h>

#include <cmath>

namespace Content::Level {

namespace {

[[noreturn]] void Fail(const char* path, const std::string& detail) { throw Engine::JsonError(path, detail); }

bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

bool OnGround(const Engine::Bounds& ground, Engine::Vector3 p) {
  const Engine::Vector3 min = ground.Min();
  const Engine::Vector3 max = ground.Max();
  return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z;
}

}  // namespace

Engine::Bounds LevelDesign::GatheringBounds() const {
  const Engine::Vector3 min{Gathering.Center.x - Gathering.Size.x * 0.5f, 0.0f, Gathering.Center.z - Gathering.Size.y * 0.5f};
  const Engine::Vector3 max{Gathering.Center.x + Gathering.Size.x * 0.5f, 1.0f, Gathering.Center.z + Gathering.Size.y * 0.5f};
  return Engine::Bounds::FromMinMax(min, max);
}

Engine::Bounds LevelDesign::GroundArea() const {
  return {{0.0f, 0.0f, 0.0f}, {Ground.Size.x * 0.5f, 0.0f, Ground.Size.y * 0.5f}};
}

void LevelDesign::Validate() const {
  if (!Positive(Ground.Size.x) || !Positive(Ground.Size.y)) Fail("Ground.Size", "both sides must be positive");
  const Engine::Bounds ground = GroundArea();

  if (!Positive(Gathering.Size.x) || !Positive(Gathering.Size.y)) Fail("Gathering.Size", "both sides must be positive");
  const Engine::Bounds gathering = GatheringBounds();
  if (!OnGround(ground, gathering.Min()) || !OnGround(ground, gathering.Max()))
    Fail("Gathering", "the box must lie on the ground");

  if (Enemies.Count < 0) Fail("Enemies.Count", "must not be negative");
  if (Enemies.Count > 0 && Enemies.Templates.empty()) Fail("Enemies.Templates", "enemies need at least one template");
  if (!(Enemies.SpacingRadius >= 0.0f) || 2.0f * Enemies.SpacingRadius >= std::min(Gathering.Size.x, Gathering.Size.y))
    Fail("Enemies.SpacingRadius",
         fmt::format("the gathering box must be wider than twice the spacing radius {} on both sides",
                     Enemies.SpacingRadius));

  if (Grid.CellWidth < 0 || Grid.CellHeight < 0) Fail("Grid", "the cell counts must not be negative");
  if (!Positive(Grid.CellSize)) Fail("Grid.CellSize", "must be positive");
  for (std::size_t i = 0; i < Grid.ManualCells.size(); ++i) {
    const auto& cell = Grid.ManualCells[i];
    if (cell._x < 0 || cell._x >= Grid.CellWidth || cell._y < 0 || cell._y >= Grid.CellHeight)
      Fail("Grid.ManualCells", fmt::format("cell {} ({}, {}) lies outside the {} x {} grid", i, cell._x, cell._y,
                                           Grid.CellWidth, Grid.CellHeight));
  }

  if (Towers.Count < 0) Fail("Towers.Count", "must not be negative");
  if (!Positive(Towers.Radius)) Fail("Towers.Radius", "must be positive");
  if (Towers.Damage < 0) Fail("Towers.Damage", "must not be negative");

  if (Road.Start.size() != 2)
    Fail("Road.Start", fmt::format("the road has two authored points, found {}", Road.Start.size()));
  for (const Engine::Vector3& p : Road.Start)
    if (!OnGround(ground, p)) Fail("Road.Start", "the road must start on the ground");
  if (!(Road.MaxLength >= 0.0f) || !std::isfinite(Road.MaxLength)) Fail("Road.MaxLength", "must not be negative");
  if (!Positive(Road.Width)) Fail("Road.Width", "must be positive");

  if (!Positive(Base.Radius)) Fail("Base.Radius", "must be positive");
  if (Base.Damage < 0) Fail("Base.Damage", "must not be negative");
  if (Base.GunCount < 1 || Base.GunCount > 4) Fail("Base.GunCount", "the base has 1 to 4 guns");

  if (!(Camera.FieldOfView > 0.0f && Camera.FieldOfView < 179.0f)) Fail("Camera.FieldOfView", "must lie in (0, 179)");
  if (!(Light.Intensity >= 0.0f)) Fail("Light.Intensity", "must not be negative");
}

}  // namespace Content::Level
