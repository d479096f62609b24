#pragma once
// Selectable: the base of buttons, toggles and sliders — interactable flag, colour tint by state and
// pointer callbacks.
//
// It is interactable when its own flag is set, it is active and enabled, and every canvas group
// above it allows interaction. While not interactable it still catches the pointer (through its
// graphics) but reacts to nothing: pointer down, up and click do not run. Enter and exit callbacks
// run either way; they only track where the pointer is.
// With the ColorTint transition the target graphic (by default the graphic on the same object) is
// tinted with the colour of the current state, fading over ColorBlock::fadeDuration seconds of real
// time. With a pressed scale other than 1 the selectable's own object is scaled by it while pressed
// (and back to 1 otherwise), so that a button sinks under the finger.

#include "platform/core/enum_names.h"
#include "platform/rendering/color.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/pointer_handlers.h"

namespace Engine {

class Graphic;
class RectTransform;

QUILLON_ENUM(SelectionState, Normal, Highlighted, Pressed, Disabled);
QUILLON_ENUM(SelectableTransition, None, ColorTint);

/// Tint colours of the selection states.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Multiplies the state colour (red, green, blue and alpha), clamped to 0 to 1 afterwards.
  float colorMultiplier = 1.0f;
  /// Seconds of real time a change of state takes to show; 0 shows it at once.
  float fadeDuration = 0.1f;

  Color For(SelectionState state) const;

  QUILLON_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier,
                 fadeDuration)
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  using PointerCallbacks = CallbackList<const PointerEventData&>;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  /// Whether it reacts now (see the top of this file).
  bool IsInteractable() const;

  SelectableTransition Transition() const { return _transition; }
  void SetTransition(SelectableTransition transition) { _transition = transition; }
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }
  /// The graphic that shows the tint; found on the same object on creation when not set.
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  /// The scale of the object while pressed (1: it keeps its scale; see the top of this file).
  float PressedScale() const { return _pressedScale; }
  void SetPressedScale(float scale) { _pressedScale = scale; }

  SelectionState CurrentState() const;
  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }

  /// Run when an interactable selectable is pressed, released, entered and left.
  PointerCallbacks& PointerDownEvents() { return _onDown; }
  PointerCallbacks& PointerUpEvents() { return _onUp; }
  PointerCallbacks& PointerEnterEvents() { return _onEnter; }
  PointerCallbacks& PointerExitEvents() { return _onExit; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

  RectTransform& rectTransform() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  /// Shows the current state's tint, at once or starting a fade.
  void ApplyTint(bool instant);

 private:
  bool _interactable = true;
  SelectableTransition _transition = SelectableTransition::ColorTint;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
  bool _pointerInside = false;
  bool _pointerDown = false;
  SelectionState _shownState = SelectionState::Normal;
  Color _tintFrom = Color::White();
  Color _tintTo = Color::White();
  float _tintElapsed = 0.0f;
  float _pressedScale = 1.0f;
  PointerCallbacks _onDown;
  PointerCallbacks _onUp;
  PointerCallbacks _onEnter;
  PointerCallbacks _onExit;
};

}  // namespace Engine
