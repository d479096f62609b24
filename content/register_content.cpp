#include "content/register_content.h"

#include "content/level/quillon_level_data.h"
#include "content/meta/theme_visual.h"
#include "content/meta/tower_upgrade.h"
#include "content/popups/popup_templates.h"
#include "content/scenes/game_scenes.h"
#include "content/templates/game_templates.h"
#include "framework/game/register_loop.h"
#include "gameplay/register_gameplay.h"
#include "platform/registry/registry.h"
#include "console/register_console.h"
#include "toolkit/register_toolkit.h"

namespace Content {

void RegisterContent(Engine::Registry& registry) {
  if (!registry.Enter("quillon_content")) return;
  Main::RegisterLoop(registry);
  Quillon::RegisterGameplay(registry);
  Misc::RegisterToolkit(registry);
  Main::Console::RegisterConsole(registry);
  registry.AddKind<Level::QuillonLevelData>();
  registry.AddKind<Meta::ThemeVisual>().AddKind<Meta::TowerUpgrade>();
  Templates::RegisterGameTemplates();
  Popups::RegisterPopupTemplates();
  Scenes::AddGameScenes(registry);
}

}  // namespace Content
