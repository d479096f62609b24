/*
 * Turns integer values into on-screen text in three ways. A direct view writes the number straight
 * to its target, a digital counter rolls towards it frame by frame and formats each value on the
 * way, and a falling counter spawns a short-lived copy of a template for each update. Missing text
 * targets, animators and templates are skipped silently.
 */
#include "ui/views/counters.h"

#include <algorithm>
#include <cstdlib>

#include "platform/animation/animator.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Main::UI::Counters {

// The span from the first to the last '0' or '#' is replaced by the digits, padded to as many
// places as the span has '0's. Text outside the span is kept and the sign goes in front of
// everything: -7 under "x00" gives "-x07". A format without placeholders is ignored, giving "-7".
std::string FormatNumber(int value, const std::string& format) {
  const auto first = format.find_first_of("0#");
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  const std::string magnitude = std::to_string(std::llabs(static_cast<long long>(value)));
  const std::string sign = value < 0 ? "-" : "";
  if (first == std::string::npos) return sign + magnitude;
  const auto last = format.find_last_of("0#");
  const auto zeros = static_cast<std::size_t>(std::count(format.begin() + static_cast<long>(first),
                                                         format.begin() + static_cast<long>(last) + 1, '0'));
  const std::string digits =
      magnitude.size() < zeros ? std::string(zeros - magnitude.size(), '0') + magnitude : magnitude;
  // A value of 0 under a format of only '#' shows no digit, as a custom numeric format does.
  const std::string shown = zeros == 0 && value == 0 ? std::string() : digits;
  return sign + format.substr(0, first) + shown + format.substr(last + 1);
}

std::string CounterViewBase::PrepareValue(int value) const {
  return Prefix + std::to_string(value) + Postfix;
}

void DirectCounterView::UpdateValue(int value) {
  if (_target) _target->SetText(std::to_string(value));
}

std::string DigitalCounter::Formatted(int value) const {
  std::string text = FormatNumber(value, _format);
  // Trimming works on the formatted text: "007" becomes "7", while "000" becomes empty and leaves
  // just the prefix and postfix.
  if (_trimZeros)
    text.erase(0,
               text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
  return Prefix + text + Postfix;
}

void DigitalCounter::Show() {
  if (_target) _target->SetText(Formatted(_currentValue));
}

void DigitalCounter::UpdateValue(int value) {
  _targetValue = value;
  StartRoutine(Roll());
}

void DigitalCounter::UpdateValueInstantly(int value) {
  _currentValue = value;
  _targetValue = value;
  Show();
}

Engine::Routine DigitalCounter::Roll() {
  // A step of 0 would never close the distance and the loop would not end, so the least step is 1.
  const int step = std::max(_step, 1);
  while (_currentValue != _targetValue) {
    // Widened, so that a step near the int range's ends cannot overflow.
    const long long distance = static_cast<long long>(_targetValue) - _currentValue;
    // The last move is cut to what is left: from 0 to 10 with a step of 4 the counter shows 4, 8,
    // 10. The result lies between the current and target values, so the cast back to int is exact.
    // The target is read anew each frame, so a change during a roll is followed.
    const long long move = std::clamp<long long>(distance, -step, step);
    _currentValue = static_cast<int>(_currentValue + move);
    Show();
    co_await Engine::NextFrame{};
  }
}

void FallingText::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void FallingText::SetColor(Engine::Color color) {
  if (_text) _text->SetColor(color);
}

void FallingText::FadeOut() {
  if (_animator) _animator->Play(_stateName, 0, 0.0f);
}

void FallingCounter::UpdateValue(int value) {
  if (!_spawn.templateObject) return;
  const std::string text = PrepareValue(value);
  Engine::Random& random = world().RandomNumbers();
  const Ranges& r = _spawn.ranges;
  const Engine::Vector3 offset{random.Range(r.x.min, r.x.max), random.Range(r.y.min, r.y.max),
                               random.Range(r.z.min, r.z.max)};
  Engine::Transform& point = _spawn.spawnPoint ? _spawn.spawnPoint->transform() : transform();
  const Engine::Vector3 origin = point.Position();
  // The copy becomes a sibling of the spawn point, not its child; without a spawn point this
  // object's own transform takes that role.
  Engine::Transform* parent = point.Parent();
  Engine::GameObject& spawned =
      world().Instantiate(_spawn.templateObject, origin + offset, Engine::kIdentity, parent);
  if (auto* falling = spawned.GetComponentInChildren<FallingText>(true)) {
    falling->SetText(text);
    falling->SetColor(_optional.color);
    falling->FadeOut();
  }
  // Scheduled whether or not a FallingText was found, so every copy is removed after `_duration`.
  world().Destroy(spawned, _duration);
}

}  // namespace Main::UI::Counters
