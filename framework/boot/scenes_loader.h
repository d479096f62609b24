#pragma once
// ScenesLoader: the game scene's component that adds the scenes the game is composed of.
//
//   static scenes      added once, when the component is created, in array order
//   reloadable scenes  added by the first LoadScenes(); every later call unloads and adds them again
// Nothing waits: the loads and unloads are queued together and the scene manager completes them in
// order, one per frame at the earliest. Scene names are not checked here: an unknown name fails in the
// scene manager. LoadScenes is bound by the scene; no code calls it.

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace Main::Boot {

class ScenesLoader : public Engine::Component {
 public:
  ScenesLoader() = default;
  ScenesLoader(std::vector<std::string> staticScenes, std::vector<std::string> reloadScenes)
      : _staticScenes(std::move(staticScenes)), _reloadScenes(std::move(reloadScenes)) {}

  const std::vector<std::string>& StaticScenes() const { return _staticScenes; }
  const std::vector<std::string>& ReloadScenes() const { return _reloadScenes; }
  /// Whether the reloadable scenes have been loaded at least once.
  bool IsScenesLoaded() const { return _isScenesLoaded; }

  /// Unloads the reloadable scenes when they were loaded before, then adds them, in array order.
  void LoadScenes();

 protected:
  /// Queues an additive load of every static scene.
  void OnCreated() override;

 private:
  std::vector<std::string> _staticScenes;
  std::vector<std::string> _reloadScenes;
  bool _isScenesLoaded = false;
};

}  // namespace Main::Boot
