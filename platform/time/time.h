#pragma once
// Frame time: the clocks every component reads.
//
// The driver (the desktop loop, the headless runner or a test) passes each frame's real duration to
// World::Step, which advances these clocks: scaled time by that duration times the time scale. Clocks
// are kept in double precision so long runs do not drift.

#include <algorithm>
#include <cstdint>

namespace Engine {

class Time {
 public:
  /// Scaled duration of this frame in seconds; the fixed step inside physics steps.
  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  /// Real duration of this frame in seconds.
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  /// Scaled seconds since start.
  double Now() const { return _time; }
  /// Real seconds since start.
  double UnscaledNow() const { return _unscaledTime; }
  /// Scaled seconds since the last single scene load.
  double TimeSinceLevelLoad() const { return _time - _levelLoadTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = std::max(1e-4f, step); }
  /// Longest scaled step one frame may take; a stall longer than this slows the game instead.
  float MaximumDeltaTime() const { return _maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = std::max(1e-3f, seconds); }
  /// Number of frames started so far (1 during the first frame).
  std::int64_t FrameCount() const { return _frameCount; }
  bool InFixedStep() const { return _inFixedStep; }
  /// Frames per second the driver should aim for (-1: as fast as the display allows).
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  // Driving the clocks: the world and its scene manager call these; game code only reads the clocks.

  /// Starts a frame that took `realDelta` seconds of real time (negative counts as 0): the real clock
  /// advances by it, the scaled clock by it (at most MaximumDeltaTime) times the time scale.
  void Advance(float realDelta) {
    _unscaledDeltaTime = std::max(0.0f, realDelta);
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime = std::min(_unscaledDeltaTime, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
  }
  /// Adds this frame's scaled time to the fixed-step accumulator and takes out every whole fixed step
  /// it holds; returns their number. What is left over waits for the next frame.
  int TakeFixedSteps() {
    _fixedAccumulator += _deltaTime;
    const double step = _fixedDeltaTime;
    int steps = 0;
    // The tolerance keeps a frame of exactly n steps (as floats add up) from losing its last one.
    while (_fixedAccumulator + 1e-9 >= step) {
      _fixedAccumulator -= step;
      ++steps;
    }
    return steps;
  }
  /// Brackets one fixed step: inside it DeltaTime answers the fixed step.
  void SetInFixedStep(bool inside) { _inFixedStep = inside; }
  /// A level has loaded: TimeSinceLevelLoad counts from now.
  void MarkLevelLoaded() { _levelLoadTime = _time; }

 private:
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _levelLoadTime = 0.0;
  float _timeScale = 1.0f;
  float _fixedDeltaTime = 0.02f;
  float _maximumDeltaTime = 1.0f / 3.0f;
  double _fixedAccumulator = 0.0;
  std::int64_t _frameCount = 0;
  bool _inFixedStep = false;
  int _targetFrameRate = -1;
};

}  // namespace Engine
