#pragma once
// TypeLookup: one object's remembered answers to GetComponent<T>, so that a lookup by type does not
// scan the components through dynamic_cast each time it is asked.
//
// Each class has a key (the address of its tag). The object keeps the last answers it found, the
// misses too, in a small fixed table; whoever changes the object's list of components clears it.
// The answer stored is the very pointer the scan gave (a T*), so interfaces that are not components
// work as well.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine::Detail {

template <class T>
inline constexpr char kTypeTag = 0;

/// The key of class T in a TypeLookup.
template <class T>
constexpr const void* TypeKeyOf() {
  return &kTypeTag<std::remove_cv_t<T>>;
}

class TypeLookup {
 public:
  /// How many types one object remembers; the oldest answer makes room for a new one.
  static constexpr std::size_t kSize = 8;

  /// Whether `key` has an answer; sets `found` to it (null: the object has no such component).
  bool Find(const void* key, void*& found) const {
    for (std::size_t i = 0; i < _count; ++i)
      if (_entries[i].key == key) {
        found = _entries[i].found;
        return true;
      }
    return false;
  }
  /// Remembers `found` as the answer for `key`.
  void Store(const void* key, void* found) {
    if (_count < kSize) {
      _entries[_count++] = {key, found};
      return;
    }
    _entries[_next] = {key, found};
    _next = static_cast<std::uint8_t>((_next + 1) % kSize);
  }
  /// Forgets every answer (the components changed).
  void Clear() {
    _count = 0;
    _next = 0;
  }

 private:
  struct Entry {
    const void* key = nullptr;
    void* found = nullptr;
  };
  std::array<Entry, kSize> _entries{};
  std::uint8_t _count = 0;
  std::uint8_t _next = 0;
};

}  // namespace Engine::Detail
