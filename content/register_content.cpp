/*
 * Fills the registry with what the game needs to run, from the tiers it builds on up to its own
 * content. The loop, gameplay, toolkit, console and modules come first, then the game's kinds and
 * balance configuration, its templates, its scenes and the arena. All of it hangs on one named
 * entry in the registry.
 */
#include "content/register_content.h"

#include "console/register_console.h"
#include "content/arena/arena_scene.h"
#include "content/balance/balance_config.h"
#include "content/level/quillon_level_data.h"
#include "content/meta/theme_visual.h"
#include "content/meta/tower_upgrade.h"
#include "content/popups/popup_templates.h"
#include "content/scenes/game_scenes.h"
#include "content/templates/game_templates.h"
#include "framework/game/register_loop.h"
#include "gameplay/register_gameplay.h"
#include "modules/register_modules.h"
#include "platform/registry/registry.h"
#include "toolkit/register_toolkit.h"

namespace Content {

void RegisterContent(Engine::Registry& registry) {
  // When Enter refuses the name, nothing below runs, so the registrations are not repeated.
  if (!registry.Enter("quillon_content")) return;
  Main::RegisterLoop(registry);
  Quillon::RegisterGameplay(registry);
  Misc::RegisterToolkit(registry);
  Main::Console::RegisterConsole(registry);
  Misc::RegisterModules(registry);
  registry.AddKind<Level::QuillonLevelData>();
  Configuration::AddConfig<Balance::BalanceConfig>(registry);
  registry.AddKind<Meta::ThemeVisual>().AddKind<Meta::TowerUpgrade>();
  Templates::RegisterGameTemplates();
  Popups::RegisterPopupTemplates();
  Scenes::AddGameScenes(registry);
  Arena::RegisterArena(registry);
}

}  // namespace Content
