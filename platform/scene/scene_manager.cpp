/*
 * Registers scene builders and start-up hooks in process-wide tables, and loads or unloads scenes
 * of one world from them. LoadScene builds at once, while the asynchronous calls only queue an
 * operation that BeginFrame carries out later. BeginFrame handles the front operation alone, at
 * most one finishing per frame, so a load that is held back also holds back everything queued
 * behind it. Both ways of loading end in Activate, which needs a name already checked against the
 * registry.
 */
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

namespace {
// Created on first use, so builders can be registered during static initialization, whatever the
// order of the source files.
std::map<std::string, SceneRegistry::Builder, std::less<>>& SceneTable() {
  static std::map<std::string, SceneRegistry::Builder, std::less<>> table;
  return table;
}

struct Hooks {
  std::vector<std::pair<int, StartupHooks::Hook>> before;
  std::vector<std::pair<int, StartupHooks::Hook>> after;
  int nextId = 1;
};
Hooks& StartHooks() {
  static Hooks hooks;
  return hooks;
}

void RequireScene(std::string_view operation, std::string_view name) {
  if (!SceneRegistry::Contains(name))
    throw std::invalid_argument(
        fmt::format("SceneManager.{}: no scene of that name is registered (got \"{}\")", operation, name));
}
}  // namespace

void SceneRegistry::Register(const std::string& name, Builder build) {
  SceneTable()[name] = std::move(build);
}
bool SceneRegistry::Contains(std::string_view name) {
  return SceneTable().contains(name);
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, build] : SceneTable()) names.push_back(name);
  return names;
}

int StartupHooks::BeforeFirstScene(Hook hook) {
  // Both lists draw from one counter, so an id is found in only one of them and Remove needs no
  // hint which.
  int id = StartHooks().nextId++;
  StartHooks().before.emplace_back(id, std::move(hook));
  return id;
}
int StartupHooks::AfterFirstScene(Hook hook) {
  int id = StartHooks().nextId++;
  StartHooks().after.emplace_back(id, std::move(hook));
  return id;
}
void StartupHooks::Remove(int id) {
  std::erase_if(StartHooks().before, [&](const auto& h) { return h.first == id; });
  std::erase_if(StartHooks().after, [&](const auto& h) { return h.first == id; });
}

void SceneManager::StartUp(const std::string& name) {
  // Entries rather than structured bindings: clang 14 cannot capture a binding in a lambda.
  for (const auto& entry : StartHooks().before) Guard("a start-up hook", [&] { entry.second(_world); });
  LoadScene(name, LoadSceneMode::Single);
  for (const auto& entry : StartHooks().after) Guard("a start-up hook", [&] { entry.second(_world); });
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  RequireScene("LoadScene", name);
  Activate(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  RequireScene("LoadSceneAsync", name);
  auto op = std::make_shared<AsyncOperation>();
  _queue.push_back({Operation::Kind::Load, name, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  _queue.push_back({Operation::Kind::Unload, name, LoadSceneMode::Additive, op});
  return op;
}

void SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Gathered before the new scene is created, so the list cannot include it. The persistent
    // scene is left out and survives a Single load.
    std::vector<Scene*> old;
    for (const auto& scene : _world.Scenes())
      if (scene.get() != &_world.PersistentScene()) old.push_back(scene.get());
    // The new scene exists and is active before the old ones unload, so code run by their teardown
    // does not find an active scene that is already gone.
    Scene& fresh = _world.CreateScene(name);
    _world.SetActiveScene(fresh);
    for (Scene* scene : old) _world.UnloadSceneNow(*scene);
    _world.Clocks().MarkLevelLoaded();
  } else {
    _world.CreateScene(name);
  }
  Scene& target = *_world.Scenes().back();
  auto it = SceneTable().find(name);
  // Copied, so a builder that registers its own name again does not replace the function while it
  // runs.
  auto build = it->second;
  _world.BuildInScene(target, [&] { build(_world); });
}

void SceneManager::Complete(Operation& operation) {
  operation.op->_progress = 1.0f;
  // Progress and the done flag are set before the callback, which therefore sees a finished
  // operation.
  operation.op->_done = true;
  if (operation.op->completed) {
    auto op = operation.op;
    Guard("a scene operation's completion callback", [&] { op->completed(*op); });
  }
}

void SceneManager::BeginFrame() {
  if (_queue.empty()) return;
  Operation& front = _queue.front();
  if (front.kind == Operation::Kind::Unload) {
    // An unload whose scene is not found still completes, so its waiters are not left hanging.
    if (Scene* scene = _world.FindScene(front.scene)) _world.UnloadSceneNow(*scene);
    Operation done = std::move(front);
    _queue.pop_front();
    Complete(done);
    return;
  }
  // With _loadFrames at 3, progress reads 0.3, 0.6 and 0.9, and the scene activates on the third
  // frame if allowed; otherwise it waits at 0.9. At 0 this branch is skipped, which also avoids
  // dividing by zero.
  if (front.framesSpent < _loadFrames) {
    ++front.framesSpent;
    front.op->_progress = 0.9f * static_cast<float>(front.framesSpent) / static_cast<float>(_loadFrames);
    if (front.framesSpent < _loadFrames || !front.op->_allowActivation) return;
  } else if (!front.op->_allowActivation) {
    return;
  }
  // Taken off the queue first, so the builder and the callback can queue further operations
  // without disturbing this one.
  Operation done = std::move(front);
  _queue.pop_front();
  // A scene whose build fails is still loaded, with what was built; the error is logged.
  Guard([&] { return fmt::format("building the scene \"{}\"", done.scene); },
        [&] { Activate(done.scene, done.mode); });
  Complete(done);
}

}  // namespace Engine
