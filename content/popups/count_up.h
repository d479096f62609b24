#pragma once
// CountUp: a number that counts up when it is given. Whenever something else writes a whole number
// into its text, the text starts again from 0 and climbs to that number over Seconds() of real time
// (the win popup's coins, while the game is paused or not), easing out; anything else is left as
// written. It looks after each frame, so a number written in the frame never shows before it counts.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace Content::Popups {

class CountUp : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.8f;

  explicit CountUp(Engine::Text& text) : _text(&text) {}
  /// Whether it is counting now.
  bool Counting() const { return _counting; }

 protected:
  void OnAfterFrame() override;

 private:
  Engine::Ref<Engine::Text> _text;
  std::string _written;
  long long _target = 0;
  float _elapsed = 0.0f;
  bool _counting = false;
};

}  // namespace Content::Popups
