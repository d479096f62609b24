/*
 * Recognises a number from outside by comparing the text with the last string kept here, then
 * replaces it frame by frame with a growing count.
 */
#include "content/popups/count_up.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/scene/world.h"

namespace Content::Popups {

void CountUp::OnAfterFrame() {
  Engine::Text* text = _text.Get();
  if (text == nullptr) return;
  const std::string& now = text->GetText();
  if (now != _written) {
    // A number from outside: count up to it. Anything else stays as it was written.
    long long value = 0;
    const auto [end, error] = std::from_chars(now.data(), now.data() + now.size(), value);
    _written = now;
    // The whole string must be a positive number: "12x", "0", "-5" and values too large for long
    // long stay as written.
    _counting = error == std::errc() && end == now.data() + now.size() && value > 0;
    if (!_counting) return;
    _target = value;
    _elapsed = 0.0f;
  }
  if (!_counting) return;
  _elapsed += world().Clocks().UnscaledDeltaTime();
  const float t = std::clamp(_elapsed / kSeconds, 0.0f, 1.0f);
  // Quadratic ease-out: for a target of 100, 0.4 s gives t = 0.5 and shows 75.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  const auto shown = static_cast<long long>(std::llround(static_cast<double>(_target) * eased));
  // Remembered before it is written, so that the next frame does not take it for a new number.
  _written = std::to_string(std::min(shown, _target));
  text->SetText(_written);
  if (t >= 1.0f) _counting = false;
}

}  // namespace Content::Popups
