#pragma once
// EventKey: the address of an event on the bus, given as a string or as an enumeration constant.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace Tessel::EventBus {

namespace Detail {
/// The hash the bus tables file a key under; a pure function of the key's text.
constexpr std::uint32_t HashKey(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < 8; ++b)
      word |= std::uint64_t(static_cast<unsigned char>(key[i + b])) << (8 * b);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  for (std::size_t b = 0; i < key.size(); ++i, ++b)
    tail |= std::uint64_t(static_cast<unsigned char>(key[i])) << (8 * b);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h);
}

/// The hashes of every constant name of E, worked out at compile time.
template <Engine::NamedEnum E>
inline constexpr auto kEnumKeyHashes = [] {
  constexpr auto names = Engine::EnumNames<E>();
  std::array<std::uint32_t, names.size()> hashes{};
  for (std::size_t i = 0; i < names.size(); ++i) hashes[i] = HashKey(names[i]);
  return hashes;
}();

/// The decimal text of `value`, kept for the rest of the run (keys of values outside their enumeration).
std::string_view NumberKey(int value);
}  // namespace Detail

/// A key: the string itself, or the name of an enumeration constant (MainEnumEvent::Win is "Win"). The
/// enumeration type is not part of the key. A value outside its enumeration's constants stands for its
/// number ("42"). A key is a view: it is valid for the call it is passed to.
class EventKey {
 public:
  EventKey(std::string_view name) { Set(name, Detail::HashKey(name)); }
  EventKey(const char* name) : EventKey(std::string_view(name != nullptr ? name : "")) {}
  EventKey(const std::string& name) : EventKey(std::string_view(name)) {}
  template <Engine::NamedEnum E>
  EventKey(E value) {
    constexpr auto names = Engine::EnumNames<E>();
    const auto index = static_cast<std::size_t>(static_cast<int>(value));
    if (index < names.size()) {
      Set(names[index], Detail::kEnumKeyHashes<E>[index], true);
    } else {
      const std::string_view number = Detail::NumberKey(static_cast<int>(value));
      Set(number, Detail::HashKey(number), true);
    }
  }

  std::string_view Name() const { return {_data, _size}; }
  /// Detail::HashKey(Name()), worked out once.
  std::uint32_t Hash() const { return _hash; }
  /// Whether the name's text stays where it is, unchanged, for the rest of the run (the key of an
  /// enumeration constant): a table that has seen it at that place may know it again by its place.
  bool Lasting() const { return _lasting != 0; }

 private:
  void Set(std::string_view name, std::uint32_t hash, bool lasting = false) {
    _data = name.data();
    _size = static_cast<std::uint32_t>(name.size());
    _lasting = lasting ? 1u : 0u;
    _hash = hash;
  }

  // Sixteen bytes, so a key travels in registers.
  const char* _data = "";
  std::uint32_t _size : 31 = 0;
  std::uint32_t _lasting : 1 = 0;
  std::uint32_t _hash = 0;
};

}  // namespace Tessel::EventBus
