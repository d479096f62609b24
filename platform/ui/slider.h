#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill rectangle and a handle, and set
// by pressing or dragging along the slider's own rectangle (the track).
//
// The value is always clamped to [min, max] (either may be the larger) and, with WholeNumbers(),
// rounded to the nearest integer (halves away from zero). Changing the range or the rounding re-clamps
// the value. The fill rectangle's anchors follow the normalized value along the direction; the
// handle's anchors sit at it.

#include "platform/core/enum_names.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/selectable.h"

namespace Engine {

class RectTransform;

QUILLON_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider : public Selectable, public IDragHandler {
 public:
  float MinValue() const { return _minValue; }
  void SetMinValue(float value);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool value);

  float Value() const { return _value; }
  /// Clamps (and rounds) `value`; runs OnValueChanged when the result differs from the old value.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// Where the value lies between min and max, 0 to 1 (0 when they are equal).
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  /// Run with the new value whenever it changes.
  CallbackList<float>& OnValueChanged() { return _onValueChanged; }

  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction);
  RectTransform* FillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  CallbackList<float> _onValueChanged;
};

}  // namespace Engine
