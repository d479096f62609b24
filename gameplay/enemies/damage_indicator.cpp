/*
 * Writes a damage number into a text label and runs the indicator's rise and fade. The motion
 * plays on the first frame and again on each later enable. Completion of the move hands the object
 * back to the ObjectSource, while disabling kills both the move and the fade.
 */
#include "gameplay/enemies/damage_indicator.h"

#include <fmt/format.h>

#include <cmath>

#include "gameplay/level/object_source.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"

namespace Quillon::Enemies {

void DamageIndicator::SetCountText(Engine::TextMesh* text) {
  _countText = text;
}
void DamageIndicatorMotion::SetText(Engine::TextMesh* text) {
  _text = text;
}

void DamageIndicator::OnCreated() {
  if (!_countText) _countText = GetComponentInChildren<Engine::TextMesh>(true);
}

void DamageIndicator::SetDamageCount(int damageCount) {
  if (Engine::TextMesh* text = _countText.Get()) text->SetText(fmt::format("{0}", damageCount));
}

void DamageIndicatorMotion::SetDuration(float seconds) {
  _duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void DamageIndicatorMotion::OnFirstFrame() {
  if (!_text) _text = GetComponentInChildren<Engine::TextMesh>(true);
  // Captured before Play fades the text, so each later life can start from the original colour.
  if (Engine::TextMesh* text = _text.Get()) _color = text->Color();
  _played = true;
  Play();
}

void DamageIndicatorMotion::OnEnabled() {
  // Until OnFirstFrame has captured the colour, enabling does nothing and the first play is left
  // to that method.
  if (_played) Play();
}

void DamageIndicatorMotion::OnDisabled() {
  // The move targets the transform and the fade targets the text, so each needs its own kill.
  Engine::DoKill(Engine::TweenTarget(transform()));
  if (Engine::TextMesh* text = _text.Get()) Engine::DoKill(Engine::TweenTarget(*text));
}

void DamageIndicatorMotion::Play() {
  Engine::Transform& t = transform();
  // The end height is absolute, measured from where the object stands now: from y 2 with the
  // default rise of 1 it ends at y 3.
  Engine::DoMoveY(t, t.Position().y + _rise, _duration)
      .SetEase(Engine::Ease::OutQuad)
      .OnComplete([self = Engine::Ref<DamageIndicatorMotion>(this)] {
        // The weak reference is checked because the component may be gone when the tween
        // completes.
        if (self) Level::ObjectSource::Current().Release(self->gameObject());
      });
  if (Engine::TextMesh* text = _text.Get()) {
    // An earlier life may have left the text faded, so the colour is restored before the new fade
    // starts.
    text->SetColor(_color);
    Engine::Ref<Engine::TextMesh> ref(text);
    Engine::DoFadeColor(
        Engine::TweenTarget(*text), [ref] { return ref->Color(); },
        [ref](Engine::Color c) { ref->SetColor(c); }, 0.0f, _duration)
        .SetEase(Engine::Ease::InQuad);
  }
}

}  // namespace Quillon::Enemies
