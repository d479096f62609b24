/*
 * Keeps a number within a range and maps it to and from a place along the track. A press or drag
 * becomes a fraction of the track, then a value, which is constrained, stored, drawn and announced
 * in that order. Changes of range or rounding pass through the same steps. Fill and handle are
 * placed through their anchors alone, so they follow their parent rectangle when it is resized.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace Engine {

namespace {
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::SetMinValue(float value) {
  _minValue = value;
  Set(_value, true);
  // Set redraws only when the value changes, but the fraction also depends on the range: 5 in 0 to
  // 10 shows at 0.5, and with a minimum of 4 it shows at 1/6.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  _wholeNumbers = value;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::Constrain(float value) const {
  float lo = std::min(_minValue, _maxValue);
  float hi = std::max(_minValue, _maxValue);
  float v = std::clamp(value, lo, hi);
  // Whole numbers stay inside the range; a range holding no integer keeps the clamped value.
  if (_wholeNumbers && std::ceil(lo) <= std::floor(hi))
    v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::Set(float value, bool notify) {
  float v = Constrain(value);
  // An unchanged result neither redraws nor notifies, so a callback that sets the same value again
  // does not loop.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) _onValueChanged.Invoke(_value);
}

// Also works with the ends swapped: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
  if (_minValue == _maxValue) return 0.0f;
  return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(LerpUnclamped(_minValue, _maxValue, Clamp01(normalized)));
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

// At 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; across the direction it
// spans the whole parent.
void Slider::UpdateVisuals() {
  int axis = AxisOf(_direction);
  float n = NormalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    Vector2 min{0.0f};
    Vector2 max{1.0f};
    if (Reversed(_direction))
      min[axis] = 1.0f - n;
    else
      max[axis] = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vector2 min{0.0f};
    Vector2 max{1.0f};
    // Equal anchors give the handle no stretch along the direction, so its length there is its
    // sizeDelta.
    min[axis] = max[axis] = Reversed(_direction) ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  Canvas* canvas = rectTransform().GetCanvas();
  if (canvas == nullptr) return;
  const RectTransform& track = rectTransform();
  Vector2 local{0.0f};
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, canvas->EventCamera(), local))
    return;
  int axis = AxisOf(_direction);
  // Clamping lets a drag past the end of the track hold the value at that end.
  float n = Clamp01(track.LocalRect().Normalize(local)[axis]);
  SetNormalizedValue(Reversed(_direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Checked after the base class has run the press callbacks, since one of them may have switched
  // the slider off.
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace Engine
