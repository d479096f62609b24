#pragma once
// Delegate: a callable that compares equal by identity, as C#-style handlers do.
//
// A handler removed "by value" (an event bus Remove, a listener set) must compare equal to the one that
// was added. Two delegates are equal when they call the same function on the same target:
//   Delegate<void()>::Bind<&Foo::OnRestart>(this)   -- target `this`, function Foo::OnRestart
//   Delegate<void()>(&FreeFunction)                 -- function pointer identity
//   Delegate<void()>(someLambda)                    -- a fresh identity; copies of it compare equal
//   Delegate<void()>(identity, someLambda)          -- explicit identity chosen by the caller
// Copying a delegate is cheap: member binds hold two pointers, a small callable is held in place, and
// larger ones are shared immutably.

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  /// Calls `target->*Method`; equal to every other bind of the same method on the same target.
  template <auto Method, class T>
  static Delegate Bind(T* target) {
    Delegate d;
    d._target = const_cast<void*>(static_cast<const void*>(target));
    d._function = &MethodTag<Method>::tag;
    d._thunk = [](const Delegate& self, Args... args) -> R {
      return (static_cast<T*>(self._target)->*Method)(std::forward<Args>(args)...);
    };
    return d;
  }

  /// Wraps a free function; equal to every delegate made from the same function pointer.
  Delegate(R (*function)(Args...)) {
    if (function == nullptr) return;
    _function = reinterpret_cast<const void*>(function);
    _thunk = [](const Delegate& self, Args... args) -> R {
      return reinterpret_cast<R (*)(Args...)>(const_cast<void*>(self._function))(std::forward<Args>(args)...);
    };
  }

  /// Wraps any callable with a fresh identity: only copies of this delegate compare equal to it. A
  /// callable that tests empty (an empty std::function) makes an empty delegate, which callers skip.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              !std::is_convertible_v<F, R (*)(Args...)> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Delegate(F&& callable) {
    using C = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const C&>) {
      if (!static_cast<bool>(callable)) return;
    }
    _function = &CallableTag<C>::tag;
    if constexpr (kHeldInPlace<C>) {
      // A small callable that a call cannot change (a lambda capturing a pointer or a reference) is
      // kept in the delegate itself, so a raise reaches it without a further load. Its identity is a
      // number drawn for it, compared only with other callables of its type, which are all held so.
      new (_inPlace) C(std::forward<F>(callable));
      _target = reinterpret_cast<void*>(NextIdentity());
      _thunk = [](const Delegate& self, Args... args) -> R {
        return (*std::launder(reinterpret_cast<const C*>(self._inPlace)))(std::forward<Args>(args)...);
      };
      return;
    }
    auto box = std::make_shared<C>(std::forward<F>(callable));
    _target = box.get();
    _thunk = [](const Delegate& self, Args... args) -> R {
      return (*static_cast<C*>(self._target))(std::forward<Args>(args)...);
    };
    _owner = std::move(box);
  }

  /// Wraps a callable under an identity the caller chooses: equal to any delegate with that identity.
  template <class F>
  Delegate(const void* identity, F&& callable) : Delegate(std::forward<F>(callable)) {
    _identity = identity;
  }

  /// Calls the target. The delegate itself is read only before the target runs, so the call may
  /// destroy or overwrite the delegate it was made through (a handler that removes itself from a list).
  R operator()(Args... args) const { return _thunk(*this, std::forward<Args>(args)...); }
  explicit operator bool() const { return _thunk != nullptr; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a._identity != nullptr || b._identity != nullptr) return a._identity == b._identity;
    return a._target == b._target && a._function == b._function;
  }

 private:
  template <auto Method>
  struct MethodTag {
    static constexpr char tag = 0;
  };
  template <class F>
  struct CallableTag {
    static constexpr char tag = 0;
  };
  using Thunk = R (*)(const Delegate&, Args...);

  /// Callables held in place: no larger than a pointer, copied and destroyed as plain bytes, and
  /// callable as const (a mutable lambda keeps one state shared by its copies, in a box).
  template <class C>
  static constexpr bool kHeldInPlace =
      sizeof(C) <= sizeof(void*) && alignof(C) <= alignof(void*) &&
      std::conjunction_v<std::is_trivially_copyable<C>, std::is_trivially_destructible<C>,
                         std::is_invocable_r<R, const C&, Args...>>;
  static std::uintptr_t NextIdentity() {
    static std::atomic<std::uintptr_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // What a call reads comes first.
  Thunk _thunk = nullptr;
  alignas(void*) unsigned char _inPlace[sizeof(void*)] = {};
  void* _target = nullptr;
  const void* _function = nullptr;
  const void* _identity = nullptr;
  std::shared_ptr<void> _owner;
};

}  // namespace Engine
