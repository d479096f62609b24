#include "ui/views/value_views.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/math.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "saving/number_text.h"

namespace Misc::VariableViews {

namespace {
/// A number as the invariant culture writes it: shortest form, a point as the decimal mark.
std::string Invariant(float value) {
  return ::Main::Saving::NumberText::FormatFloat(value, ".");
}
}  // namespace

bool AboutOne(float value) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(value), 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(1.0f - value) < tolerance;
}

void ViewBase::Enable() {
  if (Root) Root->TryEnable();
}

void ViewBase::Disable() {
  if (Root) Root->TryDisable();
}

void FloatView::SetValue(float value) {
  const float n = NormalizeValue(value);
  InternalSetValue(n);
  OnValueChanged(n);
}

void FloatView::Clear() {
  SetValue(0.0f);
}

void FloatView::OnValueChanged(float value) {
  Events._onValueChanged.Invoke(value);
}

float FloatView::NormalizeValue(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

float DirectionalFloatView::NormalizeValue(float value) {
  return FloatView::NormalizeValue(_invertDirection ? 1.0f - value : value);
}

void ImageFillView::OnCreated() {
  Prepare();
}

void ImageFillView::Prepare() {
  if (FillingImage) FillingImage->SetType(Engine::ImageType::Filled);
}

void ImageFillView::InternalSetValue(float value) {
  if (FillingImage) FillingImage->SetFillAmount(value);
}

void ImageFillView::OnValueChanged(float value) {
  if (AboutOne(value)) Disable();
}

void ImageFillView::Clear() {
  if (FillingImage) FillingImage->SetFillAmount(0.0f);
  SetValue(0.0f);
}

void CircleFillView::Prepare() {
  ImageFillView::Prepare();
  if (FillingImage) FillingImage->SetFillMethod(Engine::ImageFillMethod::Radial360);
}

void SemicircleFillView::Prepare() {
  CircleFillView::Prepare();
  if (FillingImage) FillingImage->SetFillMethod(Engine::ImageFillMethod::Radial180);
}

void TweenImageFillView::SetValue(float value) {
  SetValue(value, _duration, nullptr);
}

void TweenImageFillView::SetValue(float value, float duration, std::function<void()> onComplete) {
  _fillingTween.Kill();
  if (!FillingImage) return;
  Engine::Ref<TweenImageFillView> self(this);
  _fillingTween = Engine::DoFillAmount(*FillingImage, value, duration)
                      .SetEase(_ease)
                      .OnComplete([self, value, onComplete = std::move(onComplete)] {
                        if (self) self->OnValueChanged(value);
                        if (onComplete) onComplete();
                      });
}

void TweenImageFillView::SetValueInstantly(float value) {
  _fillingTween.Kill();
  if (FillingImage) FillingImage->SetFillAmount(value);
  OnValueChanged(value);
}

void TweenImageFillView::OnDestroyed() {
  _fillingTween.Kill();
}

void SemicircleWithArrowView::OnCreated() {
  if (_arrow) _initialAngles = _arrow->transform().LocalEulerAngles();
}

void SemicircleWithArrowView::InternalSetValue(float value) {
  if (!_arrow) return;
  const float z =
      Engine::LerpUnclamped(_initialAngles.z + _maximumAngle, _initialAngles.z - _maximumAngle, value);
  Engine::Transform& arrow = _arrow->transform();
  const Engine::Vector3 now = arrow.LocalEulerAngles();
  arrow.SetLocalEulerAngles({now.x, now.y, z});
}

void SliderView::InternalSetValue(float value) {
  if (_slider) _slider->SetValue(value);
}

void FloatTextView::InternalSetValue(float value) {
  if (_textComponent) _textComponent->SetText(Invariant(value));
}

void PercentageView::InternalSetValue(float value) {
  if (_textComponent) _textComponent->SetText(Invariant(value * 100.0f) + _postfix);
}

void RangeView::SetValues(int current, int limit) {
  SetValuesInternal(current, limit);
  _events._onValueChanged.Invoke();
  if (current >= limit) _events._onLimitReached.Invoke();
}

void RangeTextView::SetValuesInternal(int current, int limit) {
  if (_textComponent) _textComponent->SetText(std::to_string(current) + _separator + std::to_string(limit));
}

}  // namespace Misc::VariableViews
