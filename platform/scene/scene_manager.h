#pragma once
// Scene management: named scenes built by registered functions, loaded as the single scene or added,
// asynchronously with progress, and unloaded.
//
// Operations queue in the order they are started and complete one after another at the start of
// frames. A load spends a few frames loading (progress up to 0.9), then activates when allowed: the
// scene is built, progress becomes 1 and the operation is done. A single load first destroys every
// object of every loaded scene except those kept across loads.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/engine_system.h"

namespace Engine {

class World;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// The progress of a queued scene load or unload.
class AsyncOperation {
 public:
  /// 0 to 1; a load waiting for activation stays at 0.9.
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool AllowSceneActivation() const { return _allowActivation; }
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
  /// Called once, when the operation is done.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  float _progress = 0.0f;
  bool _done = false;
  bool _allowActivation = true;
};

/// The process-wide table of scenes the game knows, by name.
class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;
  /// Adds or replaces the scene `name`; `build` creates its objects.
  static void Register(const std::string& name, Builder build);
  static bool Contains(std::string_view name);
  static std::vector<std::string> Names();
};

/// Callbacks run once around the first scene of the application.
class StartupHooks {
 public:
  using Hook = std::function<void(World&)>;
  /// Adds a hook run before the first scene loads; the number returned removes it.
  static int BeforeFirstScene(Hook hook);
  /// Adds a hook run after the first scene has loaded; the number returned removes it.
  static int AfterFirstScene(Hook hook);
  static void Remove(int id);
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : _world(world) {}

  /// Runs the before-first-scene hooks, loads `name` at once as the single scene, then runs the
  /// after-first-scene hooks.
  void StartUp(const std::string& name);
  /// Loads `name` now (no frames pass). Throws std::invalid_argument for an unknown name.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Queues a load of `name`. Throws std::invalid_argument for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  /// Queues an unload of the loaded scene `name` (the most recently loaded, if there are several).
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  /// Frames a load spends loading before it can activate (at least 1).
  void SetLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }
  /// Number of queued operations not yet done.
  std::size_t Pending() const { return _queue.size(); }

  /// Advances the queue; the world calls it at the start of every frame.
  void BeginFrame();

 private:
  struct Operation {
    enum class Kind { Load, Unload } kind;
    std::string scene;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesSpent = 0;
  };
  void Activate(const std::string& name, LoadSceneMode mode);
  void Complete(Operation& operation);

  World& _world;
  std::deque<Operation> _queue;
  int _loadFrames = 4;
};

}  // namespace Engine
