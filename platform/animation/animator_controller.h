#pragma once
// AnimatorController: the description an Animator plays, built in code.
//
//   auto controller = std::make_shared<AnimatorController>("Popup");
//   controller->AddParameter("IsRun", AnimatorParameterType::Bool)
//       .AddState({.name = "Idle", .length = 1.0f, .loop = true})
//       .AddState({.name = "Run", .length = 0.8f, .loop = true})
//       .AddState({.name = "Close", .length = 0.25f, .events = {AnimationEvent::AtEnd("OnCompleted")}})
//       .AddTransition({.from = "Idle", .to = "Run", .conditions = {{"IsRun", AnimatorConditionMode::If}}});
//
// A controller has one layer of states; the first state added is where an animator starts unless
// SetDefaultState names another. Transitions leave a state (or, with an empty `from`, any state) when
// all their conditions hold and, with an exit time, once the state has played that far. The builder
// checks every name at once and throws std::invalid_argument for a mistake. Share a controller between
// animators freely, but finish building it before the first animator uses it.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/enum_names.h"

namespace Engine {

QUILLON_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger);

/// If / IfNot test a bool or trigger; Greater / Less compare a float or int with the threshold;
/// Equals / NotEqual compare an int with it.
QUILLON_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);

/// A named call made when a state's playback passes a point of its clip.
struct AnimationEvent {
  /// Seconds from the clip's start, or a fraction of its length when `normalized`.
  float time = 0.0f;
  /// The name handed to the receivers (AnimationEventReceiver, Animator::AddEventListener).
  std::string function{};
  bool normalized = false;

  static AnimationEvent AtSeconds(float seconds, std::string function) {
    return {seconds, std::move(function), false};
  }
  static AnimationEvent AtNormalizedTime(float t, std::string function) {
    return {t, std::move(function), true};
  }
  /// At the clip's last moment: for a clip that does not loop, once when it finishes.
  static AnimationEvent AtEnd(std::string function) { return AtNormalizedTime(1.0f, std::move(function)); }
};

struct AnimatorState {
  std::string name{};
  /// Length of the clip in seconds; 0 is a clip that ends as soon as it starts.
  float length = 1.0f;
  /// A looping clip starts over at its end; one that does not stays on its last moment.
  bool loop = false;
  /// Multiplies the animator's speed for this state.
  float speed = 1.0f;
  std::vector<AnimationEvent> events{};
};

struct AnimatorCondition {
  std::string parameter{};
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  /// The state it leaves; empty: any state.
  std::string from{};
  std::string to{};
  std::vector<AnimatorCondition> conditions{};
  /// With an exit time the transition waits until `from` has played `exitTime` of its length
  /// (1: to its end; a looping state counts its loops, so 2 is the end of the second loop).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Where `to` starts, as a fraction of its length.
  float offset = 0.0f;
  /// For a transition from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct Event {
    double seconds = 0.0;
    std::string function;
  };
  struct State {
    AnimatorState description;
    int id = 0;
    /// The events in seconds, in time order.
    std::vector<Event> events;
  };
  struct Condition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // −1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
  };

  explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }

  /// Adds a parameter; `defaultValue` is its starting value (a bool or trigger starts set when it is
  /// not 0). Throws when the name is taken.
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  /// Adds a state. Throws when the name is taken or the length, speed or an event time is negative.
  AnimatorController& AddState(AnimatorState state);
  /// Where an animator starts and returns to on Rebind. Throws for an unknown state.
  AnimatorController& SetDefaultState(std::string_view name);
  /// Adds a transition between states added before. Throws for an unknown state or parameter, a
  /// condition that does not suit its parameter's type, or a transition with neither a condition nor
  /// an exit time.
  AnimatorController& AddTransition(AnimatorTransition transition);

  // Lookups, for Animator ------------------------------------------------------------------------
  const std::vector<Parameter>& Parameters() const { return _parameters; }
  const std::vector<State>& States() const { return _states; }
  /// Transitions from any state, in the order added; they are tried before a state's own.
  const std::vector<Transition>& AnyStateTransitions() const { return _anyState; }
  /// Transitions out of state `index`, in the order added.
  const std::vector<Transition>& TransitionsFrom(int index) const {
    return _fromState[static_cast<std::size_t>(index)];
  }
  int DefaultState() const { return _defaultState; }
  /// Index of the parameter with id `id` (Animator::StringToHash of its name), or −1.
  int FindParameter(int id) const;
  /// Index of the state with id `id`, or −1.
  int FindState(int id) const;

 private:
  int RequireState(std::string_view operation, std::string_view name) const;

  std::string _name;
  std::vector<Parameter> _parameters;
  std::vector<State> _states;
  std::vector<Transition> _anyState;
  std::vector<std::vector<Transition>> _fromState;
  std::unordered_map<int, int> _parameterById;
  std::unordered_map<int, int> _stateById;
  int _defaultState = -1;
};

/// The id of a parameter or state name: the same name gives the same id on every run.
int AnimatorStringToHash(std::string_view name);

}  // namespace Engine
