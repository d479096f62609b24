#pragma once
// World: the running engine. It owns the scenes and their objects, the clocks, the routines, the
// input state and the engine systems, and runs the frame. Delivering the components' lifecycle
// callbacks is the job of its Detail::Lifecycle.
//
// One frame (World::Step):
//   1. the clocks advance; queued scene operations advance (loads and unloads complete here); systems'
//      BeginFrame
//   2. OnFirstFrame of every created, active and enabled component that has not had it
//   3. each fixed step the accumulator holds: OnPhysicsStep, then systems' Simulate (the physics
//      simulation, which delivers trigger and collision callbacks)
//   4. OnFrame; systems' Update
//   5. timed routines resume
//   6. OnAfterFrame; systems' LateUpdate
//   7. deferred destruction: due timed destroys, then every request (OnDisabled, then OnDestroyed,
//      children first), including those the destruction callbacks make, for up to 64 rounds; then
//      systems' EndFrame
//   8. the input state ends its frame; the preference store commits
// OnPhysicsStep, OnFrame and OnAfterFrame reach, in creation order, the started, active and enabled
// components whose class overrides them. A component added after step 2 has begun starts in the next
// frame; one added in step 1 (a scene that a load built) starts in this one.
// Every callback the engine makes runs inside Guard: an exception is logged as an error and the frame
// goes on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/guard.h"
#include "platform/input/input.h"
#include "platform/routines/routine.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/services/random.h"
#include "platform/services/wall_clock.h"
#include "platform/time/time.h"

namespace Engine {

class PreferenceStore;
class SceneManager;

/// Told when an object's parent changes: it got a new one, or it lost its parent (SetParent(nullptr),
/// or the parent was destroyed while a destruction callback had just attached it). The object has
/// joined its new parent's scene; its components have not yet heard of a change in its activity.
class ReparentListener {
 public:
  virtual void OnReparented(GameObject& object) = 0;

 protected:
  ~ReparentListener() = default;
};

struct WorldOptions {
  /// Seed of the world's random numbers.
  std::uint64_t seed = 1;
  /// Wall clock; null: the system clock.
  std::shared_ptr<WallClock> wallClock;
  /// Preference store; null: an in-memory store.
  std::shared_ptr<PreferenceStore> preferences;
  /// Headless worlds have no window; the front-end sets this to false.
  bool headless = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that is running (the most recently created one that still exists).
  static World& Current();
  static World* CurrentOrNull();

  /// Runs one frame that took `realDelta` seconds of real time.
  void Step(float realDelta);
  /// Ends every object (OnDisabled, OnDestroyed) and stops every routine. Called by the destructor.
  void Shutdown();

  /// The frame clocks: delta, scaled and real time, time scale, fixed step.
  Time& Clocks() { return _time; }
  const Time& Clocks() const { return _time; }
  /// Pointer, touch and key state of this frame.
  Input& InputState() { return _input; }
  /// The world's seeded random numbers.
  Random& RandomNumbers() { return _random; }
  /// The date and time of day (a manual clock in tests).
  WallClock& WallClockService() { return *_wallClock; }
  /// The preference store; writes commit at the end of each frame.
  PreferenceStore& Preferences() { return *_preferences; }
  /// The timed routines of this world.
  RoutineScheduler& Routines() { return _routines; }
  /// Loads and unloads scenes by name.
  SceneManager& SceneManagement() { return *_sceneManager; }
  /// True when no window shows the world.
  bool IsHeadless() const { return _headless; }

  /// The system of type T, created (as T(World&)) on first use.
  template <class T>
  T& System() {
    auto it = _systemIndex.find(typeid(T));
    if (it != _systemIndex.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(typeid(T), std::move(system));
    return ref;
  }
  /// The system of type T if it exists.
  template <class T>
  T* FindSystem() {
    auto it = _systemIndex.find(typeid(T));
    return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Objects ---------------------------------------------------------------------------------------

  /// A new empty object in the active scene, under `parent` when given.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// As CreateObject(name, parent), then placed at `localPosition` in `parent`'s space (world space
  /// without a parent).
  GameObject& CreateObject(std::string name, Transform* parent, Vector3 localPosition);
  /// Builds `t` into a new object at `position` and `rotation` (world space), under `parent`.
  GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// Builds `t` under `parent`, at its own local pose.
  GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
  GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
  /// Destroys `object` and everything below it at the end of the frame.
  void Destroy(GameObject& object);
  /// Destroys `object` once `delay` seconds of scaled time have passed.
  void Destroy(GameObject& object, float delay);
  /// Removes `component` at the end of the frame.
  void Destroy(Component& component);
  /// Destroys `object` now. Prefer Destroy; this is for the few places that cannot wait.
  void DestroyImmediate(GameObject& object);
  /// Keeps `object` (a root object) alive across single scene loads.
  void DontDestroyOnLoad(GameObject& object);
  /// Tells `listener` of every object of this world that gets a new parent, until it is removed.
  void AddReparentListener(ReparentListener& listener);
  void RemoveReparentListener(ReparentListener& listener);

  /// The first component of type T on an active object in any loaded scene.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (found == nullptr && (includeInactive || o.ActiveInHierarchy())) found = o.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      if (includeInactive || o.ActiveInHierarchy())
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  /// The first active object named `name`, or null.
  GameObject* Find(std::string_view name) const;
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  /// Starts a routine that belongs to the world itself rather than to a component.
  RoutineHandle StartRoutine(Routine routine) { return _routines.Start(std::move(routine), nullptr); }

  // Scenes (the SceneManager drives these) --------------------------------------------------------
  Scene& ActiveScene() const { return *_activeScene; }
  void SetActiveScene(Scene& scene) { _activeScene = &scene; }
  Scene& CreateScene(std::string name);
  /// Destroys every object of `scene` now and forgets the scene.
  void UnloadSceneNow(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
  Scene* FindScene(std::string_view name) const;
  /// The scene that holds objects kept across loads.
  Scene& PersistentScene() { return *_persistentScene; }

  /// Runs `build` with lifecycle callbacks of every object it creates held back until it returns.
  void Construct(const std::function<void()>& build);
  /// Like Construct, with new root objects going into `scene` rather than the active scene.
  void BuildInScene(Scene& scene, const std::function<void()>& build);

 private:
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void RunPhysicsSteps();
  template <class F>
  void ForEachSystem(F&& f);

  Time _time;
  Input _input;
  Random _random;
  std::shared_ptr<WallClock> _wallClock;
  std::shared_ptr<PreferenceStore> _preferences;
  RoutineScheduler _routines;
  std::unique_ptr<Detail::Lifecycle> _lifecycle;
  std::unique_ptr<SceneManager> _sceneManager;
  bool _headless;

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _targetScene = nullptr;  // where new root objects go while a scene is being built
  Scene* _persistentScene = nullptr;
  int _nextSceneHandle = 1;

  bool _shutDown = false;

  std::vector<std::unique_ptr<EngineSystem>> _systems;
  std::map<std::type_index, EngineSystem*> _systemIndex;
  World* _previous = nullptr;
};

/// The running world's clocks, for code outside components.
inline Time& CurrentTime() {
  return World::Current().Clocks();
}

}  // namespace Engine
