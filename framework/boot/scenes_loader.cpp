/*
 * Queues the scene manager's loads and unloads and drops the returned operations, so callers get
 * no sign of completion.
 */
#include "framework/boot/scenes_loader.h"

#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace Main::Boot {

void ScenesLoader::OnCreated() {
  for (const auto& scene : _staticScenes)
    (void)world().SceneManagement().LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
}

void ScenesLoader::LoadScenes() {
  auto& scenes = world().SceneManagement();
  // All unloads are queued before any load: with scenes A and B, a second call queues unload A,
  // unload B, load A, load B.
  if (_isScenesLoaded)
    for (const auto& scene : _reloadScenes) (void)scenes.UnloadSceneAsync(scene);
  for (const auto& scene : _reloadScenes) (void)scenes.LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
  _isScenesLoaded = true;
}

}  // namespace Main::Boot
