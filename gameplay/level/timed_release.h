#pragma once
// TimedRelease: gives its object back to the level's ObjectSource a number of seconds (scaled time)
// after each activation — the end of an effect that plays once (a burst of particles, say).

#include "platform/scene/component.h"

namespace Quillon::Level {

class TimedRelease : public Engine::Component {
 public:
  explicit TimedRelease(float seconds = 1.0f) : _seconds(seconds) {}
  float Seconds() const { return _seconds; }

 protected:
  void OnEnabled() override {
    _left = _seconds;
    _armed = true;
  }
  void OnFrame() override;

 private:
  float _seconds;
  float _left = 0.0f;
  bool _armed = false;
};

}  // namespace Quillon::Level
