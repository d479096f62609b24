/*
 * Plays levels one after another in a single world and turns each result into a LevelReport.
 * RunAutoplay and PlayLevels both go through the free function Play, which keeps one Session for
 * the whole run, so progress carries over and levels must be played in order from 0. Within a
 * level the bot acts, then the world steps one frame, and bus events raised meanwhile fill the
 * outcome that ends the loop. Level changes and the start signal pass through FrameAction, whose
 * errors must be collected after the step.
 */
#include "content/autoplay/autoplay_runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <exception>
#include <optional>
#include <utility>

#include "content/autoplay/autoplay_bot.h"
#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "framework/events/event_manager.h"
#include "framework/levels/level_generators.h"
#include "framework/levels/level_manager.h"
#include "platform/json/json.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_events.h"

namespace Content::Autoplay {

namespace {

using Main::Levels::LevelManager;

// A fixed step keeps simulated time independent of machine speed: the default limit of 180 s is
// about 10800 frames.
constexpr float kFrame = 1.0f / 60.0f;

/// Runs the action queued last inside the next frame, as the game loop's event handlers do.
class FrameAction : public Engine::Component {
 public:
  void Queue(std::function<void()> action) { _next = std::move(action); }
  /// Rethrows what the last action threw.
  void Rethrow() {
    // The exchange empties the slot before throwing, so one error is raised once and cannot
    // surface again for a later level.
    if (auto error = std::exchange(_error, nullptr)) std::rethrow_exception(error);
  }

 protected:
  void OnFrame() override {
    auto action = std::move(_next);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. Doing this
    // before the call makes each action run once and lets an action queue another for the
    // following frame.
    _next = nullptr;
    if (!action) return;
    // The engine would log an error of a frame callback and go on; a level that cannot be built
    // must reach RunAutoplay's caller instead.
    try {
      action();
    } catch (...) {
      _error = std::current_exception();
    }
  }

 private:
  std::function<void()> _next;
  std::exception_ptr _error;
};

/// The first result the bus reports for the level being played.
struct Outcome {
  std::optional<bool> won;
};


// Holds the world and the bus subscriptions for a whole run. It keeps a reference to the options,
// which must outlive it, and its delegates capture `this`, so it must stay at one address while
// they are subscribed.
class Session {
 public:
  explicit Session(const AutoplayOptions& options) : _options(options), _world(WorldOptionsOf(options)) {
    Engine::PointerEvents::Of(_world);
    // A fresh progress in this world's own store: the first level is the first of the lists.
    LevelManager::SetLevelIndex(0);
    LevelManager::SetLastOpenedLevelIndex(0);
    Engine::GameObject& managerObject = _world.CreateObject("LevelManager");
    auto& generator = managerObject.AddComponent<Main::Levels::SimpleLevelGenerator>();
    managerObject.AddComponent<LevelManager>().Generators().emplace_back(&generator);
    _director = &_world.CreateObject("Autoplay").AddComponent<FrameAction>();
    EventManager::Add(MainEnumEvent::Win, Engine::Delegate<void()>([this] { Result(true); })).AddTo(_disposal);
    EventManager::Add(MainEnumEvent::Fail, Engine::Delegate<void()>([this] { Result(false); })).AddTo(_disposal);
  }

  // A positive option is taken as it is, even above the configured count; otherwise 1 tutorial
  // level and 9 main levels would give 10.
  int LevelCount() const {
    if (_options.levels > 0) return _options.levels;
    const auto& config = LevelManager::Config();
    return config.TutorialCount() + config.MainCount();
  }

  LevelReport Play(int ordinal) {
    const auto wallStart = std::chrono::steady_clock::now();
    _director->Queue([ordinal] {
      // Ordinal 0 plays the level the progress already points at; each later ordinal first moves
      // on by one. Skipping or repeating ordinals would therefore not select the matching level.
      if (ordinal > 0) LevelManager::UnlockNextLevel();
      LevelManager::Restart();
    });
    _world.Step(kFrame);
    // Must come before StartGame is queued: a failed build leaves here instead of starting a level
    // that is not there.
    _director->Rethrow();
    // Cleared only after the build frame, so a result raised while the old level was being
    // replaced does not count for the new one.
    _outcome = {};
    _director->Queue([] { EventManager::Invoke(GameStatesEM::StartGame); });
    _world.Step(kFrame);
    // The clock starts after the StartGame frame, so simSeconds leaves out the two setup frames
    // while wallMs includes them.
    const double started = _world.time().Now();

    LevelContextView view(_world);
    // Gives each level its own bot seed: seed 1 with ordinal 2 makes 1000005. The arithmetic is
    // unsigned, so a huge seed wraps around without undefined behaviour.
    AutoplayBot bot(_options.seed * 1000003u + static_cast<std::uint64_t>(ordinal), _options.style);
    bool timedOut = false;
    // The outcome is tested before the time limit, so a result raised in the very last frame still
    // counts and the level is not marked as timed out.
    while (!_outcome.won) {
      if (_world.time().Now() - started > _options.maxLevelSeconds) {
        timedOut = true;
        break;
      }
      // The bot goes first so that the input it sets is there for the frame that follows.
      bot.BeforeFrame(_world, view);
      _world.Step(kFrame);
    }
    // The loop can end while the bot is still pressing; without the release the next level would
    // begin with the button held.
    _world.input().ReleaseMouse(0);

    LevelReport report;
    report.levelIndex = LevelManager::CurrentLevelIndex();
    if (const auto& data = LevelManager::CurrentLevelData()) report.level = data->Name();
    report.won = _outcome.won.value_or(false);
    report.timedOut = timedOut;
    // Without a level context the enemy counts and road length keep their zero defaults.
    if (const Level::LevelContext* context = view.Context()) {
      report.enemiesTotal = context->Assets().enemiesTotalCount->Value();
      report.enemiesAlive = context->Assets().enemiesAliveCount->Value();
      report.roadLength = context->RoadLength();
    }
    report.grenadeThrown = bot.GrenadeThrown();
    report.simSeconds = _world.time().Now() - started;
    report.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
  }

 private:
  static Engine::WorldOptions WorldOptionsOf(const AutoplayOptions& options) {
    Engine::WorldOptions world;
    world.seed = options.seed;
    world.preferences = std::make_shared<Engine::MemoryPreferenceStore>();
    return world;
  }

  void Result(bool won) {
    if (!_outcome.won) _outcome.won = won;
  }

  const AutoplayOptions& _options;
  Engine::World _world;
  FrameAction* _director = nullptr;
  Outcome _outcome;
  // Declared last, so it is destroyed before the outcome and the world that the subscribed
  // delegates lead to.
  EventDisposal _disposal;
};

std::vector<LevelReport> Play(const AutoplayOptions& options, const std::function<void(const LevelReport&)>& each) {
  Session session(options);
  std::vector<LevelReport> reports;
  const int count = session.LevelCount();
  for (int i = 0; i < count; ++i) {
    reports.push_back(session.Play(i));
    // The reference is good only during the call, since the next push_back may move the reports.
    if (each) each(reports.back());
  }
  return reports;
}

std::string FormatSummary(const std::vector<LevelReport>& reports, ReportFormat format) {
  int wins = 0;
  double sim = 0.0, wall = 0.0;
  for (const LevelReport& r : reports) {
    wins += r.won ? 1 : 0;
    sim += r.simSeconds;
    wall += r.wallMs;
  }
  // Timed-out levels are included here, because their `won` is false.
  const int fails = static_cast<int>(reports.size()) - wins;
  if (format == ReportFormat::Jsonl) {
    Engine::Json j{{"event", "autoplay_end"},           {"levels", reports.size()},
                   {"wins", wins},                       {"fails", fails},
                   {"sim_seconds", RoundedTo(sim, 3)}, {"wall_ms", RoundedTo(wall, 1)}};
    return j.dump();
  }
  // Simulated seconds become milliseconds before the division: 120 s in 2000 ms is 60x. A zero
  // wall time prints 0x instead of dividing by zero.
  return fmt::format("{} levels: {} won, {} lost; {:.1f} s simulated in {:.0f} ms ({:.0f}x real time)",
                     reports.size(), wins, fails, sim, wall, wall > 0.0 ? sim * 1000.0 / wall : 0.0);
}

}  // namespace

double RoundedTo(double value, int decimals) {
  // Dividing by the exact power of ten gives the double nearest the decimal, which prints short.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string FormatReport(const LevelReport& report, ReportFormat format) {
  const char* result = report.won ? "win" : "fail";
  if (format == ReportFormat::Jsonl) {
    Engine::Json j{{"event", "level_end"},
                   {"level_index", report.levelIndex},
                   {"level", report.level},
                   {"result", result},
                   {"enemies_total", report.enemiesTotal},
                   {"enemies_alive", report.enemiesAlive},
                   {"enemies_killed", report.enemiesTotal - report.enemiesAlive},
                   {"road_length", RoundedTo(report.roadLength, 3)},
                   {"grenade_thrown", report.grenadeThrown}};
    if (report.timedOut) j["timeout"] = true;
    j["sim_seconds"] = RoundedTo(report.simSeconds, 3);
    j["wall_ms"] = RoundedTo(report.wallMs, 1);
    return j.dump();
  }
  return fmt::format("level {}  {:<4}  enemies {} killed {}  road {:.2f}  sim {:.2f} s  wall {:.1f} ms  {}{}",
                     report.levelIndex, result, report.enemiesTotal, report.enemiesTotal - report.enemiesAlive,
                     report.roadLength, report.simSeconds, report.wallMs, report.level,
                     report.timedOut ? "  (timed out)" : "");
}

std::vector<LevelReport> PlayLevels(const AutoplayOptions& options) { return Play(options, nullptr); }

int RunAutoplay(const AutoplayOptions& options) {
  std::ostream& out = options.out != nullptr ? *options.out : std::cout;
  const auto reports = Play(options, [&](const LevelReport& report) {
    // Flushing each line shows progress during a long run and keeps the finished levels' lines if
    // a later level throws.
    out << FormatReport(report, options.format) << '\n' << std::flush;
  });
  out << FormatSummary(reports, options.format) << '\n' << std::flush;
  // One lost level is enough for exit code 1; an empty list gives 0.
  for (const LevelReport& r : reports)
    if (!r.won) return 1;
  return 0;
}

}  // namespace Content::Autoplay
