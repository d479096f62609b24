#pragma once
// SignalListener: a component that binds a SignalEvent to a callback list while it is enabled.
//
// This is how scene bindings are made: the listener lives on the object whose reaction it calls, so the
// binding ends when that object is disabled or destroyed.

#include <memory>

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"
#include "platform/shared/signal_event.h"

namespace Engine {

namespace Detail {
template <class T>
struct ResponseOf {
  using Type = CallbackList<const T&>;
};
template <>
struct ResponseOf<void> {
  using Type = CallbackList<>;
};
}  // namespace Detail

template <class T = void>
class SignalListener : public Component, public ISignalListener<T> {
 public:
  using Response = typename Detail::ResponseOf<T>::Type;

  /// The event listened to; re-registers when the listener is enabled.
  void SetEvent(std::shared_ptr<SignalEvent<T>> event) {
    if (_event && IsActiveAndEnabled()) _event->UnregisterListener(this);
    _event = std::move(event);
    if (_event && IsActiveAndEnabled()) _event->RegisterListener(this);
  }
  const std::shared_ptr<SignalEvent<T>>& Event() const { return _event; }
  Response& OnRaised() { return _response; }

 protected:
  void OnEnabled() override {
    if (_event) _event->RegisterListener(this);
  }
  void OnDisabled() override {
    if (_event) _event->UnregisterListener(this);
  }
  void OnDestroyed() override {
    if (_event) _event->UnregisterListener(this);
  }

 private:
  std::shared_ptr<SignalEvent<T>> _event;
  Response _response;

 public:
  void OnSignalRaised(const T& value) override { _response.Invoke(value); }
};

template <>
class SignalListener<void> : public Component, public ISignalListener<void> {
 public:
  using Response = CallbackList<>;

  void SetEvent(std::shared_ptr<SignalEvent<>> event) {
    if (_event && IsActiveAndEnabled()) _event->UnregisterListener(this);
    _event = std::move(event);
    if (_event && IsActiveAndEnabled()) _event->RegisterListener(this);
  }
  const std::shared_ptr<SignalEvent<>>& Event() const { return _event; }
  Response& OnRaised() { return _response; }
  void OnSignalRaised() override { _response.Invoke(); }

 protected:
  void OnEnabled() override {
    if (_event) _event->RegisterListener(this);
  }
  void OnDisabled() override {
    if (_event) _event->UnregisterListener(this);
  }
  void OnDestroyed() override {
    if (_event) _event->UnregisterListener(this);
  }

 private:
  std::shared_ptr<SignalEvent<>> _event;
  Response _response;
};

/// Binds `event` to `reaction` on `object` for as long as the object is active: adds a SignalListener.
template <class T, class F>
SignalListener<T>& BindSignal(GameObject& object, std::shared_ptr<SignalEvent<T>> event, F&& reaction) {
  auto& listener = object.AddComponent<SignalListener<T>>();
  listener.OnRaised().AddListener(std::forward<F>(reaction));
  listener.SetEvent(std::move(event));
  return listener;
}

}  // namespace Engine
