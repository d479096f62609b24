#include "content/autoplay/road_planner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Content::Autoplay {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float kSampleStep = 0.25f;
/// Inside a range by this much a sample counts fully; the weight fades to 0 this much further out.
constexpr float kRangeInset = 0.5f;
constexpr float kRangeFade = 0.6f;
/// A road closer than this to a tower's centre walks through it.
constexpr float kTowerClearance = 1.3f;
/// The base needs this much room from every tower at the road's end.
constexpr float kBaseClearance = 2.4f;
/// An enemy this close to the road's end (on the ground) walks into the base's trigger volume.
constexpr float kBaseReach = 2.8f;

/// Corners that turn by more than about 110 degrees cost up to kSharpTurnCost (a full reversal).
constexpr float kSharpTurnCosine = -0.35f;
constexpr float kSharpTurnCost = 2.5f;
/// Towers beyond this many are left out of the score.
constexpr std::size_t kMaxScoredTowers = 256;
/// Road inside a range that a tower's one gun can make good use of: beyond it, more of the same
/// range adds less and less (the tower shoots one enemy at a time).
constexpr float kUsefulCoverage = 7.0f;
/// What merely bringing the column past a tower is worth: it shoots for as long as the column
/// takes to pass, however short the stretch.
constexpr float kVisitValue = 6.0f;
constexpr float kVisitLength = 1.5f;

Vector2 XZ(Vector3 p) {
  return {p.x, p.z};
}

/// The worth of `covered` units of road inside one tower's range.
float TowerValue(float covered) {
  return kUsefulCoverage * (1.0f - std::exp(-covered / kUsefulCoverage)) +
         kVisitValue * std::min(1.0f, covered / kVisitLength);
}

float RangeWeight(float distance, float radius) {
  const float full = radius - kRangeInset;
  if (distance <= full) return 1.0f;
  if (distance >= full + kRangeFade) return 0.0f;
  return 1.0f - (distance - full) / kRangeFade;
}

/// Seeded numbers whose sequence depends on nothing but the seed.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : _engine(seed) {}
  /// Uniform in [0, 1).
  float Unit() { return static_cast<float>(static_cast<double>(_engine() >> 11) * 0x1.0p-53); }
  float Range(float min, float max) { return min + (max - min) * Unit(); }
  int Index(std::size_t count) {
    return static_cast<int>(
        std::min<std::size_t>(count - 1, static_cast<std::size_t>(Unit() * static_cast<float>(count))));
  }
  /// Normal with mean 0 and deviation 1 (Box–Muller).
  float Normal() {
    const float u = std::max(Unit(), 1e-7f);
    const float v = Unit();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * v);
  }

 private:
  std::mt19937_64 _engine;
};

class Search {
 public:
  explicit Search(const RoadProblem& problem) : _problem(problem), _numbers(problem.seed) {}

  std::vector<Vector3> Run() {
    std::vector<Vector2> best;
    float bestScore = -1e30f;
    for (const auto& start : StartingTours()) {
      std::vector<Vector2> corners = start;
      float score = Score(corners);
      Climb(corners, score);
      if (score > bestScore) {
        bestScore = score;
        best = corners;
      }
    }
    return CutRoad(Road(best), _problem.budget);
  }

  float Score(const std::vector<Vector2>& corners) const { return ScoreRoad(_problem, Road(corners)); }

 private:
  std::vector<Vector3> Road(const std::vector<Vector2>& corners) const {
    std::vector<Vector3> road{_problem.start};
    for (Vector2 c : corners) road.push_back({c.x, _problem.start.y, c.y});
    return road;
  }

  Vector2 Clamp(Vector2 p) const { return glm::clamp(p, _problem.areaMin, _problem.areaMax); }

  /// Greedy tours that circle each tower in turn, nearest first, turning either way.
  std::vector<std::vector<Vector2>> StartingTours() const {
    std::vector<std::vector<Vector2>> tours;
    for (float turn : {1.0f, -1.0f})
      for (bool alternate : {false, true}) tours.push_back(Tour(turn, alternate));
    if (_problem.towers.empty())
      tours.push_back({Clamp(XZ(_problem.start) + Vector2{0.0f, -_problem.budget})});
    return tours;
  }

  std::vector<Vector2> Tour(float turn, bool alternate) const {
    std::vector<Vector2> corners;
    std::vector<TowerInfo> left = _problem.towers;
    Vector2 at = XZ(_problem.start);
    float length = 0.0f;
    while (!left.empty() && length < _problem.budget * 1.2f) {
      auto nearest = std::min_element(left.begin(), left.end(), [&](const TowerInfo& a, const TowerInfo& b) {
        return glm::distance(XZ(a.position), at) < glm::distance(XZ(b.position), at);
      });
      const Vector2 center = XZ(nearest->position);
      const float orbit = std::clamp(nearest->radius * 0.55f, kTowerClearance + 0.4f, nearest->radius - 0.6f);
      const Vector2 from = at - center;
      const float angle0 = std::atan2(from.y, from.x);
      for (float step : {0.8f, 2.0f, 3.2f}) {
        const float angle = angle0 + turn * step;
        const Vector2 corner = Clamp(center + orbit * Vector2{std::cos(angle), std::sin(angle)});
        length += glm::distance(at, corner);
        corners.push_back(corner);
        at = corner;
      }
      left.erase(nearest);
      if (alternate) turn = -turn;
    }
    return corners;
  }

  void Climb(std::vector<Vector2>& corners, float& score) {
    constexpr int kSteps = 1400;
    float temperature = 2.0f;
    std::vector<Vector2> best = corners;
    float bestScore = score;
    for (int step = 0; step < kSteps; ++step) {
      const float progress = static_cast<float>(step) / kSteps;
      std::vector<Vector2> trial = corners;
      Mutate(trial, 2.0f * (1.0f - progress) + 0.15f);
      const float trialScore = Score(trial);
      const float gain = trialScore - score;
      if (gain >= 0.0f || _numbers.Unit() < std::exp(gain / temperature)) {
        corners = std::move(trial);
        score = trialScore;
        if (score > bestScore) {
          best = corners;
          bestScore = score;
        }
      }
      temperature = 2.0f * (1.0f - progress) + 0.01f;
    }
    corners = std::move(best);
    score = bestScore;
  }

  void Mutate(std::vector<Vector2>& corners, float spread) {
    const float kind = _numbers.Unit();
    if (corners.empty() || kind < 0.15f) {
      // A new corner on a random segment.
      const std::size_t at =
          corners.empty() ? 0 : static_cast<std::size_t>(_numbers.Index(corners.size() + 1));
      const Vector2 a = at == 0 ? XZ(_problem.start) : corners[at - 1];
      const Vector2 b =
          at < corners.size() ? corners[at] : a + Vector2{_numbers.Normal(), _numbers.Normal()} * 3.0f;
      const Vector2 mid = (a + b) * 0.5f + Vector2{_numbers.Normal(), _numbers.Normal()} * spread;
      corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(at), Clamp(mid));
    } else if (kind < 0.25f && corners.size() > 1) {
      corners.erase(corners.begin() + _numbers.Index(corners.size()));
    } else if (kind < 0.35f && !_problem.towers.empty()) {
      // A corner onto a point well inside some tower's range.
      const TowerInfo& tower =
          _problem.towers[static_cast<std::size_t>(_numbers.Index(_problem.towers.size()))];
      const float angle = _numbers.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
      const float orbit =
          std::clamp(tower.radius * _numbers.Range(0.35f, 0.75f), kTowerClearance + 0.3f, tower.radius);
      corners[static_cast<std::size_t>(_numbers.Index(corners.size()))] =
          Clamp(XZ(tower.position) + orbit * Vector2{std::cos(angle), std::sin(angle)});
    } else {
      Vector2& corner = corners[static_cast<std::size_t>(_numbers.Index(corners.size()))];
      corner = Clamp(corner + Vector2{_numbers.Normal(), _numbers.Normal()} * spread);
    }
    // Corners past the budget shape nothing.
    float length = 0.0f;
    Vector2 at = XZ(_problem.start);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      length += glm::distance(at, corners[i]);
      at = corners[i];
      if (length > _problem.budget) {
        corners.resize(i + 1);
        break;
      }
    }
  }

  const RoadProblem& _problem;
  Numbers _numbers;
};

}  // namespace

float RoadLength(const std::vector<Vector3>& road) {
  float length = 0.0f;
  for (std::size_t i = 1; i < road.size(); ++i) length += glm::distance(road[i - 1], road[i]);
  return length;
}

std::vector<Vector3> CutRoad(const std::vector<Vector3>& road, float length) {
  std::vector<Vector3> cut;
  float walked = 0.0f;
  for (std::size_t i = 0; i < road.size(); ++i) {
    if (i == 0) {
      cut.push_back(road[0]);
      continue;
    }
    const float segment = glm::distance(road[i - 1], road[i]);
    if (walked + segment >= length) {
      const float t = segment > 0.0f ? (length - walked) / segment : 0.0f;
      cut.push_back(glm::mix(road[i - 1], road[i], t));
      return cut;
    }
    walked += segment;
    cut.push_back(road[i]);
  }
  return cut;
}

std::vector<Vector3> Resample(const std::vector<Vector3>& road, float step) {
  std::vector<Vector3> points;
  if (road.empty()) return points;
  points.push_back(road.front());
  float carried = 0.0f;  // distance walked since the last point put out
  for (std::size_t i = 1; i < road.size(); ++i) {
    const Vector3 a = road[i - 1];
    const float segment = glm::distance(a, road[i]);
    float along = step - carried;
    while (along <= segment) {
      points.push_back(glm::mix(a, road[i], segment > 0.0f ? along / segment : 0.0f));
      along += step;
    }
    carried = segment - (along - step);
  }
  if (glm::distance(points.back(), road.back()) > 1e-4f) points.push_back(road.back());
  return points;
}

float ScoreRoad(const RoadProblem& problem, const std::vector<Vector3>& road) {
  if (road.size() < 2) return 0.0f;
  // The road as the level will see it: cut at the budget. Walked without copies (this runs in the
  // search's inner loop).
  float total = 0.0f;
  Vector2 end = XZ(road.front());
  for (std::size_t i = 1; i < road.size(); ++i) {
    const float segment = glm::distance(road[i - 1], road[i]);
    if (total + segment >= problem.budget) {
      end = XZ(glm::mix(road[i - 1], road[i], segment > 0.0f ? (problem.budget - total) / segment : 0.0f));
      total = problem.budget;
      break;
    }
    total += segment;
    end = XZ(road[i]);
  }
  if (total <= 0.0f) return 0.0f;

  float score = 0.0f;
  float walked = 0.0f;
  // Units of road inside each tower's range (weighted by RangeWeight).
  float covered[kMaxScoredTowers] = {};
  const std::size_t towers = std::min(problem.towers.size(), kMaxScoredTowers);
  // Most samples lie far outside most ranges, where a tower's weight is 0 and the road clears it:
  // beyond the square of this reach (a little over the distance where both hold) a sample skips the
  // tower without taking a root, and the score comes out the same to the last bit.
  float reach[kMaxScoredTowers];
  for (std::size_t t = 0; t < towers; ++t) {
    const float limit = std::max(problem.towers[t].radius - kRangeInset + kRangeFade, kTowerClearance);
    reach[t] = limit * limit * 1.001f;
  }
  for (std::size_t i = 1; i < road.size() && walked < total; ++i) {
    const Vector2 a = XZ(road[i - 1]);
    const Vector2 b = XZ(road[i]);
    const float segment = std::min(glm::distance(road[i - 1], road[i]), total - walked);
    if (segment <= 0.0f) continue;
    const Vector2 direction = (b - a) / glm::distance(a, b);
    const int samples = std::max(1, static_cast<int>(std::ceil(segment / kSampleStep)));
    const float ds = segment / static_cast<float>(samples);
    for (int k = 0; k < samples; ++k) {
      const Vector2 mid = a + direction * (ds * (static_cast<float>(k) + 0.5f));
      const float left = total - (walked + ds * (static_cast<float>(k) + 0.5f));
      for (std::size_t t = 0; t < towers; ++t) {
        const TowerInfo& tower = problem.towers[t];
        const Vector2 offset = XZ(tower.position) - mid;
        if (glm::dot(offset, offset) > reach[t]) continue;
        const float d = glm::length(offset);
        covered[t] += RangeWeight(d, tower.radius) * ds;
        if (d < kTowerClearance) score -= 3.0f * ds;
      }
      const float toEnd = glm::distance(mid, end);
      // The base shoots at the column's head as it arrives.
      if (toEnd <= problem.baseRadius - kRangeInset) score += 0.5f * problem.baseWeight * ds;
      // A road that passes by its own end before it gets there walks the column into the base early.
      if (left > kBaseReach && toEnd < kBaseReach) score -= 8.0f * ds;
    }
    walked += segment;
  }
  for (std::size_t t = 0; t < towers; ++t) score += TowerValue(covered[t]);
  // A finger turns, it does not fold back: hairpins cost (they also draw as spikes).
  for (std::size_t i = 1; i + 1 < road.size(); ++i) {
    const Vector2 in = XZ(road[i]) - XZ(road[i - 1]);
    const Vector2 out = XZ(road[i + 1]) - XZ(road[i]);
    const float lengths = glm::length(in) * glm::length(out);
    if (lengths <= 1e-6f) continue;
    const float cosine = glm::dot(in, out) / lengths;  // 1 straight on, −1 back the same way
    if (cosine < kSharpTurnCosine)
      score -= kSharpTurnCost * (kSharpTurnCosine - cosine) / (1.0f + kSharpTurnCosine);
  }
  for (const TowerInfo& tower : problem.towers)
    if (glm::distance(end, XZ(tower.position)) < kBaseClearance) score -= 6.0f;
  return score;
}

std::vector<Vector3> PlanRoad(const RoadProblem& problem) {
  return Search(problem).Run();
}

}  // namespace Content::Autoplay
