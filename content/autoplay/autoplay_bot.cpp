/*
 * Plays a level through the pointer alone, as a state machine that BeforeFrame advances by one
 * step per frame. Plan turns the level's view into a road and a stroke of evenly spaced points,
 * and Draw feeds one point per frame. Once the path is built, Watch estimates enemy velocities and
 * picks the moment for the grenade, and Aim drags it to the predicted group. Mistakes come from
 * one seeded noise stream, so the order of draws from it decides a run as much as the seed does.
 */
#include "content/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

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
/// A wobbling finger keeps this far inside the ground's edges.
constexpr float kWobbleInset = 0.3f;
/// Latest throw after the column set off.
constexpr float kLastLook = 15.0f;

// Drops the depth that the projection returns, as the pointer needs only x and y.
Vector2 ScreenOf(const Engine::Camera& camera, Vector3 world) {
  const Vector3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

void AutoplayBot::BeforeFrame(Engine::World& world, const ILevelView& view) {
  switch (_phase) {
    case Phase::WaitForDrawing:
      if (!view.CanDraw() || view.Camera() == nullptr) return;
      // A player takes a moment to put the finger down.
      _waitedSeconds += world.Clocks().DeltaTime();
      // Only the first stroke waits for the reaction time. After a cancelled stroke _plans is
      // above 0 and the bot draws again at once.
      if (_plans == 0 && _waitedSeconds < _style.noise.reaction) return;
      Plan(view);
      _phase = Phase::Drawing;
      // The first point goes out in the same frame as the plan, while the check above still holds.
      Draw(world, view);
      return;
    case Phase::Drawing:
      Draw(world, view);
      return;
    case Phase::WaitForPath:
      // Drawing being allowed again without a built path means the stroke was cancelled. After
      // kMaxPlans strokes the bot stays in this phase unless the path gets built after all.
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
  // With the chance at 0 no numbers are drawn, so the noise stream is left untouched for later
  // uses. A chance of 1 drops every tower, because NextUniform stays below 1.
  if (_style.noise.missTowerChance > 0.0f) {
    std::vector<TowerInfo> seen;
    for (const TowerInfo& tower : problem.towers)
      if (NextUniform() >= _style.noise.missTowerChance) seen.push_back(tower);
    problem.towers = std::move(seen);
  }
  // A limit of 10 leaves a budget of 9.4; a limit under the margin gives 0 instead of a negative
  // length.
  problem.budget = std::max(0.0f, view.MaxRoadLength() - kLengthMargin);
  // The second component of these vectors holds the world's z. A ground from -10 to 10 allows
  // corners from -8.8 to 8.8.
  problem.areaMin = Vector2{area.Min().x, area.Min().z} + kEdgeMargin;
  problem.areaMax = Vector2{area.Max().x, area.Max().z} - kEdgeMargin;
  problem.baseRadius = view.BaseAt(problem.start).radius;
  // Each new attempt plans with another seed: seed 1 gives 1, 2, 3 for the three strokes.
  problem.seed = _seed + static_cast<std::uint64_t>(_plans);
  if (_style.road == RoadStyle::Straight) {
    // With the start at z = 8 and the lower limit at -8.8 there is room for 16.8 units; a budget
    // of 12 then ends the road at z = -4.
    const float room = std::max(0.0f, problem.start.z - problem.areaMin.y);
    _road = {problem.start, problem.start - Vector3{0.0f, 0.0f, std::min(problem.budget, room)}};
  } else {
    _road = PlanRoad(problem);
  }
  // The lower bound keeps a stub of road even when the style asks for 0. The cut happens before
  // resampling, so the stroke and _roadEnd both end where the finger lifts.
  const float lift = std::clamp(_style.noise.liftAt, 0.05f, 1.0f);
  if (lift < 1.0f) _road = CutRoad(_road, RoadLength(_road) * lift);
  _stroke = Resample(_road, kStrokeStep);
  if (_style.noise.wobble > 0.0f) Wobble(area);
  _strokeIndex = 0;
  _roadEnd = _road.back();
  ++_plans;
}

float AutoplayBot::NextUniform() {
  // SplitMix64: the same numbers for the same seed on every machine and library.
  std::uint64_t z = (_noiseState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift keeps the top 24 bits, which a float holds exactly. The largest result is therefore
  // (2^24 - 1) / 2^24, and rounding cannot bring it up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void AutoplayBot::Wobble(const Engine::Bounds& area) {
  // Two sine waves of random phase and wavelength (3 to 7 units) along the road, growing in over
  // the first units so the stroke still starts where the road does.
  constexpr float kTwoPi = 6.2831853f;
  const float phase1 = NextUniform() * kTwoPi;
  const float phase2 = NextUniform() * kTwoPi;
  const float wave1 = 3.0f + 4.0f * NextUniform();
  const float wave2 = 3.0f + 4.0f * NextUniform();
  // The offsets go into a copy, because step directions and distances must come from the unbent
  // stroke; bending in place would feed each shift into the next step.
  std::vector<Vector3> bent = _stroke;
  float along = 0.0f;
  for (std::size_t i = 1; i < _stroke.size(); ++i) {
    const Vector3 step = _stroke[i] - _stroke[i - 1];
    const float length = glm::length(step);
    along += length;
    // Repeated points have no direction, and dividing by their length would give invalid
    // coordinates.
    if (length <= 1e-6f) continue;
    // The step turned by a quarter in the ground plane: a step along -z gives the side +x.
    const Vector3 side{-step.z / length, 0.0f, step.x / length};
    const float wave =
        0.6f * std::sin(kTwoPi * along / wave1 + phase1) + 0.4f * std::sin(kTwoPi * along / wave2 + phase2);
    // At 0.5 units along the road only a quarter of the wave applies, and from 2 units on all of
    // it.
    const float ramp = std::min(1.0f, along / 2.0f);
    Vector3 p = _stroke[i] + side * (wave * ramp * _style.noise.wobble);
    // The wave stays on the ground: a finger that leaves it cancels the stroke.
    p.x = std::clamp(p.x, area.Min().x + kWobbleInset, area.Max().x - kWobbleInset);
    p.z = std::clamp(p.z, area.Min().z + kWobbleInset, area.Max().z - kWobbleInset);
    bent[i] = p;
  }
  _stroke = std::move(bent);
}

// Sends one stroke point per call and lifts the finger on the call after the last one, so a stroke
// of 5 points takes 6 calls. Either way it ends in WaitForPath, which tells a built path from a
// cancelled one.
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
  // The position is set before the press, so the finger lands on the road's start and not where
  // the pointer was.
  input.SetMousePosition(ScreenOf(*camera, _stroke[_strokeIndex]));
  if (_strokeIndex == 0) input.PressMouse(0);
  ++_strokeIndex;
}

// Measures velocity as the change in position over dt and averages it with the previous estimate:
// readings of 2 and then 4 give 3. An enemy seen for the first time, or a frame without elapsed
// time, yields no new estimate.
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
  // Replacing the whole map forgets enemies that are gone. Their old velocities remain, but are
  // looked up only for living ones.
  _lastPositions = std::move(positions);
}

// Moves every living enemy ahead by its velocity, then tries each predicted position and the
// middle of the enemies within reach of it as blast centres. Distances ignore height. With no
// enemies the count is 0, which callers must check before using the centre.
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
      // Strictly greater, so on a tie the centre found first stays.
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
  if (!_style.grenade || !button || camera == nullptr || _watchSeconds < kFirstLook + _style.noise.reaction)
    return;

  // The blast comes after the drag and the flight: 8 frames at 60 per second and a flight of 1
  // second look 1.13 seconds ahead. A negative timing error may not push the look into the past.
  const float horizon = std::max(
      0.0f, view.Grenade().flightTime + static_cast<float>(kAimFrames) / 60.0f + _style.noise.grenadeTiming);
  const Group group = DensestGroup(view, horizon);
  if (group.count == 0) return;
  _peakCount = std::max(_peakCount, group.count);
  const float alarm = view.BaseAt(_roadEnd).radius + 2.0f;
  const auto enemies = view.LivingEnemies();
  const bool headNearBase = std::any_of(enemies.begin(), enemies.end(), [&](const EnemyInfo& e) {
    return glm::distance(Vector2{e.position.x, e.position.z}, Vector2{_roadEnd.x, _roadEnd.z}) < alarm;
  });
  // Once a group of at least 3 has been seen, losing one member counts as past the best moment: a
  // peak of 4 followed by 3 triggers the throw.
  const bool passedPeak = _peakCount >= 3 && group.count <= _peakCount - 1;
  // At least two are required, or the first enemy to appear alone would draw the grenade.
  const bool everyone = group.count == static_cast<int>(enemies.size()) && group.count >= 2;
  if (!passedPeak && !everyone && !headNearBase && _watchSeconds < kLastLook) return;

  _aimFrom = *button;
  _aimFrame = 0;
  // The error is chosen once per throw; a new one each frame would make the finger jitter during
  // the drag.
  if (_style.noise.aimError > 0.0f) {
    const float angle = NextUniform() * 6.2831853f;
    _aimOffset = Vector3{std::cos(angle), 0.0f, std::sin(angle)} * _style.noise.aimError;
  }
  world.InputState().SetMousePosition(_aimFrom);
  world.InputState().PressMouse(0);
  _phase = Phase::Aiming;
}

void AutoplayBot::Aim(Engine::World& world, const ILevelView& view) {
  const Engine::Camera* camera = view.Camera();
  TrackEnemies(view, world.Clocks().DeltaTime());
  // Counted first, so calls 1 to 8 move the finger and the ninth releases it.
  ++_aimFrame;
  if (camera == nullptr || _aimFrame > kAimFrames) {
    world.InputState().ReleaseMouse(0);
    _phase = Phase::Done;
    return;
  }
  // The remaining drag shrinks from 7 frames to 0, so the prediction keeps pointing at the same
  // moment of impact.
  const float horizon =
      std::max(0.0f, view.Grenade().flightTime + static_cast<float>(kAimFrames - _aimFrame) / 60.0f +
                         _style.noise.grenadeTiming);
  const Group group = DensestGroup(view, horizon);
  // If the group vanishes during the drag the last target is kept; if there was none at all, the
  // road's end is used.
  if (group.count > 0) _grenadeTarget = group.center;
  const Vector3 target = _grenadeTarget.value_or(_roadEnd) + _aimOffset;
  const float t = static_cast<float>(_aimFrame) / static_cast<float>(kAimFrames);
  // At the last drag frame t is 1, so the finger is on the target itself when the release follows.
  world.InputState().SetMousePosition(glm::mix(_aimFrom, ScreenOf(*camera, target), t));
}

}  // namespace Content::Autoplay
