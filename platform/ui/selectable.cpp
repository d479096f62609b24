/*
 * Combines the pointer flags and interactability into one state and shows it as a tint and a
 * scale. Pointer events update the flags and apply the state at once; the per-frame hook catches
 * changes that come without an event, such as the interactable flag being cleared, and advances a
 * running fade. Both go through ApplyTint, which records the state shown and either sets the
 * colour or starts a fade.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Engine {

Color ColorBlock::For(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Highlighted:
      c = highlightedColor;
      break;
    case SelectionState::Pressed:
      c = pressedColor;
      break;
    case SelectionState::Disabled:
      c = disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  // Clamping follows the multiplication: 0.78 with a multiplier of 1.5 gives 1.17, stored as 1.
  float m = colorMultiplier;
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

// The order is the priority: disabled hides a press, and a press hides hovering, so a held pointer
// that slides off still shows as pressed.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  ApplyTint(true);
}

RectTransform& Selectable::rectTransform() const {
  return RectTransform::Of(gameObject());
}

void Selectable::OnCreated() {
  RectTransform::Of(gameObject());
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnabled() {
  ApplyTint(true);
}

// Forgets the pointer so that enabling it again does not start out pressed or highlighted, and
// returns the tint to white, not to the disabled colour.
void Selectable::OnDisabled() {
  _pointerDown = false;
  _pointerInside = false;
  if (_pressedScale != 1.0f) transform().SetLocalScale(Vector3{1.0f});
  if (Graphic* graphic = _targetGraphic.Get();
      graphic != nullptr && _transition == SelectableTransition::ColorTint)
    graphic->SetTintColor(Color::White());
}

void Selectable::OnFrame() {
  if (CurrentState() != _shownState) ApplyTint(false);
  Graphic* graphic = _targetGraphic.Get();
  if (graphic == nullptr || _transition != SelectableTransition::ColorTint) return;
  float duration = _colors.fadeDuration;
  // A finished fade stops here, and so does a duration of 0, which keeps it out of the division
  // below.
  if (_tintElapsed >= duration) return;
  _tintElapsed += world().Clocks().UnscaledDeltaTime();
  graphic->SetTintColor(Lerp(_tintFrom, _tintTo, _tintElapsed / duration));
}

void Selectable::ApplyTint(bool instant) {
  // Recorded even when there is no graphic to tint; otherwise OnFrame would see a difference and
  // call this every frame.
  _shownState = CurrentState();
  if (_pressedScale != 1.0f)
    transform().SetLocalScale(Vector3{_shownState == SelectionState::Pressed ? _pressedScale : 1.0f});
  Graphic* graphic = _targetGraphic.Get();
  if (graphic == nullptr || _transition != SelectableTransition::ColorTint) return;
  Color target = _colors.For(_shownState);
  if (instant || _colors.fadeDuration <= 0.0f) {
    graphic->SetTintColor(target);
    // Marks the fade as finished, so OnFrame does not paint an older fade over this colour.
    _tintElapsed = _colors.fadeDuration;
    return;
  }
  // Starts from the tint now showing, so a change in the middle of a fade does not jump.
  _tintFrom = graphic->TintColor();
  _tintTo = target;
  _tintElapsed = 0.0f;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (!IsInteractable()) return;
  _pointerDown = true;
  ApplyTint(false);
  _onDown.Invoke(data);
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  // Cleared whether or not it is interactable, so one switched off during a press does not stay
  // pressed; only the callbacks depend on it.
  _pointerDown = false;
  ApplyTint(false);
  if (IsInteractable()) _onUp.Invoke(data);
}

void Selectable::OnPointerEnter(const PointerEventData& data) {
  _pointerInside = true;
  ApplyTint(false);
  _onEnter.Invoke(data);
}

void Selectable::OnPointerExit(const PointerEventData& data) {
  _pointerInside = false;
  ApplyTint(false);
  _onExit.Invoke(data);
}

}  // namespace Engine
