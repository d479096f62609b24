#pragma once
// Color: red, green, blue and alpha as floats, 0 to 1 for displayable colours.
//
// In JSON a colour is {"r": …, "g": …, "b": …, "a": …} (a missing alpha stays 1), an array
// [r, g, b] or [r, g, b, a], or a hex text "#RRGGBB" / "#RRGGBBAA".

#include <string_view>

#include "platform/json/json.h"

namespace Engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }

  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vector4 ToVector() const { return {r, g, b, a}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// Component-wise interpolation, t clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

/// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); throws std::invalid_argument for anything else.
Color ColorFromHex(std::string_view hex);

template <>
struct JsonCodec<Color> {
  static void Read(const Json& j, Color& c);
  static Json Write(const Color& c);
};

}  // namespace Engine
