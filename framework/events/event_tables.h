#pragma once
// The event classes of the bus: each maps a string key to an ordered list of handlers.
//
//   SingleEvent        handlers take nothing                    (no-argument table)
//   ObjectArgsEvent    handlers take an array of any values     (argument-array table)
//   GenericEvent<T>    handlers take a T                        (typed table, one per payload type)
//   DynamicArgEvent    handlers take one value of any type      (dynamic single-value table)
//   DynamicArgsEvent   handlers take an array of any values     (dynamic array table)
//
// Values of any type are std::any; an array of them is std::vector<std::any> (AnyValues). The handler
// inspects the value itself (std::any_cast). Handlers are Engine::Delegate, compared by target and
// function, so Remove takes out the handler that equals the one added.

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/events/event_key.h"
#include "platform/core/delegate.h"

namespace Tessel::EventBus {

/// A value of any type, as the dynamic tables carry it.
using AnyValue = std::any;
/// An array of values of any type, as the argument-array and dynamic array tables carry it.
using AnyValues = std::vector<std::any>;

namespace Events {

/// Base of the five event classes, so the typed table keeps events of every payload type in one map.
/// It has no virtual operations: the typed table owns its events through shared_ptr, which deletes the
/// concrete class.
class EventBase {};

namespace Detail {
/// Key to handler list. A list keeps subscription order and may hold one handler more than once; a key,
/// once listed, stays listed (its list may be empty), so a list lives as long as the map. Keys are found
/// by their precomputed hash in an open-addressed index.
template <class Handler>
class HandlerLists {
 public:
  using List = std::vector<Handler>;

  /// An empty handler lists its key and is not kept: a raise would skip it.
  void Add(const EventKey& key, Handler handler) {
    List& list = Get(key);
    if (!handler) return;
    list.push_back(std::move(handler));
    ++_changes;
  }

  /// Removes the first handler equal to `handler`; nothing when there is none.
  void Remove(const EventKey& key, const Handler& handler) {
    List* list = Find(key);
    if (list == nullptr) return;
    auto found = std::find(list->begin(), list->end(), handler);
    if (found == list->end()) return;
    // A raise under way may be running this very handler: what it owns lives until the raise ends.
    if (_raising > 0) _retired.push_back(std::move(*found));
    list->erase(found);
    ++_changes;
  }

  /// Walks the live list by place, taking its bounds again after a handler changed it: handlers added
  /// meanwhile are called in this raise; removing one at or before the current place shifts the rest down
  /// one, so the next one is passed over this time. What a handler throws reaches the caller and ends the
  /// raise.
  template <class... A>
  void Invoke(const EventKey& key, const A&... args) {
    const List* list = Find(key);
    if (list == nullptr) return;
    Raising raising(*this);
    // The list's bounds stay in registers and are taken again only after a handler has added or
    // removed one, so finding the next handler never waits on what a handler wrote.
    const Handler* first = list->data();
    const Handler* last = std::to_address(list->end());
    std::uint64_t changes = _changes;
    for (const Handler* at = first; at < last; ++at) {
      // Called in place: a delegate's call reads the delegate only before the handler runs, so the
      // handler may remove itself, or others, from the list meanwhile; Remove keeps what they own
      // alive until the outermost raise ends.
      (*at)(args...);
      if (_changes != changes) [[unlikely]] {
        changes = _changes;
        const std::size_t place = static_cast<std::size_t>(at - first);
        if (place >= list->size()) break;
        first = list->data();
        last = std::to_address(list->end());
        at = first + place;
      }
    }
  }

 private:
  /// Counts the raises under way; the last one to end lets the retired handlers go.
  struct Raising {
    explicit Raising(HandlerLists& owner) : lists(owner) { ++lists._raising; }
    ~Raising() {
      if (--lists._raising > 0 || lists._retired.empty()) return;
      // Let go outside the list: a callable's destructor may reach the bus again.
      List retired;
      retired.swap(lists._retired);
    }
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;
    HandlerLists& lists;
  };

  struct Entry {
    std::string key;
    std::uint32_t hash;
    List handlers;
    // Where a lasting key with this text was last met: the same place again needs no comparison.
    const char* lastingAt = nullptr;
  };

  // Keys are short names: compared in place rather than through a library call.
  static bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

  List* Find(const EventKey& key) const {
    if (_index.empty()) return nullptr;
    const std::size_t mask = _index.size() - 1;
    for (std::size_t i = key.Hash() & mask;; i = (i + 1) & mask) {
      Entry* entry = _index[i];
      if (entry == nullptr) return nullptr;
      if (entry->hash != key.Hash()) continue;
      const std::string_view name = key.Name();
      if (name.data() == entry->lastingAt && name.size() == entry->key.size()) return &entry->handlers;
      if (SameText(entry->key, name)) {
        if (key.Lasting()) entry->lastingAt = name.data();
        return &entry->handlers;
      }
    }
  }

  List& Get(const EventKey& key) {
    if (List* list = Find(key)) return *list;
    // At most half full, so every probe ends at an empty slot.
    if ((_entries.size() + 1) * 2 > _index.size()) Grow();
    auto& entry =
        _entries.emplace_back(std::make_unique<Entry>(Entry{std::string(key.Name()), key.Hash(), {}}));
    Place(entry.get());
    return entry->handlers;
  }

  void Grow() {
    _index.assign(std::max<std::size_t>(16, _index.size() * 2), nullptr);
    for (const auto& entry : _entries) Place(entry.get());
  }

  void Place(Entry* entry) {
    const std::size_t mask = _index.size() - 1;
    std::size_t i = entry->hash & mask;
    while (_index[i] != nullptr) i = (i + 1) & mask;
    _index[i] = entry;
  }

  std::vector<std::unique_ptr<Entry>> _entries;  // owns the lists; never shrinks
  std::vector<Entry*> _index;                    // power-of-two size; null = empty slot
  int _raising = 0;                              // raises under way, nested ones included
  std::uint64_t _changes = 0;                    // handlers added or removed, on any key
  List _retired;                                 // handlers removed during a raise
};
}  // namespace Detail

/// One table's event: the handler lists by key, every handler called with the raised arguments. The
/// five tables' events differ only in what a handler takes.
template <class... Args>
class KeyedEvent : public EventBase {
 public:
  using Handler = Engine::Delegate<void(Args...)>;
  void Add(const EventKey& key, Handler handler) { _handlers.Add(key, std::move(handler)); }
  void Remove(const EventKey& key, const Handler& handler) { _handlers.Remove(key, handler); }
  void Invoke(const EventKey& key, Args... args) { _handlers.Invoke(key, args...); }

 private:
  Detail::HandlerLists<Handler> _handlers;
};

/// The no-argument table's event.
class SingleEvent : public KeyedEvent<> {};

/// The argument-array table's event: every handler gets the array the raiser gave.
class ObjectArgsEvent : public KeyedEvent<const AnyValues&> {};

/// The typed table's event for payload type T.
template <class T>
class GenericEvent : public KeyedEvent<const T&> {};

/// The dynamic single-value table's event: every handler gets the raised value unchanged.
class DynamicArgEvent : public KeyedEvent<const AnyValue&> {};

/// The dynamic array table's event: every handler gets the raised array.
class DynamicArgsEvent : public KeyedEvent<const AnyValues&> {};

}  // namespace Events
}  // namespace Tessel::EventBus
