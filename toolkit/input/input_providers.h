#pragma once
// Input providers: components that turn the pointer into a continuous value that a game object
// reads every frame. They are inert while no level is being played (IsActive() false): they neither
// start nor update values then. The value's step is InputConfig::Sensetivity × the provider's
// multiplier.
//
//   TapInputProvider   a press adds the step to Value once per frame for TapDuration() seconds,
//                      then Value returns to 0
//   HoldInputProvider  a press is a tap; held past TapDuration(), Value grows by the hold step every
//                      frame until the release sets it to 0; a short press and release are two taps
//   SwipeInputProvider Value is the per-frame vertical swipe speed: the height change of the point 5
//                      units along the camera's ray through (screen middle, pointer y), clamped to
//                      [−1, 1], × Sensetivity × 100, clamped to ±MaxValue()

#include "platform/math/math.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include "platform/camera/camera.h"

namespace Core::Input::Providers {

template <class T>
class InputProviderBase : public Engine::Component {
 public:
  T Value{};
  bool IsPointerDown = false;

  /// Whether a level is being played.
  static bool IsActive();

  virtual void OnPonterDown() {}
  virtual void UpdateValue() {}
  /// Value to zero, IsPointerDown false.
  virtual void ClearInput() {
    Value = T{};
    IsPointerDown = false;
  }
};

class TapInputProvider : public InputProviderBase<float> {
 public:
  float GetTapDuration() const { return minumumTapDuration; }
  void SetTapDuration(float seconds) { minumumTapDuration = seconds; }
  float GetTapMultiplier() const { return _tapSensetivityMultiplier; }
  void SetTapMultiplier(float multiplier) { _tapSensetivityMultiplier = multiplier; }

  /// Stops a running tap and starts a new one.
  virtual void OnTap();

 protected:
  void OnFrame() override;
  void StopTap();

  float minumumTapDuration = 0.1f;

 private:
  Engine::Routine Tap(float step);

  float _tapSensetivityMultiplier = 1.0f;
  Engine::RoutineHandle _tapRoutine;
};

class HoldInputProvider : public TapInputProvider {
 public:
  float GetHoldMultiplier() const { return _holdSensetivityMultiplier; }
  void SetHoldMultiplier(float multiplier) { _holdSensetivityMultiplier = multiplier; }
  bool IsHeld() const { return _isHeld; }

  void OnTap() override;
  void UpdateValue() override;
  void ClearInput() override;

 protected:
  void OnFrame() override;

 private:
  float _holdSensetivityMultiplier = 1.0f;
  bool _isHeld = false;
  float _pressedTime = 0.0f;
};

class SwipeInputProvider : public InputProviderBase<float> {
 public:
  /// The camera the rays go through (unset: the main camera, taken on the first frame).
  void SetCamera(Engine::Camera* camera) { _camera = camera; }
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value) { _maxValue = value; }

  void UpdateValue() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Engine::Ray PointerRay(float x) const;

  Engine::Ref<Engine::Camera> _camera;
  float _maxValue = 30.0f;
  Engine::Ray _startRay;
};

}  // namespace Core::Input::Providers
