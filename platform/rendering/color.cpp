/*
 * Blends colours and converts them to and from JSON. Reading picks a form by the JSON type: text
 * goes through ColorFromHex, an array fills the channels by position, an object by name. Writing
 * produces the object form with its four channels, so what it writes can be read back.
 */
#include "platform/rendering/color.h"

#include <stdexcept>
#include <string>

namespace Engine {

Color Lerp(const Color& from, const Color& to, float t) {
  // Without the clamp a t of 1.5 would run past `to`.
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // No digit has a negative value, so -1 can mark a bad character.
  return -1;
}
}  // namespace

Color ColorFromHex(std::string_view hex) {
  std::string_view digits = hex;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  // Checked before the loop, which reads digits in pairs and relies on an even count.
  if (digits.size() != 6 && digits.size() != 8)
    throw std::invalid_argument("Color.FromHex: not a colour of the form #RRGGBB or #RRGGBBAA (got \"" +
                                std::string(hex) + "\")");
  // Alpha starts opaque because six digits fill only the first three channels.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < digits.size() / 2; ++i) {
    int high = HexDigit(digits[2 * i]);
    int low = HexDigit(digits[2 * i + 1]);
    if (high < 0 || low < 0)
      throw std::invalid_argument("Color.FromHex: not a colour of the form #RRGGBB or #RRGGBBAA (got \"" +
                                  std::string(hex) + "\")");
    // "80" gives 8 * 16 + 0 = 128, about 0.502; "FF" gives 255, exactly 1.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void JsonCodec<Color>::Read(const Json& j, Color& c) {
  if (j.is_string()) {
    try {
      c = ColorFromHex(j.get<std::string>());
    } catch (const std::invalid_argument& e) {
      // Re-thrown as a JsonError so the reader's message names the field it came from.
      throw JsonError("", e.what());
    }
    return;
  }
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4)
      throw JsonError("", "expected 3 or 4 numbers (got " + std::to_string(j.size()) + ")");
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t i = 0; i < j.size(); ++i) FromJson(j[i], *channels[i]);
    // `c` may hold another alpha from before, so three numbers must set it to opaque.
    if (j.size() == 3) c.a = 1.0f;
    return;
  }
  if (!j.is_object()) Detail::ThrowKind("a colour", j);
  const char* names[4] = {"r", "g", "b", "a"};
  float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
  for (int i = 0; i < 4; ++i) {
    auto it = j.find(names[i]);
    // A channel that is not named keeps the value `c` came in with, alpha included.
    if (it == j.end()) continue;
    try {
      FromJson(*it, *channels[i]);
    } catch (const JsonError& e) {
      throw e.Within(names[i]);
    }
  }
}

Json JsonCodec<Color>::Write(const Color& c) {
  Json j = Json::object();
  j["r"] = c.r;
  j["g"] = c.g;
  j["b"] = c.b;
  j["a"] = c.a;
  return j;
}

}  // namespace Engine
