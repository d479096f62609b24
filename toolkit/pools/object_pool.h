#pragma once
// ObjectPool<T>: copies of one template kept for reuse, handed out as their part T.
//
//   Pool::Container::ObjectPool<Shot> pool;
//   pool.Initialize(&holder, 10, shotTemplate);  // ten copies now, under `holder`
//   Shot& shot = pool.Get();                     // the copy returned last, or a new one
//   pool.Return(shot);
//
// Idle copies wait in InPool (the last one returned is the first handed out again); handed-out ones
// are listed in InGame. The pool never activates or deactivates a copy and resets nothing: showing,
// hiding and resetting are the caller's. A copy destroyed by someone else is dropped when the pool
// meets it, never handed out.

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/core/type_name.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "toolkit/pools/pool_part.h"

namespace Pool::Container {

/// The untyped base of every pool: what the registry keeps.
class BasePool {
 public:
  explicit BasePool(std::type_index baseType) : BaseType(baseType) {}
  virtual ~BasePool() = default;
  BasePool(const BasePool&) = delete;
  BasePool& operator=(const BasePool&) = delete;

  /// The type the pool hands its copies out as.
  const std::type_index BaseType;
};

template <class T>
class ObjectPool : public BasePool {
 public:
  using Part = PoolPart<T>;
  using Handle = typename Part::Handle;

  ObjectPool() : BasePool(typeid(T)) {}

  /// Stores the three values and makes `count` copies of `pooledObject` at once, idle, under `parent`
  /// (null: the active scene's root). Throws std::invalid_argument for a negative count, an unset
  /// template or a template whose root has no T.
  void Initialize(Engine::Transform* parent, int count, Engine::Template pooledObject) {
    if (count < 0)
      throw std::invalid_argument(
          fmt::format("ObjectPool.Initialize: the count must not be negative (got {})", count));
    if (!pooledObject)
      throw std::invalid_argument("ObjectPool.Initialize: the template is not set (got an empty template)");
    _parent = parent != nullptr ? Engine::Ref<Engine::GameObject>(parent->gameObject()) : nullptr;
    _count = count;
    _pooledObject = std::move(pooledObject);
    _inPool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) _inPool.push_back(Part::Hold(Create()));
  }

  /// The idle copy returned last, or a new copy under the parent when none is idle; it joins InGame.
  T& Get() {
    T* part = nullptr;
    while (part == nullptr && !_inPool.empty()) {
      part = Part::Get(_inPool.back());
      _inPool.pop_back();
    }
    if (part == nullptr) part = &Create();
    // Copies destroyed while handed out (with their level, say) leave dead entries: they go before
    // the list would grow, so it stays as long as the number of live copies out.
    if (_inGame.size() == _inGame.capacity())
      std::erase_if(_inGame, [](const Handle& h) { return Part::Get(h) == nullptr; });
    _inGame.push_back(Part::Hold(*part));
    return *part;
  }

  /// Takes a handed-out copy back: it leaves InGame, goes under the parent and waits in InPool.
  /// Throws std::invalid_argument, changing nothing, for a copy this pool has not handed out (one
  /// returned twice would otherwise be handed out twice).
  void Return(T& value) {
    auto it =
        std::find_if(_inGame.begin(), _inGame.end(), [&](const Handle& h) { return Part::Get(h) == &value; });
    if (it == _inGame.end())
      throw std::invalid_argument(
          fmt::format("ObjectPool.Return: the copy is not handed out by this pool (got \"{}\")",
                      Part::ObjectOf(value).Name()));
    *it = std::move(_inGame.back());
    _inGame.pop_back();
    Part::ObjectOf(value).transform().SetParent(Parent(), true);
    _inPool.push_back(Part::Hold(value));
  }

  /// Whether `value` is one of the copies handed out now.
  bool IsHandedOut(const T& value) const {
    return std::any_of(_inGame.begin(), _inGame.end(),
                       [&](const Handle& h) { return Part::Get(h) == &value; });
  }

  /// Copies handed out (destroyed ones read as null).
  const std::vector<Handle>& InGame() const { return _inGame; }
  /// Idle copies, the next one to hand out last.
  const std::vector<Handle>& InPool() const { return _inPool; }
  /// Where idle and new copies are placed; null once the parent is gone (or none was given).
  Engine::Transform* Parent() const {
    Engine::GameObject* parent = _parent.Get();
    return parent != nullptr ? &parent->transform() : nullptr;
  }
  /// The number of copies made in advance.
  int Count() const { return _count; }
  const Engine::Template& PooledObject() const { return _pooledObject; }

 private:
  T& Create() {
    Engine::Transform* parent = Parent();
    Engine::World& world = parent != nullptr ? parent->gameObject().world() : Engine::World::Current();
    Engine::GameObject& copy = world.Instantiate(_pooledObject, parent);
    T* part = Part::Of(copy);
    if (part == nullptr) {
      world.DestroyImmediate(copy);
      throw std::invalid_argument(
          fmt::format("ObjectPool.Get: the root of the template has no {} (got \"{}\")",
                      Engine::QualifiedTypeName<T>(), _pooledObject.Name()));
    }
    return *part;
  }

  Engine::Ref<Engine::GameObject> _parent;
  int _count = 0;
  Engine::Template _pooledObject;
  std::vector<Handle> _inGame;
  std::vector<Handle> _inPool;
};

}  // namespace Pool::Container
