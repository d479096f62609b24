#include "platform/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"

namespace Engine {

namespace {
World* sCurrent = nullptr;

/// Calls `callback` of `c` through the guard; the error line names "<class>.<callback>".
template <class F>
void GuardCall(Component& c, const char* callback, F&& f) {
  Guard([&] { return c.TypeName() + "." + callback; }, std::forward<F>(f));
}
}  // namespace

World::World(WorldOptions options)
    : _random(options.seed),
      _wallClock(options.wallClock ? std::move(options.wallClock) : std::make_shared<SystemWallClock>()),
      _preferences(options.preferences ? std::move(options.preferences) : std::make_shared<MemoryPreferenceStore>()),
      _routines(_time),
      _sceneManager(std::make_unique<SceneManager>(*this)),
      _headless(options.headless) {
  _previous = sCurrent;
  sCurrent = this;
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
  if (sCurrent == nullptr) throw std::logic_error("No world is running: create an Engine::World first");
  return *sCurrent;
}

World* World::CurrentOrNull() { return sCurrent; }

void World::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  _systemIndex[type] = raw;
  auto at = std::upper_bound(_systems.begin(), _systems.end(), raw->Order(),
                             [](int order, const std::unique_ptr<EngineSystem>& s) { return order < s->Order(); });
  _systems.insert(at, std::move(system));
}

// Scenes -------------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
  _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), _nextSceneHandle++)));
  return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const {
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
    if ((*it)->Name() == name && it->get() != _persistentScene) return it->get();
  return nullptr;
}

void World::UnloadSceneNow(Scene& scene) {
  if (&scene == _persistentScene) return;
  for (GameObject* root : scene.RootObjects()) {
    Ref<GameObject> ref(root);
    if (ref) DestroyNow(*root);
  }
  scene._loaded = false;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  bool wasActive = _activeScene == &scene;
  if (_targetScene == &scene) _targetScene = nullptr;
  if (it != _scenes.end()) _scenes.erase(it);
  if (wasActive) {
    _activeScene = nullptr;
    for (const auto& s : _scenes)
      if (s.get() != _persistentScene) _activeScene = s.get();
    if (_activeScene == nullptr) _activeScene = &CreateScene("Untitled");
  }
}

void World::BuildInScene(Scene& scene, const std::function<void()>& build) {
  Scene* previous = _targetScene;
  _targetScene = &scene;
  struct Restore {
    World& w;
    Scene* previous;
    ~Restore() { w._targetScene = previous; }
  } restore{*this, previous};
  Construct(build);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().Root().gameObject();
  if (root != &object) Log::Warning("DontDestroyOnLoad: \"{}\" is not a root object; keeping its root \"{}\"", object.Name(), root->Name());
  MoveToScene(*root, *_persistentScene);
}

void World::MoveToScene(GameObject& object, Scene& scene) {
  if (object._scene != &scene) scene.Adopt(object._scene->Release(object));
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) MoveToScene(child->gameObject(), scene);
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  for (std::size_t s = 0; s < _scenes.size(); ++s) {
    const Scene& scene = *_scenes[s];
    for (std::size_t i = 0; i < scene._objects.size(); ++i) visit(*scene._objects[i]);
  }
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (found == nullptr && o.ActiveInHierarchy() && o.Name() == name) found = &o;
  });
  return found;
}

// Objects ------------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : (_targetScene ? *_targetScene : *_activeScene);
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, scene, std::move(name)));
  GameObject& ref = *object;
  scene.Adopt(std::move(object));
  if (parent != nullptr) ref.transform().SetParent(parent, false);
  return ref;
}

void World::Construct(const std::function<void()>& build) {
  ++_constructionDepth;
  struct Finish {
    World& w;
    ~Finish() {
      if (--w._constructionDepth == 0) w.FlushPendingLifecycle();
    }
  } finish{*this};
  build();
}

GameObject& World::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!t) throw std::invalid_argument("World.Instantiate: the template is not set");
  GameObject* root = nullptr;
  Construct([&] {
    root = &CreateObject(t.Name(), parent);
    t.Build(*root);
    root->transform().SetPositionAndRotation(position, rotation);
  });
  return *root;
}

GameObject& World::Instantiate(const Template& t, Transform* parent) {
  if (!t) throw std::invalid_argument("World.Instantiate: the template is not set");
  GameObject* root = nullptr;
  Construct([&] {
    root = &CreateObject(t.Name(), parent);
    t.Build(*root);
  });
  return *root;
}

GameObject& World::Instantiate(std::string_view templateName, Transform* parent) {
  return Instantiate(Templates::Get(templateName), parent);
}

void World::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _pendingDestroy.emplace_back(&object);
}

void World::Destroy(GameObject& object, float delay) {
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  _timedDestroy.push_back({Ref<GameObject>(&object), _time.Now() + delay});
}

void World::Destroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _pendingComponentDestroy.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Lifecycle ----------------------------------------------------------------------------------------

void World::Register(Component& component) {
  component._registryIndex = _components.size();
  _components.push_back(&component);
  if (_constructionDepth > 0) {
    _pendingLifecycle.emplace_back(&component);
    return;
  }
  Ref<Component> ref(&component);
  DeliverCreated(component);
  if (ref) RefreshEnabled(component);
}

void World::Unregister(Component& component) {
  std::size_t i = component._registryIndex;
  if (i < _components.size() && _components[i] == &component) {
    _components[i] = nullptr;
    _componentsHaveGaps = true;
  }
}

void World::DeliverCreated(Component& c) {
  if (c._created) return;
  c._created = true;
  GuardCall(c, "OnCreated", [&] { c.OnCreated(); });
}

void World::RefreshEnabled(Component& c) {
  bool want = c._created && !c._destroyed && c._enabled && c._object->ActiveInHierarchy();
  if (want == c._enableDelivered) return;
  c._enableDelivered = want;
  if (want) GuardCall(c, "OnEnabled", [&] { c.OnEnabled(); });
  else GuardCall(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::FlushPendingLifecycle() {
  std::vector<Ref<Component>> pending;
  pending.swap(_pendingLifecycle);
  // Every component of the batch is created before any of them is enabled.
  for (auto& ref : pending)
    if (ref) DeliverCreated(*ref);
  for (auto& ref : pending)
    if (ref) RefreshEnabled(*ref);
}

void World::DeliverActivation(GameObject& object) {
  const Transform* parent = object.transform().Parent();
  bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
  // Update the cached flags of the whole subtree first, so callbacks see a consistent hierarchy.
  std::vector<Ref<GameObject>> changed;
  std::function<void(GameObject&, bool)> mark = [&](GameObject& o, bool parentOn) {
    bool on = o._activeSelf && parentOn;
    if (on == o._activeInHierarchy) return;
    o._activeInHierarchy = on;
    changed.emplace_back(&o);
    for (Transform* child : o.transform().Children()) mark(child->gameObject(), on);
  };
  mark(object, parentActive);
  for (auto& ref : changed) {
    if (!ref) continue;
    bool on = ref->_activeInHierarchy;
    std::vector<Ref<Component>> components;
    for (const auto& c : ref->_components) components.emplace_back(c.get());
    for (auto& c : components) {
      if (!c) continue;
      if (!on) _routines.StopAll(c.Get());
      RefreshEnabled(*c);
    }
  }
}

void World::OnReparented(GameObject& object) {
  Transform* parent = object.transform().Parent();
  if (parent != nullptr && &parent->gameObject().scene() != &object.scene()) MoveToScene(object, parent->gameObject().scene());
  DeliverActivation(object);
}

void World::DestroyNow(GameObject& object) {
  if (object._destroying) return;
  object._destroying = true;
  Ref<GameObject> self(&object);
  // Children first, then this object's components: disabled, then destroyed.
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) {
    Ref<GameObject> childRef(&child->gameObject());
    if (childRef) DestroyNow(*childRef);
  }
  std::vector<Ref<Component>> components;
  for (const auto& c : object._components) components.emplace_back(c.get());
  for (auto& c : components)
    if (c && c->_enableDelivered) {
      c->_enableDelivered = false;
      GuardCall(*c, "OnDisabled", [&] { c->OnDisabled(); });
    }
  for (auto& c : components)
    if (c && c->_created && !c->_destroyed) {
      c->_destroyed = true;
      GuardCall(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
    }
  for (auto& c : components)
    if (c) {
      _routines.StopAll(c.Get());
      Unregister(*c);
    }
  if (!self) return;
  object.transform().Detach();
  // Children that a callback attached during destruction go with their parent.
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) child->Detach();
  std::unique_ptr<GameObject> owned = object._scene->Release(object);
}

void World::DestroyComponentNow(Component& c) {
  Ref<Component> ref(&c);
  if (c._enableDelivered) {
    c._enableDelivered = false;
    GuardCall(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
  if (ref && c._created && !c._destroyed) {
    c._destroyed = true;
    GuardCall(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  }
  if (!ref) return;
  _routines.StopAll(&c);
  Unregister(c);
  auto& list = c._object->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::FlushDestroyed() {
  const double now = _time.Now();
  for (auto& timed : _timedDestroy)
    if (timed.object && now >= timed.at) Destroy(*timed.object);
  std::erase_if(_timedDestroy, [&](const TimedDestroy& t) { return !t.object || now >= t.at; });

  // Destruction callbacks may destroy more; those go in the same flush.
  for (int round = 0; round < 64 && (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()); ++round) {
    std::vector<Ref<Component>> components;
    components.swap(_pendingComponentDestroy);
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(_pendingDestroy);
    for (auto& o : objects)
      if (o) DestroyNow(*o);
  }
  if (_componentsHaveGaps) {
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = i;
    _componentsHaveGaps = false;
  }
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

template <class F>
void World::ForEachLiveComponent(F&& f) {
  // Components added during the walk are appended and skipped: they start in the next frame.
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c != nullptr && !c->_destroyed) f(*c);
  }
}

void World::RunPhysicsSteps() {
  const float step = _time.FixedDeltaTime();
  for (int steps = _time.TakeFixedSteps(); steps > 0; --steps) {
    _time.SetInFixedStep(true);
    ForEachLiveComponent([](Component& c) {
      if (c._started && c.IsActiveAndEnabled()) GuardCall(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
    });
    ForEachSystem([&](EngineSystem& s) { s.Simulate(step); });
    _time.SetInFixedStep(false);
  }
}

void World::Step(float realDelta) {
  if (_shutDown) return;
  _time.Advance(realDelta);
  _sceneManager->BeginFrame();
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });

  ForEachLiveComponent([](Component& c) {
    if (!c._started && c._created && c.IsActiveAndEnabled()) {
      c._started = true;
      GuardCall(c, "OnFirstFrame", [&] { c.OnFirstFrame(); });
    }
  });

  RunPhysicsSteps();

  ForEachLiveComponent([](Component& c) {
    if (c._started && c.IsActiveAndEnabled()) GuardCall(c, "OnFrame", [&] { c.OnFrame(); });
  });
  ForEachSystem([](EngineSystem& s) { s.Update(); });

  _routines.Resume();

  ForEachLiveComponent([](Component& c) {
    if (c._started && c.IsActiveAndEnabled()) GuardCall(c, "OnAfterFrame", [&] { c.OnAfterFrame(); });
  });
  ForEachSystem([](EngineSystem& s) { s.LateUpdate(); });

  FlushDestroyed();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
  _input.EndFrame();
  _preferences->Commit();
}

void World::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  ForEachSystem([](EngineSystem& s) { s.Shutdown(); });
  for (const auto& scene : std::vector<Scene*>([&] {
         std::vector<Scene*> all;
         for (const auto& s : _scenes) all.push_back(s.get());
         return all;
       }())) {
    for (GameObject* root : scene->RootObjects()) {
      Ref<GameObject> ref(root);
      if (ref) DestroyNow(*root);
    }
  }
  _routines.StopEverything();
  _preferences->Commit();
}

}  // namespace Engine
