#pragma once
// Event assets: an asset object that placed components reference directly and that keeps its own set
// of listeners. A second, simpler mechanism beside the bus; the two never reach each other.
//
//   auto opened = Engine::Assets::Load<VoidEvent>("Events/ShopOpened");  // {"$type": "VoidEvent"}
//   opened->RegisterListener(&listener);
//   opened->Invoke();                                                   // listener.OnEventInvoked(Void{})

#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/events/void.h"
#include "platform/resources/assets.h"

namespace Tessel::GameEvents {

/// Something that reacts to an event asset of payload T.
template <class T>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventInvoked(T item) = 0;
};

/// Something that raises an event asset of payload T.
template <class T>
class IGameEventSender {
 public:
  virtual ~IGameEventSender() = default;
  virtual void Send(T item) = 0;
};

/// An event asset with payload T and its set of listeners (no duplicates; the order of calls is not
/// part of the contract). Listeners are not owned: each unregisters before it goes.
template <class T>
class GameEventBase : public Engine::Asset {
 public:
  using Listener = IGameEventListener<T>;

  /// Adds `listener` to the set; a member already there, or null, changes nothing.
  void RegisterListener(Listener* listener) {
    if (listener != nullptr && !IsRegistered(listener)) _listeners.push_back(listener);
  }
  /// Removes `listener` from the set, if it is there.
  void UnregisterListener(Listener* listener) { std::erase(_listeners, listener); }
  bool IsRegistered(const Listener* listener) const {
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
  }
  std::size_t ListenerCount() const { return _listeners.size(); }

  /// Calls OnEventInvoked(item) once on each member of the set. Registering or unregistering during the
  /// raise is safe: the members at its start are visited, each only while it is still registered, and
  /// a listener registered meanwhile is first called by the next raise.
  void Invoke(T item) {
    const std::vector<Listener*> members = _listeners;
    for (Listener* listener : members)
      if (IsRegistered(listener)) listener->OnEventInvoked(item);
  }

 protected:
  std::vector<Listener*> _listeners;
};

/// A bool event that raises with its stored `_value`.
class BoolEvent : public GameEventBase<bool> {
 public:
  using GameEventBase::Invoke;
  /// Raises with the stored value.
  void Invoke() { Invoke(_value); }
  bool Value() const { return _value; }
  void SetValue(bool value) { _value = value; }

 private:
  bool _value = false;
  QUILLON_SERIALIZABLE(BoolEvent, GameEventBase<bool>, _value)
};

/// An int event that raises with its stored `_value`.
class IntEvent : public GameEventBase<int> {
 public:
  using GameEventBase::Invoke;
  /// Raises with the stored value.
  void Invoke() { Invoke(_value); }
  int Value() const { return _value; }
  void SetValue(int value) { _value = value; }

 private:
  int _value = 0;
  QUILLON_SERIALIZABLE(IntEvent, GameEventBase<int>, _value)
};

/// An event without a value: it raises with Void.
class VoidEvent : public GameEventBase<Void> {
 public:
  using GameEventBase::Invoke;
  void Invoke() { Invoke(Void{}); }

  QUILLON_SERIALIZABLE_NO_FIELDS(VoidEvent, GameEventBase<Void>)
};

/// An asset that holds one value several components share.
template <class T>
class GameVariableBase : public Engine::Asset {
 public:
  T Value{};
};

class FloatVariable : public GameVariableBase<float> {
  QUILLON_SERIALIZABLE(FloatVariable, GameVariableBase<float>, Value)
};

class IntVariable : public GameVariableBase<int> {
  QUILLON_SERIALIZABLE(IntVariable, GameVariableBase<int>, Value)
};

}  // namespace Tessel::GameEvents
