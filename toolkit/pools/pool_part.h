#pragma once
// PoolPart<T>: how a pool holds, finds and places the part of a copy it is typed by.
//
// A pool is typed by a component type T (its copies are handed out as T) or by Engine::Transform
// (the copies' transforms, which are not components here). A part is held weakly: a copy destroyed
// by someone else (its scene unloaded, say) reads as null and is never handed out again.

#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Pool {

template <class T>
struct PoolPart {
  static_assert(std::is_base_of_v<Engine::Component, T>, "PoolPart: a pool holds components or transforms");
  using Handle = Engine::Ref<T>;

  /// The part on the root of a fresh copy, or null.
  static T* Of(Engine::GameObject& object) { return object.GetComponent<T>(); }
  static Engine::GameObject& ObjectOf(T& part) { return part.gameObject(); }
  static Handle Hold(T& part) { return Handle(part); }
  /// The held part, or null once it is gone.
  static T* Get(const Handle& handle) { return handle.Get(); }
};

template <>
struct PoolPart<Engine::Transform> {
  using Handle = Engine::Ref<Engine::GameObject>;

  static Engine::Transform* Of(Engine::GameObject& object) { return &object.transform(); }
  static Engine::GameObject& ObjectOf(Engine::Transform& part) { return part.gameObject(); }
  static Handle Hold(Engine::Transform& part) { return Handle(part.gameObject()); }
  static Engine::Transform* Get(const Handle& handle) {
    Engine::GameObject* object = handle.Get();
    return object != nullptr ? &object->transform() : nullptr;
  }
};

}  // namespace Pool
