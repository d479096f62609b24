#pragma once
// QUILLON_ENUM declares an int enumeration whose constants know their own names.
//
//   QUILLON_ENUM(MainEnumEvent, NextLevel, Restart, Win);
//   Engine::EnumName(MainEnumEvent::Win) == "Win"
//
// Constants are numbered from 0 in the order given; the name of a value outside that range is "".

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace Engine::Detail {

/// Splits "A, B,C" into its trimmed names, at compile time.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEnumNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  std::size_t index = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ',') {
      std::string_view item = list.substr(start, i - start);
      while (!item.empty() && (item.front() == ' ' || item.front() == '\n' || item.front() == '\t'))
        item.remove_prefix(1);
      while (!item.empty() && (item.back() == ' ' || item.back() == '\n' || item.back() == '\t'))
        item.remove_suffix(1);
      if (index < N) names[index++] = item;
      start = i + 1;
    }
  }
  return names;
}

/// The number of names in "A, B,C": one more than its commas.
constexpr std::size_t CountEnumNames(std::string_view list) {
  std::size_t count = 1;
  for (char c : list) count += c == ',' ? 1 : 0;
  return count;
}

}  // namespace Engine::Detail

#define QUILLON_ENUM(Name, ...)                                                   \
  enum class Name : int { __VA_ARGS__ };                                          \
  inline constexpr auto QuillonEnumNames(Name) {                                  \
    constexpr std::size_t count = ::Engine::Detail::CountEnumNames(#__VA_ARGS__); \
    return ::Engine::Detail::SplitEnumNames<count>(#__VA_ARGS__);                 \
  }                                                                               \
  static_assert(true)

namespace Engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  QuillonEnumNames(e);
};

/// The name of an enumeration constant declared with QUILLON_ENUM ("" when out of range).
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  constexpr auto names = QuillonEnumNames(E{});
  auto index = static_cast<std::size_t>(static_cast<int>(value));
  return index < names.size() ? names[index] : std::string_view{};
}

/// Every constant name of a QUILLON_ENUM enumeration, in declaration order.
template <NamedEnum E>
constexpr auto EnumNames() {
  return QuillonEnumNames(E{});
}

/// The constant whose name is `name`, if any.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  constexpr auto names = QuillonEnumNames(E{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(static_cast<int>(i));
  return std::nullopt;
}

}  // namespace Engine
