/*
 * Ties the engine's parts together and drives them frame by frame. Step runs the scene manager,
 * lifecycle, systems and routines in a fixed order, and the creation and destruction of objects is
 * passed on to the lifecycle. A new object joins its parent's scene, or else the scene
 * BuildInScene is filling, or else the active one. Shutdown does its work once, after which Step
 * returns at once; the destructor calls it before releasing the systems.
 */
#include "platform/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/component.h"
#include "platform/scene/detail/kind_store.h"
#include "platform/scene/detail/lifecycle.h"
#include "platform/scene/scene_manager.h"

namespace Engine {

namespace {
World* sCurrent = nullptr;
}  // namespace

World::World(WorldOptions options)
    : _random(options.seed),
      _wallClock(options.wallClock ? std::move(options.wallClock) : std::make_shared<SystemWallClock>()),
      _preferences(options.preferences ? std::move(options.preferences)
                                       : std::make_shared<MemoryPreferenceStore>()),
      _routines(_time),
      _lifecycle(std::make_unique<Detail::Lifecycle>(*this, _routines, _time)),
      _sceneManager(std::make_unique<SceneManager>(*this)),
      _headless(options.headless) {
  _previous = sCurrent;
  sCurrent = this;
  // Created first, so the persistent scene stays at the front of _scenes. The second scene gives
  // CreateObject an active scene to use before anything has been loaded.
  _persistentScene = &CreateScene("DontDestroyOnLoad");
  _activeScene = &CreateScene("Untitled");
}

World::~World() {
  Shutdown();
  // Systems go in reverse order of creation, after every object has been destroyed.
  while (!_systems.empty()) _systems.pop_back();
  if (sCurrent == this) sCurrent = _previous;
}

World& World::Current() {
  if (sCurrent == nullptr)
    throw std::logic_error("World.Current: no world is running, create an Engine::World first");
  return *sCurrent;
}

World* World::CurrentOrNull() {
  return sCurrent;
}

void World::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  _systemIndex[type] = raw;
  // upper_bound places a system after those of equal order: with orders 0, 10, 10, a new 10 goes
  // to the end and a 5 goes between 0 and 10.
  auto at =
      std::upper_bound(_systems.begin(), _systems.end(), raw->Order(),
                       [](int order, const std::unique_ptr<EngineSystem>& s) { return order < s->Order(); });
  _systems.insert(at, std::move(system));
}

// Scenes -------------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
  _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), _nextSceneHandle++)));
  return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const {
  // Walks backwards so that the newest of several scenes with one name is found.
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
    if ((*it)->Name() == name && it->get() != _persistentScene) return it->get();
  return nullptr;
}

void World::UnloadSceneNow(Scene& scene) {
  if (&scene == _persistentScene) return;
  _lifecycle->DestroyScenes({&scene});
  scene._loaded = false;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  // Compared before the erase below, which frees the scene.
  bool wasActive = _activeScene == &scene;
  if (_targetScene == &scene) _targetScene = nullptr;
  if (it != _scenes.end()) _scenes.erase(it);
  if (wasActive) {
    _activeScene = nullptr;
    // Runs to the end without a break, so the most recently created remaining scene becomes
    // active. If only the persistent one is left, an empty scene is made, because CreateObject
    // dereferences _activeScene.
    for (const auto& s : _scenes)
      if (s.get() != _persistentScene) _activeScene = s.get();
    if (_activeScene == nullptr) _activeScene = &CreateScene("Untitled");
  }
}

void World::BuildInScene(Scene& scene, const std::function<void()>& build) {
  Scene* previous = _targetScene;
  _targetScene = &scene;
  // Restoring in a destructor also covers a build that throws, and going back to the previous
  // value rather than null lets builds nest.
  struct Restore {
    World& w;
    Scene* previous;
    ~Restore() { w._targetScene = previous; }
  } restore{*this, previous};
  Construct(build);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().Root().gameObject();
  if (root != &object)
    Log::Warning("DontDestroyOnLoad: \"{}\" is not a root object; keeping its root \"{}\"", object.Name(),
                 root->Name());
  _lifecycle->MoveToScene(*root, *_persistentScene);
}

void World::AddReparentListener(ReparentListener& listener) {
  _lifecycle->AddReparentListener(listener);
}

void World::RemoveReparentListener(ReparentListener& listener) {
  _lifecycle->RemoveReparentListener(listener);
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  // Uses indexes because a visit that creates a scene may reallocate _scenes; the size is read
  // again each round, so that scene is visited too.
  for (std::size_t s = 0; s < _scenes.size(); ++s) {
    const auto& objects = _scenes[s]->Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i]) visit(*objects[i]);
  }
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk cannot stop early, so the null test keeps the first match from being overwritten.
    if (found == nullptr && o.ActiveInHierarchy() && o.Name() == name) found = &o;
  });
  return found;
}

// Objects ------------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : (_targetScene ? *_targetScene : *_activeScene);
  GameObject& object = _lifecycle->NewObject(scene, std::move(name));
  // Keeps the local pose, so the new object moves along with the parent's origin instead of
  // staying at the world's.
  if (parent != nullptr) object.transform().SetParent(parent, false);
  return object;
}

GameObject& World::CreateObject(std::string name, Transform* parent, Vector3 localPosition) {
  GameObject& object = CreateObject(std::move(name), parent);
  object.transform().SetLocalPosition(localPosition);
  return object;
}

void World::Construct(const std::function<void()>& build) {
  _lifecycle->Construct(build);
}

GameObject& World::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!t) throw std::invalid_argument("World.Instantiate: the template is not set");
  GameObject* root = nullptr;
  Construct([&] {
    const Detail::KindStore::FamilyScope family(t.Name());
    root = &CreateObject(t.Name(), parent);
    t.Build(*root);
    // Set after Build, so it replaces any pose the builder gave the root, and still inside
    // Construct, so lifecycle callbacks already see the final place.
    root->transform().SetPositionAndRotation(position, rotation);
  });
  return *root;
}

GameObject& World::Instantiate(const Template& t, Transform* parent) {
  if (!t) throw std::invalid_argument("World.Instantiate: the template is not set");
  GameObject* root = nullptr;
  Construct([&] {
    const Detail::KindStore::FamilyScope family(t.Name());
    root = &CreateObject(t.Name(), parent);
    t.Build(*root);
  });
  return *root;
}

GameObject& World::Instantiate(std::string_view templateName, Transform* parent) {
  return Instantiate(Templates::Get(templateName), parent);
}

void World::Destroy(GameObject& object) {
  _lifecycle->RequestDestroy(object);
}

void World::Destroy(GameObject& object, float delay) {
  if (delay <= 0.0f)
    _lifecycle->RequestDestroy(object);
  else
    _lifecycle->RequestDestroy(object, _time.Now() + delay);
}

void World::Destroy(Component& component) {
  _lifecycle->RequestDestroy(component);
}

void World::DestroyImmediate(GameObject& object) {
  _lifecycle->DestroyNow(object);
}

// The frame ----------------------------------------------------------------------------------------

template <class F>
void World::ForEachSystem(F&& f) {
  // A hook may create a system (a first tween, a first UI object): it joins from the next phase on,
  // and the walk stays on a snapshot so no system runs twice or is skipped.
  std::vector<EngineSystem*> snapshot;
  snapshot.reserve(_systems.size());
  for (auto& s : _systems) snapshot.push_back(s.get());
  for (EngineSystem* s : snapshot) f(*s);
}

void World::RunPhysicsSteps() {
  const float step = _time.FixedDeltaTime();
  // Steps are interleaved: for 2 steps, components and then systems run for the first before
  // either runs for the second.
  for (int steps = _time.TakeFixedSteps(); steps > 0; --steps) {
    _time.SetInFixedStep(true);
    _lifecycle->RunPhysicsStep();
    ForEachSystem([&](EngineSystem& s) { s.Simulate(step); });
    _time.SetInFixedStep(false);
  }
}

void World::Step(float realDelta) {
  if (_shutDown) return;
  // Goes first so that everything later in the frame reads the new times.
  _time.Advance(realDelta);
  _sceneManager->BeginFrame();
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });

  _lifecycle->RunFirstFrames();
  RunPhysicsSteps();

  _lifecycle->RunFrame();
  ForEachSystem([](EngineSystem& s) { s.Update(); });

  _routines.Resume();

  _lifecycle->RunAfterFrame();
  ForEachSystem([](EngineSystem& s) { s.LateUpdate(); });

  // Objects are gone before the systems' EndFrame, and the commit below also takes in preferences
  // written by destruction callbacks.
  _lifecycle->FlushDestroyed();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
  _input.EndFrame();
  _preferences->Commit();
}

void World::Shutdown() {
  if (_shutDown) return;
  // Set before any callback runs, so a nested call to Shutdown or Step returns at once.
  _shutDown = true;
  ForEachSystem([](EngineSystem& s) { s.Shutdown(); });
  std::vector<Scene*> scenes;
  for (const auto& s : _scenes) scenes.push_back(s.get());
  _lifecycle->DestroyScenes(scenes);
  // Comes after the objects are destroyed, so routines started by their last callbacks are stopped
  // as well.
  _routines.StopEverything();
  _preferences->Commit();
}

}  // namespace Engine
