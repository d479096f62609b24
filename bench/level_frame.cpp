// One frame of a running level: 50, 200 and 1000 enemies walking a drawn road through a field of 10,
// 50 and 200 towers that track and shoot them. The goal: 200 enemies and 50 towers under 0.3 ms a
// frame, headless.
//
// Each case builds a level from level data (as the game does, with the shipped configuration), starts
// it, lets a bot draw a straight road down the middle of the tower field and lets the column walk for
// two seconds. The 300 measured frames (5 s) then see the game's work: every enemy moving, towers
// turning, tracking, shooting and switching targets, enemies dying, damage numbers rising and fading.
// The level does not end within them (the column's head is still on the road). Counters: enemies
// alive and hit at the end, and heap allocations per frame (every operator new of the program is
// counted).
//
// Each size runs twice in a row, without the level pools (pools:0: every damage number, shot streak
// and burst built and destroyed) and with them (pools:1), and the program ends with the ratios
// (of the fastest repetitions). HitFrame adds ten hits a frame to the 200-enemy level (their numbers and
// shot streaks), the load the pools are for.
//
// LevelScale measures how the frame grows with the column: 200, 1,000 and 5,000 enemies with 50 towers
// on a wider field (its gathering area holds 5,000), with the pools. The goal: the time per enemy at
// 5,000 at most 1.5 times the time per enemy at 200. The sizes run in 5 rounds, each round one run of
// every size in turn, and the goal reads the median of the rounds' ratios: on a machine that others
// share, the load drifts over the minutes a run takes, and the two sizes of one round see the same
// load. Every other case runs 5 times; goals read the medians.
//
// LevelTeardown measures destroying the world of a started level of 1,000 and 5,000 enemies with 50
// towers on the wide field, its column walking: every object's OnDisabled and OnDestroyed, every
// routine stopped. It should grow with the number of objects, not with its square.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/goals.h"
#include "bench/support/run_times.h"
#include "content/autoplay/autoplay_bot.h"
#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "content/level/quillon_level_data.h"
#include "content/pools/level_pools.h"
#include "content/register_content.h"
#include "content/templates/game_templates.h"
#include "framework/events/event_manager.h"
#include "gameplay/enemies/enemies_config.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/towers/shot_tracer.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"
#include "platform/scene/world.h"

namespace {

/// Heap allocations made by the program so far.
std::atomic<long long> gAllocations{0};

}  // namespace

// The allocation counter: every allocation of the program passes here.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return ::operator new(size, align);
}
// The operator new above takes from malloc, so free is the match; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The run name Google Benchmark gives the case of these arguments.
std::string RunName(long pools, long enemies, long towers) {
  return "LevelFrame/pools:" + std::to_string(pools) + "/enemies:" + std::to_string(enemies) +
         "/towers:" + std::to_string(towers) + "/iterations:300";
}

/// Allocations per frame of each run, by run name.
std::map<std::string, double>& AllocationsPerFrame() {
  static std::map<std::string, double> allocations;
  return allocations;
}

/// A big level: the gathering box holds 1000 enemies (5000 on the wide field), the grid 210 cells
/// (towers take random ones).
std::shared_ptr<Content::Level::QuillonLevelData> BigLevel(int enemies, int towers, bool wide) {
  const Engine::Json json = Engine::ParseJson(R"({
    "$type": "QuillonLevelData", "Title": "Bench",
    "Ground": {"Size": [40, 64]},
    "Gathering": {"Center": [0, 0, 18], "Size": [32, 10]},
    "Enemies": {"Templates": ["Enemy", "EnemyTough"], "Count": 0, "SpacingRadius": 0.3},
    "Grid": {"Position": [0, 0, -6], "CellWidth": 15, "CellHeight": 14, "CellSize": 2.5},
    "Towers": {"Count": 0, "Radius": 4, "Damage": 10},
    "Road": {"Start": [[0, 0, 12], [0, 0, 11]]},
    "Camera": {"Position": [0, 70, -30], "Euler": [62, 0, 0], "FieldOfView": 60}
  })",
                                              "bench");
  Engine::Json level = json;
  // Level files hold at most 1,000 enemies; the scale case sets its count on the read design.
  level["Enemies"]["Count"] = std::min(enemies, 1000);
  level["Towers"]["Count"] = towers;
  if (wide) {
    level["Ground"]["Size"] = Engine::Json::array({80, 100});
    level["Gathering"]["Center"] = Engine::Json::array({0, 0, 28});
    level["Gathering"]["Size"] = Engine::Json::array({72, 28});
  }
  auto data =
      std::dynamic_pointer_cast<Content::Level::QuillonLevelData>(Engine::Assets::FromJson(level, "bench"));
  if (enemies > 1000) {
    data->Design.Enemies.Count = enemies;
    data->RefreshTemplate();
  }
  return data;
}

/// The level started, its road drawn and its column walking.
class RunningLevel {
 public:
  RunningLevel(int enemies, int towers, bool wide = false) : _world(Options()), _view(_world) {
    _world.Instantiate(BigLevel(enemies, towers, wide)->Template);
    _world.Step(kFrame);
    EventManager::Invoke(GameStatesEM::StartGame);
    Content::Autoplay::AutoplayBot bot(1, {.road = Content::Autoplay::RoadStyle::Straight, .grenade = false});
    for (int frame = 0; frame < 600 && !_view.IsPathBuilt(); ++frame) {
      bot.BeforeFrame(_world, _view);
      _world.Step(kFrame);
    }
    if (!_view.IsPathBuilt()) throw std::runtime_error("the bench level's road was not built");
    // Two seconds of walking: every enemy on its way, the first ones in range.
    for (int frame = 0; frame < 120; ++frame) _world.Step(kFrame);
  }

  void Step() { _world.Step(kFrame); }
  /// One frame with `hits` more hits than the towers make: each shows its number and its shot's streak.
  void StepWithHits(int hits) {
    const auto enemies = _view.Context()->Assets().enemies->ToArray();
    const Engine::Template shot = Engine::Templates::Get(Content::Templates::kShot);
    for (int i = 0; i < hits && !enemies.empty(); ++i) {
      Quillon::Enemies::EnemyHandler* enemy = enemies[_next++ % enemies.size()].Get();
      if (enemy == nullptr) continue;
      const Engine::Vector3 at = enemy->transform().Position();
      Quillon::Towers::ShotTracer::Fire(_world, shot, at + Engine::Vector3{3.0f, 1.6f, 0.0f}, at, 0.08f);
      enemy->DealDamage(0);
    }
    _world.Step(kFrame);
  }
  int Living() const { return static_cast<int>(_view.LivingEnemies().size()); }
  int Towers() const { return static_cast<int>(_view.Towers().size()); }
  /// Enemies that have been shot at least once.
  int Hit() const {
    int hit = 0;
    for (const auto& enemy : _view.Context()->Assets().enemies->ToArray())
      if (enemy && enemy->Health()->HealthCount() < _fullHealth) ++hit;
    return hit;
  }

 private:
  static Engine::WorldOptions Options() {
    Engine::WorldOptions options;
    options.seed = 1;
    return options;
  }

  Engine::World _world;
  Content::Autoplay::LevelContextView _view;
  std::size_t _next = 0;
  int _fullHealth = Quillon::Enemies::EnemiesConfig::Instance().Health();
};

void LevelFrame(benchmark::State& state) {
  Engine::ResetProcessState();
  Content::Pools::LevelPools::SetEnabled(state.range(0) != 0);
  {
    RunningLevel level(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const long long before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) level.Step();
    const double perFrame = static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before) /
                            static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    AllocationsPerFrame()[RunName(state.range(0), state.range(1), state.range(2))] = perFrame;
    state.counters["enemies"] = level.Living();
    state.counters["towers"] = level.Towers();
    state.counters["hit"] = level.Hit();
  }
  Engine::ResetProcessState();
}

/// range(0) enemies and 50 towers on the wide field, with the pools (range(1) is the round); counts
/// the frame's time per enemy.
void LevelScale(benchmark::State& state) {
  Engine::ResetProcessState();
  Content::Pools::LevelPools::SetEnabled(true);
  {
    RunningLevel level(static_cast<int>(state.range(0)), 50, true);
    for (auto _ : state) level.Step();
    state.counters["enemies"] = level.Living();
  }
  Engine::ResetProcessState();
}

/// The world of a level of range(0) enemies and 50 towers on the wide field, started and walking for
/// a few frames (no road: the column gathers); only its destruction is timed.
void LevelTeardown(benchmark::State& state) {
  Content::Pools::LevelPools::SetEnabled(true);
  for (auto _ : state) {
    state.PauseTiming();
    Engine::ResetProcessState();
    auto world = std::make_unique<Engine::World>();
    world->Instantiate(BigLevel(static_cast<int>(state.range(0)), 50, true)->Template);
    world->Step(kFrame);
    EventManager::Invoke(GameStatesEM::StartGame);
    for (int frame = 0; frame < 30; ++frame) world->Step(kFrame);
    std::size_t objects = 0;
    for (const auto& scene : world->Scenes()) objects += scene->ObjectCount();
    state.counters["objects"] = static_cast<double>(objects);
    state.ResumeTiming();
    world.reset();
  }
  Engine::ResetProcessState();
}

/// The rounds of LevelScale.
constexpr int kScaleRounds = 5;

/// The run name of LevelScale at `enemies` in `round`.
std::string ScaleName(int enemies, int round) {
  return "LevelScale/enemies:" + std::to_string(enemies) + "/round:" + std::to_string(round) +
         "/iterations:120/repeats:1";
}

/// The goal lines: the 200-enemy frame's time, and the time per enemy at 5,000 against 200.
void PrintGoals(const Bench::RunTimes& times) {
  std::printf("\nGoals (medians of the repetitions):\n");
  if (const auto frame = times.Pair(RunName(1, 200, 50), RunName(1, 200, 50)))
    Bench::PrintGoalAtMost("one frame, 200 enemies and 50 towers", frame->first / 1e6, 0.3, " ms");
  for (int enemies : {1000, 5000}) {
    // Per enemy at this size against per enemy at 200, round by round.
    std::vector<double> ratios, perEnemy, perEnemyAt200;
    for (int round = 0; round < kScaleRounds; ++round) {
      const auto pair = times.Pair(ScaleName(enemies, round), ScaleName(200, round));
      if (!pair) continue;
      perEnemy.push_back(pair->first / enemies);
      perEnemyAt200.push_back(pair->second / 200);
      ratios.push_back(perEnemy.back() / perEnemyAt200.back());
    }
    if (ratios.empty()) continue;
    char what[160];
    std::snprintf(what, sizeof what, "time per enemy at %d / at 200, %zu rounds (%.2f / %.2f us)", enemies,
                  ratios.size(), Bench::Median(perEnemy) / 1e3, Bench::Median(perEnemyAt200) / 1e3);
    if (enemies == 5000)
      Bench::PrintGoalAtMost(what, Bench::Median(ratios), 1.5);
    else
      std::printf("  %-76s %10.3f\n", what, Bench::Median(ratios));
  }
}

/// A frame of the 200-enemy level with 10 extra hits (a number and a streak each), without and with
/// the pools: what each hit costs, in time and allocations.
void HitFrame(benchmark::State& state) {
  Engine::ResetProcessState();
  Content::Pools::LevelPools::SetEnabled(state.range(0) != 0);
  {
    RunningLevel level(200, 50);
    for (int frame = 0; frame < 60; ++frame) level.StepWithHits(10);  // the pools reach their size
    const long long before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) level.StepWithHits(10);
    const double perFrame = static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before) /
                            static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    AllocationsPerFrame()["HitFrame/pools:" + std::to_string(state.range(0)) + "/iterations:300"] = perFrame;
  }
  Engine::ResetProcessState();
}

/// The time and the allocations of a frame with the pools against the same level without them.
void PrintPoolRatios(const Bench::RunTimes& times) {
  std::printf(
      "\nWith the level pools against without them (time of the fastest repetition, allocations per "
      "frame):\n");
  for (int enemies : {50, 200, 1000})
    for (int towers : {10, 50, 200}) {
      const std::string without = RunName(0, enemies, towers);
      const std::string with = RunName(1, enemies, towers);
      const auto pair = times.FastestPair(with, without);
      const auto& allocations = AllocationsPerFrame();
      if (!pair || !allocations.contains(with) || !allocations.contains(without)) continue;
      std::printf(
          "  %4d enemies, %3d towers: time x%.2f (%.3f ms against %.3f ms), allocations %.0f against %.0f\n",
          enemies, towers, pair->first / pair->second, pair->first / 1e6, pair->second / 1e6,
          allocations.at(with), allocations.at(without));
    }
  const auto hits = times.FastestPair("HitFrame/pools:1/iterations:300", "HitFrame/pools:0/iterations:300");
  const auto& allocations = AllocationsPerFrame();
  if (hits && allocations.contains("HitFrame/pools:1/iterations:300") &&
      allocations.contains("HitFrame/pools:0/iterations:300"))
    std::printf(
        "  200 enemies, 50 towers and 10 more hits a frame: time x%.2f (%.3f ms against %.3f ms), "
        "allocations %.0f against %.0f\n",
        hits->first / hits->second, hits->first / 1e6, hits->second / 1e6,
        allocations.at("HitFrame/pools:1/iterations:300"), allocations.at("HitFrame/pools:0/iterations:300"));
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Content::RegisterContent(registry);
  benchmark::RegisterBenchmark("LevelFrame", &LevelFrame)
      // The first argument changes fastest: each size runs without the pools, then with them.
      ->ArgNames({"pools", "enemies", "towers"})
      ->ArgsProduct({{0, 1}, {50, 200, 1000}, {10, 50, 200}})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(300);
  benchmark::RegisterBenchmark("HitFrame", &HitFrame)
      ->ArgNames({"pools"})
      ->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(300);
  std::vector<std::int64_t> rounds;
  for (int round = 0; round < kScaleRounds; ++round) rounds.push_back(round);
  benchmark::RegisterBenchmark("LevelScale", &LevelScale)
      // The first argument changes fastest: each round runs every size once.
      ->ArgNames({"enemies", "round"})
      ->ArgsProduct({{200, 1000, 5000}, rounds})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(120)
      ->Repetitions(1);
  benchmark::RegisterBenchmark("LevelTeardown", &LevelTeardown)
      ->ArgNames({"enemies"})
      ->Arg(1000)
      ->Arg(5000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  std::vector<char*> args = Bench::WithRepetitions(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Bench::RunTimes times(Bench::RunTimes::Clock::Cpu);
  benchmark::RunSpecifiedBenchmarks(&times);
  PrintPoolRatios(times);
  PrintGoals(times);
  benchmark::Shutdown();
  return 0;
}
