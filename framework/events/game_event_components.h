#pragma once
// Components that connect event assets to callback lists: listeners register with their asset while
// enabled and call a response list on each raise; senders raise their asset.

#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/events/game_event.h"
#include "platform/resources/assets.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Tessel::GameEvents {

/// Registers with `_gameEvent` (an asset of payload T, kind E) while enabled and invokes the response
/// list R with every raised item. With no asset set it registers nowhere; an empty response list
/// ignores raises.
template <class T, class E, class R>
class GameEventListenerBase : public Engine::Component, public IGameEventListener<T> {
 public:
  GameEventListenerBase() = default;
  explicit GameEventListenerBase(Engine::AssetRef<E> gameEvent) : _gameEvent(std::move(gameEvent)) {}
  ~GameEventListenerBase() override { Unregister(); }

  const Engine::AssetRef<E>& GameEvent() const { return _gameEvent; }
  /// Takes effect when the component is next enabled.
  void SetGameEvent(Engine::AssetRef<E> gameEvent) { _gameEvent = std::move(gameEvent); }
  /// The callbacks called with each raised item.
  R& Response() { return _response; }

  void OnEventInvoked(T item) override { _response.Invoke(item); }

 protected:
  void OnEnabled() override {
    if (!_gameEvent) return;
    Unregister();
    _registeredWith = _gameEvent.Get();
    _registeredWith->RegisterListener(this);
  }
  void OnDisabled() override { Unregister(); }

 private:
  // Leaves the asset it registered with, even when `_gameEvent` changed meanwhile, so no asset keeps a
  // listener that has gone.
  void Unregister() {
    if (auto event = std::exchange(_registeredWith, nullptr)) event->UnregisterListener(this);
  }

  Engine::AssetRef<E> _gameEvent;
  R _response;
  std::shared_ptr<E> _registeredWith;
};

class BoolListener : public GameEventListenerBase<bool, BoolEvent, Engine::CallbackList<bool>> {
 public:
  using GameEventListenerBase::GameEventListenerBase;
};

class IntListener : public GameEventListenerBase<int, IntEvent, Engine::CallbackList<int>> {
 public:
  using GameEventListenerBase::GameEventListenerBase;
};

class VoidListener : public GameEventListenerBase<Void, VoidEvent, Engine::CallbackList<Void>> {
 public:
  using GameEventListenerBase::GameEventListenerBase;
};

/// Raises `_event` (an asset of payload T, kind TE) with the item it is given.
template <class T, class TE>
class GameEventSender : public Engine::Component, public IGameEventSender<T> {
 public:
  GameEventSender() = default;
  explicit GameEventSender(Engine::AssetRef<TE> event) : _event(std::move(event)) {}

  const Engine::AssetRef<TE>& Event() const { return _event; }
  void SetEvent(Engine::AssetRef<TE> event) { _event = std::move(event); }

  /// Calls `_event`'s Invoke(item). Throws std::logic_error when no event asset is set.
  void Send(T item) override {
    if (!_event)
      throw std::logic_error("GameEventSender.Send: no event asset is set (sender " + TypeName() + ")");
    _event->Invoke(item);
  }

 private:
  Engine::AssetRef<TE> _event;
};

class VoidSender : public GameEventSender<Void, VoidEvent> {
 public:
  using GameEventSender::GameEventSender;
};

}  // namespace Tessel::GameEvents
