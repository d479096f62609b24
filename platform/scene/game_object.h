#pragma once
// GameObject: a scene object with a name, a layer, a tag, an active flag, a transform and components.
//
// Objects are owned by their scene and components by their object; everyone else holds Refs.
// Create objects through World (CreateObject, Instantiate) and end them with World::Destroy.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/scene/detail/kind_store.h"
#include "platform/scene/detail/lifecycle.h"
#include "platform/scene/detail/type_lookup.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Engine {

class Component;
class Scene;
class World;

class GameObject : public Object {
 public:
  ~GameObject() override;

  /// Objects live side by side in their own store (Detail::KindStore).
  static void* operator new(std::size_t size) { return Detail::KindStore::ForObject(size).Allocate(); }
  static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// Physics layer, 0 to 31.
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  /// The object's own active flag.
  bool ActiveSelf() const { return _activeSelf; }
  /// Active itself and all its parents.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Activating enables its components (and those below it); deactivating disables them and stops
  /// their timed routines.
  void SetActive(bool active);

  /// Starts loading the object's first fields and its transform, the parts of it a frame reads most,
  /// for a pass that reaches the object a few steps later.
  void Prefetch() const {
    Engine::Prefetch(this, static_cast<std::size_t>(reinterpret_cast<const char*>(&_transform + 1) -
                                                    reinterpret_cast<const char*>(this)));
  }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }
  World& world() const;
  /// Set once World::Destroy has been asked for this object (it goes at the end of the frame).
  bool IsDestroyRequested() const { return _destroyRequested; }

  /// Adds a component constructed from `args`; it gets OnCreated (and OnEnabled when active) at once,
  /// or when the template being built is complete.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    void* memory = Detail::KindStore::Of<T>().Allocate();
    std::unique_ptr<T> component;
    try {
      component.reset(new (memory) T(std::forward<A>(args)...));
    } catch (...) {
      Detail::KindStore::Free(memory);
      throw;
    }
    T& ref = *component;
    _lifecycle->Attach(*this, std::move(component), Detail::Lifecycle::OverriddenFrameCalls<T>());
    return ref;
  }

  /// The first component that is a T, in the order they were added, or null. Answers are remembered
  /// until the object's components change, so asking each frame costs no scan.
  template <class T>
  T* GetComponent() const {
    constexpr const void* key = Detail::TypeKeyOf<T>();
    void* found = nullptr;
    if (_lookup.Find(key, found)) return static_cast<T*>(found);
    T* t = FindComponent<T>();
    _lookup.Store(key, const_cast<std::remove_cv_t<T>*>(t));
    return t;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) out.push_back(t);
    return out;
  }
  /// The first T on this object or below it, depth first (active objects only, unless asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The first T on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;
  friend class Detail::Lifecycle;
  GameObject(World& world, Detail::Lifecycle& lifecycle, Scene& scene, std::string name);
  template <class T>
  T* FindComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) return t;
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.Children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // What a frame reads of an object comes first, so that it and the transform's hot fields share the
  // object's first cache lines; the name and tag, read by lookups, come after.
  World* _world;
  Detail::Lifecycle* _lifecycle;
  Scene* _scene;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyRequested = false;
  bool _destroying = false;
  std::size_t _sceneIndex = 0;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _name;
  std::string _tag = "Untagged";
  mutable Detail::TypeLookup _lookup;  // cleared whenever _components changes
};

}  // namespace Engine
