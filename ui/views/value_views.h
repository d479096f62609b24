#pragma once
// Value views: components that show a fraction (fill images, radial gauges, an arrow gauge, a
// slider, text and percentage labels) or a current/limit pair. They show and hide through their
// show/hide provider (Root).
//
// A fraction goes through SetValue(v): n = NormalizeValue(v) (clamped to [0, 1], first inverted
// when the view is directional and inverted), then InternalSetValue(n), then OnValueChanged(n).

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "ui/screens/root_provider.h"

namespace Engine {
class Image;
class Slider;
class Text;
class Transform;
}  // namespace Engine

namespace Misc::VariableViews {

class ViewBase : public Engine::Component {
 public:
  /// Shows and hides the view; may be null (then Enable and Disable do nothing).
  std::shared_ptr<Toolkit::Providers::Root::RootProvider> Root;

  /// Root's TryEnable.
  virtual void Enable();
  /// Root's TryDisable.
  virtual void Disable();
};

class FloatView : public ViewBase {
 public:
  struct ViewEvents {
    /// Run with the shown fraction after every change.
    Engine::CallbackList<float> _onValueChanged;
  };
  ViewEvents Events;

  /// Shows `value` (see the top of this file).
  virtual void SetValue(float value);
  /// Shows 0.
  virtual void Clear();

 protected:
  virtual void InternalSetValue(float value) = 0;
  /// Runs Events._onValueChanged.
  virtual void OnValueChanged(float value);
  /// Clamps to [0, 1].
  virtual float NormalizeValue(float value);
};

class DirectionalFloatView : public FloatView {
 public:
  bool _invertDirection = false;

  /// Flips _invertDirection.
  void ChangeDirection() { _invertDirection = !_invertDirection; }

 protected:
  /// 1 − value when inverted, then clamped.
  float NormalizeValue(float value) override;
};

/// Fills an image: the fraction is its fill amount. A full image hides the view.
class ImageFillView : public DirectionalFloatView {
 public:
  Engine::Ref<Engine::Image> FillingImage;

  /// Fill 0, then SetValue(0).
  void Clear() override;

 protected:
  /// Calls Prepare.
  void OnCreated() override;
  /// Makes the image a filled one.
  virtual void Prepare();
  void InternalSetValue(float value) override;
  /// Hides the view (Disable) when the fraction is about 1; runs no callbacks.
  void OnValueChanged(float value) override;
};

/// A full circle, filled clockwise.
class CircleFillView : public ImageFillView {
 protected:
  void Prepare() override;
};

/// A half circle.
class SemicircleFillView : public CircleFillView {
 protected:
  void Prepare() override;
};

/// A fill that glides to its value.
class TweenImageFillView : public ImageFillView {
 public:
  float _duration = 0.3f;
  Engine::Ease _ease = Engine::Ease::OutQuad;

  /// Glides to `value` over _duration.
  void SetValue(float value) override;
  /// Stops the running glide, glides the fill to `value` (not normalised) over `duration`; at the end
  /// OnValueChanged(value), then `onComplete`.
  void SetValue(float value, float duration, std::function<void()> onComplete = nullptr);
  void SetValue(float value, std::function<void()> onComplete) {
    SetValue(value, _duration, std::move(onComplete));
  }
  /// Fill `value` at once, then OnValueChanged(value).
  void SetValueInstantly(float value);
  bool IsFilling() const { return _fillingTween.IsActive(); }

 protected:
  /// Stops the running glide.
  void OnDestroyed() override;

 private:
  Engine::Tween _fillingTween;
};

/// An arrow that turns from +_maximumAngle (at 0) to −_maximumAngle (at 1) about its initial z angle.
class SemicircleWithArrowView : public DirectionalFloatView {
 public:
  /// The object whose local z angle turns.
  Engine::Ref<Engine::GameObject> _arrow;
  float _maximumAngle = 90.0f;

 protected:
  /// Reads the arrow's initial angles.
  void OnCreated() override;
  void InternalSetValue(float value) override;

 private:
  Engine::Vector3 _initialAngles{0.0f};
};

class SliderView : public DirectionalFloatView {
 public:
  Engine::Ref<Engine::Slider> _slider;

 protected:
  void InternalSetValue(float value) override;
};

/// The fraction as a number, shortest form with a point ("0.5").
class FloatTextView : public FloatView {
 public:
  Engine::Ref<Engine::Text> _textComponent;

 protected:
  void InternalSetValue(float value) override;
};

/// The fraction × 100 and the postfix ("25%").
class PercentageView : public FloatView {
 public:
  Engine::Ref<Engine::Text> _textComponent;
  std::string _postfix = "%";

 protected:
  void InternalSetValue(float value) override;
};

/// A current/limit pair.
class RangeView : public ViewBase {
 public:
  struct RangeEvents {
    /// Run after every change.
    Engine::CallbackList<> _onValueChanged;
    /// Run after a change that reaches the limit.
    Engine::CallbackList<> _onLimitReached;
  };
  RangeEvents _events;

  /// Shows the pair, runs _onValueChanged, and _onLimitReached when current ≥ limit.
  void SetValues(int current, int limit);

 protected:
  virtual void SetValuesInternal(int current, int limit) = 0;
};

/// "3/5".
class RangeTextView : public RangeView {
 public:
  Engine::Ref<Engine::Text> _textComponent;
  std::string _separator = "/";

 protected:
  void SetValuesInternal(int current, int limit) override;
};

/// Whether `value` is about 1 (within the larger of 1e-6 × max(|value|, 1) and 8 × the smallest
/// positive float).
bool AboutOne(float value);

}  // namespace Misc::VariableViews
