#pragma once
// DamageIndicator: the number shown over an enemy for one hit, and the motion of the indicator.

#include "platform/rendering/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class TextMesh;
}

namespace Quillon::Enemies {

/// On the root of the indicator template.
class DamageIndicator : public Engine::Component {
 public:
  /// Writes `damageCount` into the text with the format "{0}".
  void SetDamageCount(int damageCount);

  /// The world text label (found on this object or below on creation when unset).
  Engine::TextMesh* CountText() const { return _countText.Get(); }
  void SetCountText(Engine::TextMesh* text);

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::TextMesh> _countText;
};

/// The indicator's own life: from its first frame it rises by Rise() units and fades its text out over
/// Duration() seconds (scaled time), then ends through the level's ObjectSource (the default source
/// destroys it). Shown again after that (a source that reuses it activates it anew), it starts over
/// from where it then stands, with its text's first colour.
class DamageIndicatorMotion : public Engine::Component {
 public:
  float Rise() const { return _rise; }
  void SetRise(float rise) { _rise = rise; }
  float Duration() const { return _duration; }
  /// Seconds; a negative or non-finite value counts as 0.
  void SetDuration(float seconds);
  /// The text that fades (found on this object or below when unset).
  Engine::TextMesh* Text() const { return _text.Get(); }
  void SetText(Engine::TextMesh* text);

 protected:
  /// Starts from the first frame, so the place it rises from is where its spawner moved it.
  void OnFirstFrame() override;
  /// Starts over when shown again after its first life.
  void OnEnabled() override;
  /// Stops its motion, so a life cut short never ends a later one.
  void OnDisabled() override;

 private:
  void Play();

  float _rise = 1.0f;
  float _duration = 1.0f;
  Engine::Ref<Engine::TextMesh> _text;
  Engine::Color _color;
  bool _played = false;
};

}  // namespace Quillon::Enemies
