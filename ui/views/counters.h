#pragma once
// Counters: components that show an integer. DirectCounterView shows it at once, DigitalCounter rolls
// its label towards it by a step per frame, FallingCounter spawns a falling text per new value.
//   counter.UpdateValue(coins.Count());

#include <string>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/text.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Main::UI::Counters {

class CounterViewBase : public Engine::Component {
 public:
  std::string Prefix;
  std::string Postfix;

  /// Shows `value` (each kind in its way).
  virtual void UpdateValue(int value) = 0;
  /// Prefix + `value` in decimal + Postfix.
  std::string PrepareValue(int value) const;
};

/// Shows the value in decimal on its label at once (without prefix or postfix).
class DirectCounterView : public CounterViewBase {
 public:
  Engine::Ref<Engine::Text> _target;

  void UpdateValue(int value) override;
};

/// Rolls its label towards the value: from the call's frame on, one step a frame, never past it.
/// Each call starts a roll of its own; rolls that overlap each move the value once a frame.
class DigitalCounter : public CounterViewBase {
 public:
  Engine::Ref<Engine::Text> _target;
  /// Digits: '0' is a digit always shown (leading zeros), '#' one shown when needed.
  std::string _format = "000000";
  /// How far one frame moves the shown value; below 1 counts as 1.
  int _step = 1;
  /// Removes every leading '0' (0 then shows as empty text).
  bool _trimZeros = false;

  void UpdateValue(int value) override;
  /// Shows `value` at once, as both the shown and the target value.
  void UpdateValueInstantly(int value);
  int CurrentValue() const { return _currentValue; }
  int TargetValue() const { return _targetValue; }
  /// The label's text for `value`: formatted, trimmed when asked, between Prefix and Postfix.
  std::string Formatted(int value) const;

 private:
  Engine::Routine Roll();
  void Show();

  int _currentValue = 0;
  int _targetValue = 0;
};

/// A label that fades away: its animator plays `_stateName`.
class FallingText : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<Engine::Animator> _animator;
  std::string _stateName = "text_fade";

  void SetText(const std::string& text);
  void SetColor(Engine::Color color);
  /// Plays `_stateName` from its start on layer 0.
  void FadeOut();
};

/// Spawns a falling text for every value it is given, near a spawn point, gone `_duration` later.
class FallingCounter : public CounterViewBase {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
  };
  struct Ranges {
    Range x{-1.5f, 1.5f};
    Range y{0.0f, 0.5f};
    Range z{-1.5f, 1.5f};
  };
  struct SpawnSettings {
    /// Built per value; must carry a FallingText.
    Engine::Template templateObject;
    /// Where the texts appear (its position) and under what (its parent); empty: this object.
    Engine::Ref<Engine::GameObject> spawnPoint;
    Ranges ranges;
  };
  struct Optional {
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  };

  float _duration = 0.7f;
  SpawnSettings _spawn;
  Optional _optional;

  /// Spawns PrepareValue(`value`) at the spawn point plus a random offset within the ranges.
  void UpdateValue(int value) override;
};

/// `value` written with a numeric format of '0' and '#' digits (other characters are kept).
std::string FormatNumber(int value, const std::string& format);

}  // namespace Main::UI::Counters
