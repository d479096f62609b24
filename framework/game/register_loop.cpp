/*
 * Fills the registry with what level data and configuration files refer to by name: level kinds,
 * level additions, configuration classes and the placeholder template. The user interface is
 * registered first, and nothing at all is registered when the registry refuses entry.
 */
#include "framework/game/register_loop.h"

#include <string>

#include "framework/boot/application_config.h"
#include "framework/boot/loading_config.h"
#include "framework/config/object_config.h"
#include "framework/game/game_loop_delays_config.h"
#include "framework/levels/level_data.h"
#include "framework/levels/level_extensions.h"
#include "framework/levels/levels_config.h"
#include "framework/levels/placeholder_level.h"
#include "ui/register_ui.h"

namespace Main {

void RegisterLoop(Engine::Registry& registry) {
  // A false result also skips RegisterUi, so the tier is entered as a whole or not at all.
  if (!registry.Enter("quillon_loop")) return;
  UI::RegisterUi(registry);
  using namespace Levels;
  // LevelDataBase is the abstract base of the level kinds: data never names it.
  registry.AddKind<TemplateLevelData>()
      .AddKind<RunnerLevelData>()
      .AddKind<SceneLevelData>()
      .AddKind<LegacyRunnerLevelData>();
  registry.AddKind<Background>().AddKind<Fog>().AddKind<Skybox>();
  Configuration::AddConfig<LevelsConfig>(registry);
  Configuration::AddConfig<Boot::ApplicationConfig>(registry);
  Configuration::AddConfig<Boot::LoadingConfig>(registry);
  Configuration::AddConfig<Game::GameLoopDelaysConfig>(registry);
  // The builder leaves the object it receives untouched, so an instance of this template is empty.
  registry.AddTemplate(std::string(kPlaceholderLevelTemplate), [](Engine::GameObject&) {});
}

}  // namespace Main
