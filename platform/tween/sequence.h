#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as one tween.
//
// Append puts a tween at the end of the timeline, Join beside the last appended one, Insert at a
// given time; intervals and callbacks take places the same way. A tween given to a sequence is
// played by it (its own update kind is ignored; its delay is where it starts) and must be fresh: not
// started, not in another sequence, not endless. Each tween reads its start value when the sequence
// reaches it, and runs its own OnComplete once when the sequence takes it to its end. The sequence
// itself is a tween (linear by default): it has loops, delay, ease and callbacks of its own, and
// Kill(target) finds it by its own target only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace Engine {

namespace Detail {

class SequenceCore : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    double at = 0.0;
    bool completed = false;
  };

  void Apply(float share, int loop) override;
  /// Places `tween` at `at` seconds; throws std::invalid_argument when it cannot be played here.
  void Add(double at, const std::shared_ptr<TweenCore>& tween, const char* operation);
  void AddCallback(double at, std::function<void()> callback);

  std::vector<Item> items;
  double lastStart = 0.0;

 private:
  double _previous = -1.0;
  int _previousLoop = -1;
};

}  // namespace Detail

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<Detail::SequenceCore>& core) : Tween(core), _sequence(core) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  std::shared_ptr<Detail::SequenceCore> Checked(const char* operation) const;
  std::weak_ptr<Detail::SequenceCore> _sequence;
};

}  // namespace Engine
