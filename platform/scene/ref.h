#pragma once
// Object identity and weak references.
//
// Every scene object and component owns a LiveId: a slot and a generation. When the object is destroyed
// the slot's generation moves on, so every Ref to it turns empty: `if (ref)` is the "still exists" test.
// A Ref never keeps its target alive and never dereferences a destroyed object.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/prefetch.h"

namespace Engine {

struct LiveId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

/// The process-wide table of live identities.
class LiveTable {
 public:
  static LiveId Acquire();
  static void Release(LiveId id);
  static bool IsAlive(LiveId id);
  /// Starts loading what IsAlive(id) reads, for a loop that asks a few steps later.
  static void Prefetch(LiveId id);
};

/// Thrown when code reaches through a Ref whose target has been destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Base of everything a Ref can point to. Not copyable: identity is the object itself.
class Object {
 public:
  Object() : _id(LiveTable::Acquire()) {}
  virtual ~Object() { LiveTable::Release(_id); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  LiveId Id() const { return _id; }

 private:
  LiveId _id;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

/// A weak reference to an Object of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _id(target ? static_cast<const Object*>(target)->Id() : LiveId{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _target(other.Get()), _id(other.Get() ? other.Id() : LiveId{}) {}

  /// The target, or null when it is unset or destroyed.
  T* Get() const { return _target != nullptr && LiveTable::IsAlive(_id) ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  /// The target; throws MissingReferenceError when it is unset or destroyed.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  LiveId Id() const { return _id; }
  /// Starts loading what Get() will read, and the first `bytes` of the target, for a loop that reaches
  /// this Ref a few steps later. Reads nothing itself: safe on a Ref whose target is gone.
  void Prefetch(std::size_t bytes = 2 * kCacheLine) const {
    if (_target == nullptr) return;
    LiveTable::Prefetch(_id);
    Engine::Prefetch(_target, bytes);
  }

  /// The target viewed as a U, or an empty Ref when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* Checked() const {
    T* target = Get();
    if (target == nullptr) ThrowMissingReference(typeid(T).name());
    return target;
  }

  T* _target = nullptr;
  LiveId _id;
};

}  // namespace Engine
