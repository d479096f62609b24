#pragma once
// Animator: plays the states of an AnimatorController on its object.
//
// Each frame, after the per-frame calls, the animation system advances every enabled animator on an
// active object by the frame's scaled time (unscaled with UpdateMode UnscaledTime) times Speed():
//   1. the current state's clock moves on; every event whose time it passes is noted (a looping state
//      notes an event once per loop it passes; a state that does not loop stops at its end, so an
//      event at the end comes once);
//   2. at most one transition is taken: those from any state first, then the state's own, in the order
//      added; triggers its conditions used are consumed; the new state starts at its offset and its
//      clock moves from the next frame on;
//   3. the noted events are delivered, in time order, to every component on this object that is an
//      AnimationEventReceiver and to the listeners added for the event's name.
// An event that enters a state counts from the state's first moment, so an event at time 0 fires too.
// Play() changes the state at once; the new state's clock moves from the next advance.
//
// Parameters are reached by name or by an id from StringToHash(name); resolve ids once and keep them.
// A name or id the controller does not know is logged as a warning and otherwise ignored, as is a call
// on an animator without a controller. Disabling the animator (or deactivating its object) returns it to
// its default state and parameter values when it is enabled again, unless KeepStateOnDisable() is set.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/delegate.h"
#include "platform/core/enum_names.h"
#include "platform/scene/component.h"

namespace Engine {

/// A component that takes animation events of an animator on the same object.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  /// Runs the operation called `name`; returns whether this component has one.
  virtual bool OnAnimationEvent(std::string_view name) = 0;
};

QUILLON_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);

/// The current state of an animator, as read at one moment.
struct AnimatorStateInfo {
  std::string_view name;
  int nameHash = 0;
  /// Seconds of one pass through the clip.
  float length = 0.0f;
  /// Played fraction of the clip: a looping state counts its loops (2.5 = half-way through its third
  /// pass); one that does not loop stays at 1 once finished.
  float normalizedTime = 0.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  using EventListener = Delegate<void()>;

  /// The id of a parameter or state name (the same on every run).
  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  /// Uses `controller` from its default state and parameter values.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Parameters ------------------------------------------------------------------------------------
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  /// Sets a trigger: it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  /// Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  bool IsTriggerSet(int id) const;
  bool HasParameter(std::string_view name) const;

  // States ----------------------------------------------------------------------------------------
  /// Switches to the state at once, `normalizedTime` into its clip. `layer` is −1 or 0: a controller
  /// has one layer. An unknown state is logged as a warning and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateId, int layer = -1, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// Name of the current state ("" without a controller or states).
  std::string_view CurrentStateName() const;
  float NormalizedTime() const { return GetCurrentAnimatorStateInfo().normalizedTime; }
  bool IsInState(std::string_view name) const { return _state >= 0 && CurrentStateName() == name; }

  /// Playback speed; 1 is normal, 0 holds every clip.
  float Speed() const { return _speed; }
  /// Throws for a negative or non-finite speed.
  void SetSpeed(float speed);
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
  bool KeepStateOnDisable() const { return _keepStateOnDisable; }
  void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

  /// Back to the default state at its start, with every parameter at its default value.
  void Rebind();
  /// Advances the animator by `deltaTime` seconds (times Speed()) now: what the animation system does
  /// each frame. Works on a disabled animator too.
  void Update(float deltaTime);

  // Events ----------------------------------------------------------------------------------------
  /// Calls `listener` for every animation event named `name`.
  void AddEventListener(std::string name, EventListener listener);
  /// Removes the first listener of `name` equal to `listener`.
  void RemoveEventListener(std::string_view name, const EventListener& listener);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AnimationSystem;

  struct Value {
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
  };

  /// Index of the parameter with `id`, checked for its type; −1 after a warning that names it as `what`.
  int Resolve(const char* operation, int id, const std::string& what, AnimatorParameterType type) const;
  int ResolveName(const char* operation, std::string_view name, AnimatorParameterType type) const;
  int ResolveId(const char* operation, int id, AnimatorParameterType type) const;
  bool HasController(const char* operation) const;
  void Enter(int state, float normalizedTime);
  void Advance(double seconds, std::vector<std::string>& fired);
  bool TakeTransition();
  bool Holds(const AnimatorController::Transition& t) const;
  void Deliver(const std::vector<std::string>& fired);
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<Value> _values;
  int _state = -1;
  double _time = 0.0;       // seconds into the current state's clip (beyond its length for loops)
  bool _fromStart = false;  // the next advance counts the state's first moment
  float _speed = 1.0f;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  bool _keepStateOnDisable = false;
  bool _rebindOnEnable = false;
  // The number of candidate transitions plus one when the last look took none, and no parameter or
  // state has changed since (0: look again).
  std::size_t _settled = 0;
  std::map<std::string, std::vector<EventListener>, std::less<>> _listeners;
  std::uint32_t _animationPlace = ~std::uint32_t{0};  // its place in the animation system's list
};

}  // namespace Engine
