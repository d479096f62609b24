#pragma once
// Pool components: a component that owns one registered pool and marks each copy it hands out.
//
//   class ShotPool : public Pool::PoolInGame<Shot> { protected: void OnCreated() override { Initialize(); }
//   };
//
// Set the fields before creation completes. Initialize() registers the pool under PoolKey with
// PoolHandler (a key can be registered once per run, so a second component with the same key fails).
// GetObject() hands a copy out; with needPoolBeacon it carries a PoolBeacon whose beacon returns it
// here, registered in ComponentStorage under the copy's object; with needSaveCS the copy's part is
// registered there too. Copies handed out here are not recorded by PoolHandler::Get.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "saving/component_storage.h"
#include "toolkit/pools/pool_beacon.h"
#include "toolkit/pools/pool_handler.h"

namespace Pool {

/// The settings of a pool component.
class BasePool : public Engine::Component {
 public:
  /// The key the pool is registered under.
  std::string PoolKey;
  /// Where idle and new copies are placed (null: the scene's root).
  Engine::Ref<Engine::GameObject> PoolParent;
  /// Copies made at Initialize.
  int InitializeCount = 10;
  /// Whether handed-out copies carry a PoolBeacon.
  bool needPoolBeacon = true;
  /// Whether handed-out copies are registered in ComponentStorage.
  bool needSaveCS = true;

 protected:
  Engine::Transform* ParentTransform() const {
    Engine::GameObject* parent = PoolParent.Get();
    return parent != nullptr ? &parent->transform() : nullptr;
  }
};

template <class T>
class PoolInGame;

/// The beacon of a copy handed out by a PoolInGame<T>.
template <class T>
class BaseBeacon : public Beacon {
 public:
  /// Binds the beacon and registers `beacon` in ComponentStorage under the copy's object.
  void Initialize(PoolInGame<T>& pool, T& component, PoolBeacon& beacon) {
    _pool = Engine::Ref<PoolInGame<T>>(pool);
    _component = PoolPart<T>::Hold(component);
    _monoMain = Engine::Ref<PoolBeacon>(beacon);
    Tessel::ComponentStorage::ComponentStorage::Add(beacon);
  }
  /// The pool component the copy came from, or null once it is gone.
  PoolInGame<T>* Pool() const { return _pool.Get(); }
  /// The copy's part, or null once it is gone.
  T* Component() const { return PoolPart<T>::Get(_component); }

  void ReturnToThePool() override { _pool->Return(*Checked()); }
  bool IsHandedOut() const override {
    PoolInGame<T>* pool = _pool.Get();
    T* component = Component();
    return pool != nullptr && component != nullptr && pool->IsHandedOut(*component);
  }
  bool Binds(const void* pool, const void* part) const override {
    return Pool() == pool && Component() == part;
  }

 private:
  T* Checked() const {
    T* component = Component();
    if (component == nullptr)
      throw std::invalid_argument("BaseBeacon.ReturnToThePool: the copy is gone (got a destroyed object)");
    return component;
  }

  Engine::Ref<PoolInGame<T>> _pool;
  typename PoolPart<T>::Handle _component;
};

template <class T>
class PoolInGame : public BasePool {
 public:
  /// The template the copies are made from.
  Engine::Template pooledObject;

  /// Registers this component's pool: PoolHandler::AddPool<T>(pooledObject, PoolKey, InitializeCount,
  /// PoolParent). Throws what AddPool throws.
  virtual void Initialize() {
    _currentPool = &PoolHandler::AddPool<T>(pooledObject, PoolKey, InitializeCount, ParentTransform());
  }

  /// A copy from the pool, marked and registered as the settings ask. Throws std::logic_error before
  /// Initialize.
  virtual T& GetObject() {
    T& copy = Current().Get();
    Engine::GameObject& object = PoolPart<T>::ObjectOf(copy);
    if (needPoolBeacon) Mark(object, copy);
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
      if (needSaveCS) Tessel::ComponentStorage::ComponentStorage::Add(copy);
    }
    return copy;
  }

  /// Takes `returnValue` back. Throws what ObjectPool::Return throws.
  virtual void Return(T& returnValue) { Current().Return(returnValue); }

  /// Whether `value` is handed out by this component's pool now.
  bool IsHandedOut(const T& value) const {
    return _currentPool != nullptr && _currentPool->IsHandedOut(value);
  }
  /// The registered pool, or null before Initialize.
  Container::ObjectPool<T>* CurrentPool() const { return _currentPool; }

 private:
  Container::ObjectPool<T>& Current() const {
    if (_currentPool == nullptr)
      throw std::logic_error(
          fmt::format("PoolInGame.GetObject: the pool \"{}\" is not initialised", PoolKey));
    return *_currentPool;
  }

  void Mark(Engine::GameObject& object, T& copy) {
    PoolBeacon* beacon = object.GetComponent<PoolBeacon>();
    if (beacon == nullptr) beacon = &object.AddComponent<PoolBeacon>();
    // A copy handed out again by the same pool keeps its beacon: it would be bound to the same two.
    if (beacon->ThisBeacon() != nullptr && beacon->ThisBeacon()->Binds(this, &copy)) return;
    auto fresh = std::make_unique<BaseBeacon<T>>();
    fresh->Initialize(*this, copy, *beacon);
    beacon->SetThisBeacon(std::move(fresh));
  }

  Container::ObjectPool<T>* _currentPool = nullptr;
};

/// A ready-made pool of plain transforms; it initialises itself on creation.
class TransformPool : public PoolInGame<Engine::Transform> {
 protected:
  void OnCreated() override { Initialize(); }
};

}  // namespace Pool
