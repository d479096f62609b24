#include "content/balance/balance_play.h"

#include <sstream>

#include "content/autoplay/level_report.h"
#include "content/balance/simulated_player.h"
#include "content/loop_autoplay/game_run.h"
#include "framework/boot/main_loader.h"
#include "framework/levels/level_manager.h"
#include "platform/core/process_state.h"
#include "platform/resources/resources.h"
#include "platform/services/wall_clock.h"
#include "saving/save_system.h"

namespace Content::Balance {

PlayResult PlayOnce(std::uint64_t seed, int levelIndex, int play, const BalanceConfig& config,
                    const std::filesystem::path& resources) {
  // A play must not see the one before it: the static managers start over, as in a new process.
  Engine::ResetProcessState();
  Engine::Resources::SetRoot(resources);

  PlayResult result;
  result.levelIndex = levelIndex;
  result.play = play;
  result.seed = PlaySeed(seed, levelIndex, play);
  const SimulatedPlayer player = PlayerOf(result.seed, config);
  result.skill = player.skill;

  std::ostringstream discarded;
  LoopAutoplay::GameRunOptions run;
  run.levels = 1;
  run.seed = result.seed;
  run.format = Autoplay::ReportFormat::Jsonl;
  run.out = &discarded;
  run.acceptTerms = true;
  run.endAtResult = true;
  // The daily reward and the quests read the date: one fixed date for every play.
  run.wallClock = std::make_shared<Engine::ManualWallClock>();
  run.style.noise = player.noise;
  run.attach = [levelIndex](Engine::World&) {
    Main::Saving::SaveSystem::Save<int>(Main::Boot::MainLoader::LicenseAcceptKey, 1);
    Main::Saving::SaveSystem::Save<int>(std::string(Main::Levels::LevelManager::LEVEL_INDEX_KEY), levelIndex);
  };
  run.levelEnded = [&result](const Autoplay::LevelReport& report, int coins) {
    result.level = report.level;
    result.won = report.won;
    result.timedOut = report.timedOut;
    result.enemiesTotal = report.enemiesTotal;
    result.enemiesLeft = report.enemiesAlive;
    result.roadLength = report.roadLength;
    result.levelSeconds = report.simSeconds;
    result.coins = coins;
  };
  LoopAutoplay::RunGame(run);
  // Kept at the precision of its JSON line, so that a play reads the same whether it was played in
  // this process or read back from a worker's output or a shard file.
  result.skill = static_cast<float>(Autoplay::RoundedTo(result.skill, 4));
  result.roadLength = Autoplay::RoundedTo(result.roadLength, 3);
  result.levelSeconds = Autoplay::RoundedTo(result.levelSeconds, 3);
  return result;
}

}  // namespace Content::Balance
