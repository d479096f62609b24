/*
 * Plays a whole arena with the bot and reports it as text or JSON lines. Run builds the world from
 * the options, loads the scene, hands over to Play and shuts the world down. Play lets the bot
 * decide before each fixed step until the arena is over, the time limit is reached or the frame
 * hook stops it. Wave lines come from the director's WaveStarted event, and the end line is
 * written after the loop. The exit code is 0 for a win, 1 for a loss or timeout and 4 for a stop
 * by the hook.
 */
#include "content/arena/arena_run.h"

#include <fmt/format.h>

#include <iostream>
#include <string>

#include "content/arena/arena_bot.h"
#include "content/arena/arena_director.h"
#include "content/arena/arena_player.h"
#include "content/arena/arena_scene.h"
#include "platform/json/json.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"

namespace Content::Arena {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps a reference to the options, which must outlive it. _world points at a local of Run, so the
// other methods work only while Run is active.
class ArenaDriver {
 public:
  explicit ArenaDriver(const ArenaRunOptions& options)
      : _options(options), _out(options.out ? *options.out : std::cout) {}

  int Run() {
    Engine::WorldOptions worldOptions;
    worldOptions.seed = _options.seed;
    worldOptions.preferences = _options.preferences;
    Engine::World world(worldOptions);
    _world = &world;
    // Attached before the scene loads, so the caller can observe its building too.
    if (_options.attach) _options.attach(world);
    world.SceneManagement().StartUp(std::string(kArenaScene));
    int code = Play();
    world.Shutdown();
    return code;
  }

 private:
  int Play() {
    auto* director = _world->FindObjectOfType<ArenaDirector>();
    auto* player = _world->FindObjectOfType<ArenaPlayer>();
    if (director == nullptr || player == nullptr)
      throw std::logic_error("RunArena.Play: the arena scene has no director or player");
    // A checked reference, because a step may destroy the director; the loop then ends instead of
    // reading a dead object.
    const Engine::Ref<ArenaDirector> directorRef(director);
    _player = player;
    _damageable = player->GetComponent<Core::Damagables::Damageable>();
    director->WaveStarted.AddListener([this](int wave, int enemies) { WaveLine(wave, enemies); });
    // The first wave started while the scene was built.
    WaveLine(director->Wave(), Design().firstWaveEnemies);
    ArenaBot bot(Design(), player);
    while (directorRef && !directorRef->IsOver() && _world->Clocks().Now() < _options.maxSeconds) {
      bot.Play();
      _world->Step(kFrame);
      // Leaves at once, without an end line.
      if (_options.afterFrame && !_options.afterFrame(*_world)) return 4;
    }
    // A missing director counts as not over, so it is reported as a timeout, as is a run that
    // reached maxSeconds.
    const bool over = directorRef && directorRef->IsOver();
    const bool won = over && directorRef->Won();
    EndLine(won, !over, directorRef ? directorRef->Wave() : 0, directorRef ? directorRef->Kills() : 0);
    return won ? 0 : 1;
  }

  // Reads 0 once the player's object is gone.
  int PlayerHp() const { return _damageable ? _damageable->HP() : 0; }

  void WaveLine(int wave, int enemies) {
    const double t = _world->Clocks().Now();
    if (_options.format == Content::Autoplay::ReportFormat::Jsonl) {
      // Seconds are rounded to thousandths: 12.34567 is written as 12.346.
      _out << Engine::Json{{"event", "arena_wave"},
                           {"wave", wave},
                           {"enemies", enemies},
                           {"player_hp", PlayerHp()},
                           {"sim_seconds", std::round(t * 1000.0) / 1000.0}}
                  .dump()
           << '\n';
    } else {
      _out << fmt::format("Arena wave {}: {} enemies (player {} HP, {:.1f} s)\n", wave, enemies, PlayerHp(),
                          t);
    }
  }

  void EndLine(bool won, bool timeout, int waves, int kills) {
    const double t = _world->Clocks().Now();
    const int throws = _player ? _player->Throws() : 0;
    if (_options.format == Content::Autoplay::ReportFormat::Jsonl) {
      Engine::Json line{{"event", "arena_end"},
                        {"result", won ? "win" : "fail"},
                        {"waves", waves},
                        {"kills", kills},
                        {"throws", throws},
                        {"player_hp", PlayerHp()},
                        {"sim_seconds", std::round(t * 1000.0) / 1000.0}};
      // The key is present only on a timeout; readers must take its absence as false.
      if (timeout) line["timeout"] = true;
      _out << line.dump() << '\n';
    } else {
      _out << fmt::format("Arena {}{}: {} waves, {} kills, {} throws, player {} HP, {:.1f} s\n",
                          won ? "won" : "lost", timeout ? " (timeout)" : "", waves, kills, throws, PlayerHp(),
                          t);
    }
    // Wave lines may still sit in the buffer; this pushes them out with the result before the
    // caller goes on.
    _out.flush();
  }

  const ArenaRunOptions& _options;
  std::ostream& _out;
  Engine::World* _world = nullptr;
  Engine::Ref<ArenaPlayer> _player;
  Engine::Ref<Core::Damagables::Damageable> _damageable;
};

}  // namespace

int RunArena(const ArenaRunOptions& options) {
  ArenaDriver driver(options);
  return driver.Run();
}

}  // namespace Content::Arena
