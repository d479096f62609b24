#include "content/autoplay/autoplay_bot.h"

#include <algorithm>

#include "content/autoplay/road_planner.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"

namespace Content::Autoplay {

namespace {

using Engine::Vector2;
using Engine::Vector3;

/// Corners keep this far from the ground's edges.
constexpr float kEdgeMargin = 1.2f;
/// The planned road stays this much under the level's maximum, so the finger lifts before the limit.
constexpr float kLengthMargin = 0.6f;
/// A blast catches an enemy whose capsule reaches into it: counted a little inside that.
constexpr float kCatchMargin = 0.3f;
/// Strokes the bot draws again after the level cancelled one.
constexpr int kMaxPlans = 3;
/// The throw waits this long after the column sets off, so that velocities are known.
constexpr float kFirstLook = 0.25f;
/// Latest throw after the column set off.
constexpr float kLastLook = 15.0f;

Vector2 ScreenOf(const Engine::Camera& camera, Vector3 world) {
  const Vector3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

void AutoplayBot::BeforeFrame(Engine::World& world, const ILevelView& view) {
  switch (_phase) {
    case Phase::WaitForDrawing:
      if (!view.CanDraw() || view.Camera() == nullptr) return;
      Plan(view);
      _phase = Phase::Drawing;
      Draw(world, view);
      return;
    case Phase::Drawing:
      Draw(world, view);
      return;
    case Phase::WaitForPath:
      if (view.IsPathBuilt()) {
        _phase = Phase::Watching;
      } else if (view.CanDraw() && _plans < kMaxPlans) {
        _phase = Phase::WaitForDrawing;
      }
      return;
    case Phase::Watching:
      Watch(world, view);
      return;
    case Phase::Aiming:
      Aim(world, view);
      return;
    case Phase::Done:
      return;
  }
}

void AutoplayBot::Plan(const ILevelView& view) {
  const Engine::Bounds area = view.DrawableArea();
  RoadProblem problem;
  problem.start = view.RoadStart();
  problem.start.y = area.center.y;
  problem.towers = view.Towers();
  problem.budget = std::max(0.0f, view.MaxRoadLength() - kLengthMargin);
  problem.areaMin = Vector2{area.Min().x, area.Min().z} + kEdgeMargin;
  problem.areaMax = Vector2{area.Max().x, area.Max().z} - kEdgeMargin;
  problem.baseRadius = view.BaseAt(problem.start).radius;
  problem.seed = _seed + static_cast<std::uint64_t>(_plans);
  if (_style.road == RoadStyle::Straight) {
    const float room = std::max(0.0f, problem.start.z - problem.areaMin.y);
    _road = {problem.start, problem.start - Vector3{0.0f, 0.0f, std::min(problem.budget, room)}};
  } else {
    _road = PlanRoad(problem);
  }
  _stroke = Resample(_road, kStrokeStep);
  _strokeIndex = 0;
  _roadEnd = _road.back();
  ++_plans;
}

void AutoplayBot::Draw(Engine::World& world, const ILevelView& view) {
  Engine::Input& input = world.InputState();
  const Engine::Camera* camera = view.Camera();
  // The level ends the stroke itself at its length limit, or cancels it: the finger lifts.
  const bool ended = _strokeIndex > 0 && !view.CanDraw();
  if (camera == nullptr || ended || _strokeIndex >= _stroke.size()) {
    input.ReleaseMouse(0);
    _phase = Phase::WaitForPath;
    return;
  }
  input.SetMousePosition(ScreenOf(*camera, _stroke[_strokeIndex]));
  if (_strokeIndex == 0) input.PressMouse(0);
  ++_strokeIndex;
}

void AutoplayBot::TrackEnemies(const ILevelView& view, float dt) {
  std::map<std::uintptr_t, Vector3> positions;
  for (const EnemyInfo& enemy : view.LivingEnemies()) {
    positions[enemy.id] = enemy.position;
    auto last = _lastPositions.find(enemy.id);
    if (last == _lastPositions.end() || dt <= 0.0f) continue;
    const Vector3 measured = (enemy.position - last->second) / dt;
    auto velocity = _velocities.find(enemy.id);
    _velocities[enemy.id] = velocity == _velocities.end() ? measured : (velocity->second + measured) * 0.5f;
  }
  _lastPositions = std::move(positions);
}

AutoplayBot::Group AutoplayBot::DensestGroup(const ILevelView& view, float horizon) const {
  std::vector<Vector3> ahead;
  for (const EnemyInfo& enemy : view.LivingEnemies()) {
    auto velocity = _velocities.find(enemy.id);
    const Vector3 v = velocity == _velocities.end() ? Vector3{0.0f} : velocity->second;
    Vector3 p = enemy.position + v * horizon;
    p.y = enemy.position.y;
    ahead.push_back(p);
  }
  const float reach = view.Grenade().radius + kCatchMargin;
  auto countAround = [&](Vector3 c) {
    return static_cast<int>(std::count_if(ahead.begin(), ahead.end(), [&](Vector3 p) {
      return glm::distance(Vector2{p.x, p.z}, Vector2{c.x, c.z}) <= reach;
    }));
  };
  Group best;
  for (const Vector3& candidate : ahead) {
    // The candidate itself, then the middle of what it catches.
    Vector3 sum{0.0f};
    int members = 0;
    for (const Vector3& p : ahead)
      if (glm::distance(Vector2{p.x, p.z}, Vector2{candidate.x, candidate.z}) <= reach) {
        sum += p;
        ++members;
      }
    const Vector3 middle = sum / static_cast<float>(std::max(members, 1));
    for (const Vector3& c : {candidate, middle}) {
      const int count = countAround(c);
      if (count > best.count) best = {c, count};
    }
  }
  const Engine::Bounds area = view.DrawableArea();
  best.center.x = std::clamp(best.center.x, area.Min().x, area.Max().x);
  best.center.z = std::clamp(best.center.z, area.Min().z, area.Max().z);
  best.center.y = area.center.y;
  return best;
}

void AutoplayBot::Watch(Engine::World& world, const ILevelView& view) {
  const float dt = world.Clocks().DeltaTime();
  TrackEnemies(view, dt);
  _watchSeconds += dt;
  const auto button = view.GrenadeButton();
  const Engine::Camera* camera = view.Camera();
  if (!_style.grenade || !button || camera == nullptr || _watchSeconds < kFirstLook) return;

  const float horizon = view.Grenade().flightTime + static_cast<float>(kAimFrames) / 60.0f;
  const Group group = DensestGroup(view, horizon);
  if (group.count == 0) return;
  _peakCount = std::max(_peakCount, group.count);
  const float alarm = view.BaseAt(_roadEnd).radius + 2.0f;
  const auto enemies = view.LivingEnemies();
  const bool headNearBase = std::any_of(enemies.begin(), enemies.end(), [&](const EnemyInfo& e) {
    return glm::distance(Vector2{e.position.x, e.position.z}, Vector2{_roadEnd.x, _roadEnd.z}) < alarm;
  });
  const bool passedPeak = _peakCount >= 3 && group.count <= _peakCount - 1;
  const bool everyone = group.count == static_cast<int>(enemies.size()) && group.count >= 2;
  if (!passedPeak && !everyone && !headNearBase && _watchSeconds < kLastLook) return;

  _aimFrom = *button;
  _aimFrame = 0;
  world.InputState().SetMousePosition(_aimFrom);
  world.InputState().PressMouse(0);
  _phase = Phase::Aiming;
}

void AutoplayBot::Aim(Engine::World& world, const ILevelView& view) {
  const Engine::Camera* camera = view.Camera();
  TrackEnemies(view, world.Clocks().DeltaTime());
  ++_aimFrame;
  if (camera == nullptr || _aimFrame > kAimFrames) {
    world.InputState().ReleaseMouse(0);
    _phase = Phase::Done;
    return;
  }
  const float horizon = view.Grenade().flightTime + static_cast<float>(kAimFrames - _aimFrame) / 60.0f;
  const Group group = DensestGroup(view, horizon);
  if (group.count > 0) _grenadeTarget = group.center;
  const Vector3 target = _grenadeTarget.value_or(_roadEnd);
  const float t = static_cast<float>(_aimFrame) / static_cast<float>(kAimFrames);
  world.InputState().SetMousePosition(glm::mix(_aimFrom, ScreenOf(*camera, target), t));
}

}  // namespace Content::Autoplay
