/*
 * Ties scene names to the functions that build them. Both public functions register the fixed
 * names first; one then adds the start-up hook, the other the configured name, which is the only
 * step that needs the configuration.
 */
#include "content/scenes/game_scenes.h"

#include <string>

#include "framework/boot/app_setup.h"
#include "framework/boot/loading_config.h"
#include "platform/registry/registry.h"
#include "platform/scene/scene_manager.h"

namespace Content::Scenes {

namespace {
void RegisterFixedNames() {
  Engine::SceneRegistry::Register(std::string(kBootScene), BuildLoaderScene);
  Engine::SceneRegistry::Register(std::string(kLoaderScene), BuildLoaderScene);
  Engine::SceneRegistry::Register(std::string(kGameScene), BuildGameScene);
}

}  // namespace

void AddGameScenes(Engine::Registry& registry) {
  RegisterFixedNames();
  registry.AddAfterFirstScene([](Engine::World&) { Main::Boot::AppSetup::Init(); });
}

void RegisterGameScenes() {
  RegisterFixedNames();
  const std::string& configured = Main::Boot::LoadingConfig::Instance().GameSceneName;
  // An empty name or "Game" adds nothing; a name such as "Arena" would build the same scene as
  // "Game".
  if (!configured.empty() && configured != kGameScene)
    Engine::SceneRegistry::Register(configured, BuildGameScene);
}

}  // namespace Content::Scenes
