/*
 * Lays tweens and callbacks out as timed items and plays them all from one position, taken from
 * the sequence's own eased share. The building methods go through Checked, which admits changes
 * only before the start, and they grow `duration`, the length of one loop. While playing,
 * TweenCore::GoTo calls Apply, which walks the items in the order they were added, not by time,
 * and moves each tween with its own GoTo.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

namespace Detail {

// The checks all come before the first write, so a refused tween is left unchanged. With `at` 2, a
// delay of 0.5 and two loops of 1 second, the item starts at 2.5 and the sequence lasts at least
// 4.5 seconds.
void SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween, const char* operation) {
  std::string where = std::string("Sequence.") + operation + ": ";
  if (!tween || tween->killed) throw std::invalid_argument(where + "the tween has already ended");
  if (tween.get() == this) throw std::invalid_argument(where + "a sequence cannot hold itself");
  if (tween->nested) throw std::invalid_argument(where + "the tween is already in a sequence");
  if (tween->started || tween->elapsed > 0.0 || tween->delayElapsed > 0.0)
    throw std::invalid_argument(where + "the tween has already started");
  if (tween->loops < 0)
    throw std::invalid_argument(where + "a tween that loops for ever cannot be in a sequence");
  tween->nested = true;
  // Inside a sequence a tween's delay is only where it starts.
  at += tween->delay;
  tween->delay = 0.0f;
  items.push_back({tween, nullptr, at, false});
  duration = std::max(duration, static_cast<float>(at + tween->TotalDuration()));
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
  items.push_back({nullptr, std::move(callback), at, false});
  duration = std::max(duration, static_cast<float>(at));
}

void SequenceCore::Apply(float share, int loop) {
  double position = static_cast<double>(share) * duration;
  if (loop != _previousLoop) {
    // A new loop: forwards it passes every callback again; a Yoyo loop running back passes none.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // -1 lies before time 0, so a callback at 0 still counts as passed; infinity lies after every
    // time, so none does.
    _previous = backwards ? std::numeric_limits<double>::infinity() : -1.0;
  }
  for (auto& item : items) {
    if (item.callback) {
      // Callbacks run when the timeline passes them going forwards.
      if (position >= item.at && _previous < item.at) GuardCallback("Sequence callback", item.callback);
      continue;
    }
    TweenCore& t = *item.tween;
    if (t.killed) continue;
    if (!t.target.Alive()) {
      t.killed = true;
      continue;
    }
    double local = position - item.at;
    if (local < 0.0) {
      if (t.started) t.GoTo(0.0);  // rewound before its start: back to its start value
      continue;
    }
    // Begin waits until the timeline gets here, so the start value includes what items earlier in
    // the list have just applied.
    if (!t.started) {
      t.started = true;
      t.Begin();
    }
    bool end = t.GoTo(std::min(local, t.TotalDuration()));
    // `completed` is never reset, so OnComplete runs once however often the sequence loops. Finish
    // is not used here: it would set `killed`, and later loops would skip the tween.
    if (end && !item.completed) {
      item.completed = true;
      GuardCallback("Tween.OnComplete", t.onComplete);
    }
  }
  _previous = position;
  _previousLoop = loop;
}

}  // namespace Detail

// Unlike the Tween setters, which ignore an ended tween, this throws. Refusing a started sequence
// also keeps `items` from growing while Apply iterates over it and runs callbacks.
std::shared_ptr<Detail::SequenceCore> Sequence::Checked(const char* operation) const {
  auto core = _sequence.lock();
  if (!core || core->killed)
    throw std::invalid_argument(std::string("Sequence.") + operation + ": the sequence has ended");
  if (core->started)
    throw std::invalid_argument(std::string("Sequence.") + operation + ": the sequence has already started");
  return core;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto core = Checked("Append");
  // Add can raise `duration`, so the old end is read first; `lastStart` moves only if Add did not
  // throw.
  double at = core->duration;
  core->Add(at, tween._core.lock(), "Append");
  core->lastStart = at;
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto core = Checked("Join");
  core->Add(core->lastStart, tween._core.lock(), "Join");
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  auto core = Checked("Insert");
  // The negated comparison refuses NaN as well.
  if (!(at >= 0.0f))
    throw std::invalid_argument("Sequence.Insert: the time must not be negative (got " + std::to_string(at) +
                                ")");
  core->Add(at, tween._core.lock(), "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto core = Checked("AppendInterval");
  if (!(seconds >= 0.0f))
    throw std::invalid_argument("Sequence.AppendInterval: the interval must not be negative (got " +
                                std::to_string(seconds) + ")");
  // `lastStart` stays, so a following Join still lines up with the last appended tween.
  core->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto core = Checked("AppendCallback");
  core->AddCallback(core->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  auto core = Checked("InsertCallback");
  if (!(at >= 0.0f))
    throw std::invalid_argument("Sequence.InsertCallback: the time must not be negative (got " +
                                std::to_string(at) + ")");
  core->AddCallback(at, std::move(callback));
  return *this;
}

}  // namespace Engine
