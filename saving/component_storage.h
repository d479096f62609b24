#pragma once
// ComponentStorage: an in-memory registry that finds the component of a given type on a scene object.
//
// One keeper per component type maps scene-object ids to the component recorded for that object. The
// registry persists nothing. Entries hold weak references: a destroyed component is never handed
// out, and its entry counts as absent (an object id can come back for a new object once the old one
// is gone, and that new object may then register).

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/core/process_state.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Tessel::ComponentStorage {

/// The untyped base of the keepers.
class BaseComponentSaver {
 public:
  virtual ~BaseComponentSaver() = default;
};

namespace Saver {
/// The keeper of components of type T, by the instance id of the object they sit on.
template <class T>
class ComponentSaver : public BaseComponentSaver {
 public:
  std::map<std::int32_t, Engine::Ref<T>> components;
};
}  // namespace Saver

class ComponentStorage {
 public:
  ComponentStorage() = delete;

  /// The instance id of `object`: unique among the objects that exist.
  static std::int32_t GetId(const Engine::GameObject& object) {
    return static_cast<std::int32_t>(object.Id().slot);
  }

  /// Records `element` under its object's id; an object already recorded keeps its first element.
  template <class T>
  static void Add(T& element) {
    auto& entry = Keeper<T>(true)->components[GetId(element.gameObject())];
    if (!entry) entry = Engine::Ref<T>(element);
  }

  /// The T recorded for `object`, or null.
  template <class T>
  static T* GetElement(const Engine::GameObject& object) {
    return GetElement<T>(GetId(object));
  }
  /// The T recorded for the object `component` sits on, or null.
  template <class T>
  static T* GetElement(const Engine::Component& component) {
    return GetElement<T>(GetId(component.gameObject()));
  }
  /// The T recorded under object id `id`, or null.
  template <class T>
  static T* GetElement(std::int32_t id) {
    auto* keeper = Keeper<T>(false);
    if (keeper == nullptr) return nullptr;
    auto it = keeper->components.find(id);
    return it == keeper->components.end() ? nullptr : it->second.Get();
  }

  /// Removes the entry of the object `component` sits on (the element itself, or another component
  /// of that object), if there is one.
  template <class T>
  static void Remove(const Engine::Component& component) {
    Remove<T>(GetId(component.gameObject()));
  }
  template <class T>
  static void Remove(const Engine::GameObject& object) {
    Remove<T>(GetId(object));
  }
  template <class T>
  static void Remove(std::int32_t id) {
    if (auto* keeper = Keeper<T>(false)) keeper->components.erase(id);
  }

 private:
  struct State {
    std::map<std::type_index, std::unique_ptr<BaseComponentSaver>> keepers;
  };

  template <class T>
  static Saver::ComponentSaver<T>* Keeper(bool create) {
    auto& keepers = Engine::ProcessState<State>().keepers;
    auto it = keepers.find(typeid(T));
    if (it == keepers.end()) {
      if (!create) return nullptr;
      it = keepers.emplace(typeid(T), std::make_unique<Saver::ComponentSaver<T>>()).first;
    }
    return static_cast<Saver::ComponentSaver<T>*>(it->second.get());
  }
};

}  // namespace Tessel::ComponentStorage
