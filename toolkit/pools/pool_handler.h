#pragma once
// PoolHandler: the process-wide registry of pools by text key.
//
//   Pool::PoolHandler::AddPool<Shot>(shotTemplate, "Shots", 20, &holder);
//   Shot& shot = Pool::PoolHandler::Get<Shot>("Shots");
//   Pool::PoolHandler::Return(shot);            // back to the pool it came from
//
// Pools live for the whole run: nothing removes one, so a key can be registered once. Get records
// each copy it hands out (by its object) with its pool, so Return(value) finds the pool again; copies
// handed out by a pool component (PoolInGame) or by a pool directly are not recorded. Every failure
// throws std::invalid_argument and changes nothing.

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/process_state.h"
#include "platform/core/type_name.h"
#include "toolkit/pools/object_pool.h"

namespace Pool {

class PoolHandler {
 public:
  PoolHandler() = delete;

  /// Registers a new pool of `count` copies of `pooledObject` under `poolKey`, preloading them under
  /// `parent`, and returns it. Throws "ERROR, KEY SETTED, POOLED CREATE BREAK" for a key registered
  /// already, and what ObjectPool::Initialize throws.
  template <class T>
  static Container::ObjectPool<T>& AddPool(Engine::Template pooledObject, const std::string& poolKey,
                                           int count, Engine::Transform* parent) {
    auto& pools = State().pools;
    if (pools.contains(poolKey)) throw std::invalid_argument("ERROR, KEY SETTED, POOLED CREATE BREAK");
    auto pool = std::make_unique<Container::ObjectPool<T>>();
    pool->Initialize(parent, count, std::move(pooledObject));
    auto& ref = *pool;
    pools.emplace(poolKey, std::move(pool));
    return ref;
  }

  /// A copy from the pool of `key`, recorded so that Return(value) finds its pool. Throws "Pool key
  /// not found" for a key not registered, and for a pool of another type than T.
  template <class T>
  static T& Get(std::string_view key) {
    Container::ObjectPool<T>& pool = Typed<T>(key, "Get");
    T& copy = pool.Get();
    Engine::GameObject& object = PoolPart<T>::ObjectOf(copy);
    State().inGame[Id(object)] = Record{Engine::Ref<Engine::GameObject>(object), &pool};
    return copy;
  }

  /// Returns `value` to the pool that Get took it from. Throws for a copy Get did not hand out.
  template <class T>
  static void Return(T& value) {
    Engine::GameObject& object = PoolPart<T>::ObjectOf(value);
    auto& inGame = State().inGame;
    auto it = inGame.find(Id(object));
    if (it == inGame.end() || it->second.object.Get() != &object)
      throw std::invalid_argument(fmt::format(
          "PoolHandler.Return: the copy was not handed out by PoolHandler.Get (got \"{}\")", object.Name()));
    if (it->second.pool->BaseType != typeid(T))
      throw std::invalid_argument(
          fmt::format("PoolHandler.Return: the copy came from a pool of another type than {} (got \"{}\")",
                      Engine::QualifiedTypeName<T>(), object.Name()));
    static_cast<Container::ObjectPool<T>*>(it->second.pool)->Return(value);
    inGame.erase(it);
  }

  /// Returns `element` to the pool of `key` and forgets its Get record, if any. Throws "Pool key not
  /// found" for a key not registered, and what ObjectPool::Return throws.
  template <class T>
  static void Return(std::string_view key, T& element) {
    Typed<T>(key, "Return").Return(element);
    Engine::GameObject& object = PoolPart<T>::ObjectOf(element);
    auto& inGame = State().inGame;
    auto it = inGame.find(Id(object));
    if (it != inGame.end() && it->second.object.Get() == &object) inGame.erase(it);
  }

  /// Whether a pool is registered under `key`.
  static bool HasPool(std::string_view key) { return State().pools.find(key) != State().pools.end(); }
  /// The pool of `key`, or null.
  static Container::BasePool* FindPool(std::string_view key) {
    auto it = State().pools.find(key);
    return it == State().pools.end() ? nullptr : it->second.get();
  }

 private:
  struct Record {
    Engine::Ref<Engine::GameObject> object;
    Container::BasePool* pool = nullptr;
  };
  struct Registry {
    std::map<std::string, std::unique_ptr<Container::BasePool>, std::less<>> pools;
    /// Instance id of a handed-out copy's object → its pool (the Ref tells a reused id apart).
    std::map<std::int32_t, Record> inGame;
  };

  static Registry& State() { return Engine::ProcessState<Registry>(); }
  static std::int32_t Id(const Engine::GameObject& object) {
    return static_cast<std::int32_t>(object.Id().slot);
  }

  template <class T>
  static Container::ObjectPool<T>& Typed(std::string_view key, const char* method) {
    Container::BasePool* pool = FindPool(key);
    if (pool == nullptr) throw std::invalid_argument("Pool key not found");
    if (pool->BaseType != typeid(T))
      throw std::invalid_argument(fmt::format("PoolHandler.{}: the pool \"{}\" does not hold {}", method, key,
                                              Engine::QualifiedTypeName<T>()));
    return static_cast<Container::ObjectPool<T>&>(*pool);
  }
};

}  // namespace Pool
