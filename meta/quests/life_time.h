#pragma once
// Lifetimes: how long a quest may stay active. A field of type ILifeTime holds any one kind, stored
// with its "$type". Only Seconds (of the counted kinds) is data; the ticks are the running state of
// the quest asset that owns the lifetime, so every active entry made from one asset shares them.
// Ticks are 100 ns units.

#include <cstdint>

#include "platform/json/json.h"

namespace Main::Meta::Quests {

class ILifeTime : public Engine::Serializable {
 public:
  /// Elapsed part of the lifetime; 1 or more means the time is up.
  virtual float Progress() const = 0;
};

/// No time limit: Progress is always 0.
class Infinity final : public ILifeTime {
 public:
  float Progress() const override { return 0.0f; }

  QUILLON_SERIALIZABLE_NO_FIELDS(Infinity, ILifeTime)
};

/// A lifetime of Seconds, counted from StartTicks to CurrentTicks.
class CountedLifeTime : public ILifeTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  /// The duration, set in the data.
  std::uint32_t Seconds = 0;
  std::uint64_t StartTicks = 0;
  std::uint64_t CurrentTicks = 0;

  /// Seconds as ticks.
  std::int64_t SecondsInTicks() const { return static_cast<std::int64_t>(Seconds) * kTicksPerSecond; }
  /// CurrentTicks − StartTicks (negative when the clock went back).
  std::int64_t ElapsedTicks() const;
  /// SecondsInTicks + StartTicks − CurrentTicks (negative once the time is up).
  std::int64_t RemainingTicks() const;
  /// ElapsedTicks ÷ SecondsInTicks in single precision (a lifetime of 0 s is up at once).
  float Progress() const override;
  /// The ticks a newly given quest starts at.
  virtual std::uint64_t InitStartTime() = 0;
  /// Advances CurrentTicks by `dt` seconds of the game, or to now.
  virtual void Tick(float dt) = 0;

  QUILLON_SERIALIZABLE(CountedLifeTime, ILifeTime, Seconds)
};

/// Runs on the device's local wall clock (the world's wall clock): Tick sets CurrentTicks to now and
/// ignores dt, so a quest catches up with the time that passed while the game was closed.
class RealTime final : public CountedLifeTime {
 public:
  /// Now, as local-time ticks.
  std::uint64_t InitStartTime() override;
  void Tick(float dt) override;

  QUILLON_SERIALIZABLE_NO_FIELDS(RealTime, CountedLifeTime)
};

/// Counts game time only: Tick adds dt to a fraction carried over and moves CurrentTicks by whole
/// seconds.
class InGameTime final : public CountedLifeTime {
 public:
  /// Always 0.
  std::uint64_t InitStartTime() override { return 0; }
  void Tick(float dt) override;
  /// The fraction of a second carried over to the next tick.
  float CarriedTime() const { return _time; }

 private:
  float _time = 0.0f;

 public:
  QUILLON_SERIALIZABLE_NO_FIELDS(InGameTime, CountedLifeTime)
};

}  // namespace Main::Meta::Quests
