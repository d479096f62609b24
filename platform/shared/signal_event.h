#pragma once
// SignalEvent: a named event asset, without argument (SignalEvent<>) or with one (SignalEvent<bool>,
// SignalEvent<float>, SignalEvent<Vector3>).
//
// Raising calls the registered listener objects from the most recently registered to the first, then
// the callbacks from the most recently added to the first. A listener may unregister itself while it
// is being called. What a listener or callback throws reaches the raiser.

#include <algorithm>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/resources/assets.h"

namespace Engine {

/// An object that reacts to a SignalEvent<T> (for T = void: OnSignalRaised()).
template <class T>
class ISignalListener {
 public:
  virtual ~ISignalListener() = default;
  virtual void OnSignalRaised(const T& value) = 0;
};
template <>
class ISignalListener<void> {
 public:
  virtual ~ISignalListener() = default;
  virtual void OnSignalRaised() = 0;
};

namespace Detail {
template <class T>
struct SignalTraits {
  using Callback = Delegate<void(const T&)>;
};
template <>
struct SignalTraits<void> {
  using Callback = Delegate<void()>;
};

/// Walks a live list from its end to its start; entries removed meanwhile are not called.
template <class List, class F>
void WalkBackwards(const List& list, F&& call) {
  for (std::size_t i = list.size(); i > 0; --i) {
    if (i > list.size()) continue;
    auto item = list[i - 1];
    call(item);
  }
}
}  // namespace Detail

template <class T = void>
class SignalEvent : public Asset {
 public:
  using Listener = ISignalListener<T>;
  using Callback = typename Detail::SignalTraits<T>::Callback;

  void RegisterListener(Listener* listener) {
    if (listener != nullptr && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
      _listeners.push_back(listener);
  }
  void UnregisterListener(Listener* listener) { std::erase(_listeners, listener); }
  void AddCallback(Callback callback) { _callbacks.push_back(std::move(callback)); }
  /// Removes the first callback equal to `callback`.
  void RemoveCallback(const Callback& callback) {
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (it != _callbacks.end()) _callbacks.erase(it);
  }
  std::size_t ListenerCount() const { return _listeners.size(); }
  std::size_t CallbackCount() const { return _callbacks.size(); }

  template <class U = T>
  requires std::is_void_v<U>
  void Raise() {
    Detail::WalkBackwards(_listeners, [](Listener* l) { l->OnSignalRaised(); });
    Detail::WalkBackwards(_callbacks, [](const Callback& c) {
      if (c) c();
    });
  }
  template <class U = T>
  requires(!std::is_void_v<U>) void Raise(const U& value) {
    Detail::WalkBackwards(_listeners, [&](Listener* l) { l->OnSignalRaised(value); });
    Detail::WalkBackwards(_callbacks, [&](const Callback& c) {
      if (c) c(value);
    });
  }

  std::string_view TypeName() const override;

 private:
  std::vector<Listener*> _listeners;
  std::vector<Callback> _callbacks;
};

template <>
inline std::string_view SignalEvent<void>::TypeName() const {
  return "SignalEvent";
}
template <>
inline std::string_view SignalEvent<bool>::TypeName() const {
  return "SignalEventBool";
}
template <>
inline std::string_view SignalEvent<float>::TypeName() const {
  return "SignalEventFloat";
}
template <>
inline std::string_view SignalEvent<Vector3>::TypeName() const {
  return "SignalEventVector3";
}

}  // namespace Engine
