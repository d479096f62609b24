#pragma once
// CallbackList: callbacks bound to a component's reaction, invoked in the order they were added.
//
// This is what a scene editor binds to a button's click or to a component's event field; in Quillon
// the bindings are made in content code when a level or popup is built. An empty list does nothing.

#include <algorithm>
#include <vector>

#include "platform/core/delegate.h"

namespace Engine {

template <class... Args>
class CallbackList {
 public:
  using Callback = Delegate<void(Args...)>;

  void AddListener(Callback callback) { _callbacks.push_back(std::move(callback)); }
  /// Removes the first callback equal to `callback`.
  void RemoveListener(const Callback& callback) {
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (it != _callbacks.end()) _callbacks.erase(it);
  }
  void RemoveAllListeners() { _callbacks.clear(); }
  std::size_t Count() const { return _callbacks.size(); }
  bool Empty() const { return _callbacks.empty(); }

  /// Calls every callback in order. Callbacks added or removed meanwhile take effect from the next call.
  void Invoke(Args... args) const {
    auto snapshot = _callbacks;
    for (const auto& callback : snapshot)
      if (callback) callback(args...);
  }

 private:
  std::vector<Callback> _callbacks;
};

}  // namespace Engine
