/*
 * Builds the tables that an animator reads, turning names into indices as they are added. Each
 * name is hashed to an id, and a map per kind leads from the id to a position in the parameter or
 * state vector. Nothing here removes or reorders entries, so an index stays valid once given out.
 * Transitions store such indices, so the states and parameters they name must be added first. The
 * checks come before the first change to a member, so a call that fails one leaves the controller
 * as it was.
 */
#include "platform/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

int AnimatorStringToHash(std::string_view name) {
  // 32-bit FNV-1a: cheap, and stable across runs and platforms.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast stops bytes from 0x80 up being sign-extended where char is signed, which would give
    // a non-ASCII name different ids on different platforms.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  // Ids in the upper half of the range come out negative: the empty name gives 2166136261, which
  // becomes -2128831035. The sign of an id therefore means nothing; -1 for "not found" belongs to
  // indices.
  return static_cast<int>(hash);
}

namespace {
[[noreturn]] void Fail(std::string_view operation, const std::string& message) {
  throw std::invalid_argument(fmt::format("AnimatorController.{}: {}", operation, message));
}

// NaN fails the comparison and infinity fails isfinite, so both are refused along with negative
// values.
bool NonNegative(float v) {
  return v >= 0.0f && std::isfinite(v);
}
}  // namespace

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
  if (name.empty()) Fail("AddParameter", "a parameter needs a name");
  int id = AnimatorStringToHash(name);
  // The test is on the id, so a different name with the same hash is refused too; otherwise a
  // lookup by id could not tell the two apart.
  if (_parameterById.contains(id))
    Fail("AddParameter", fmt::format("there is a parameter of that name already (got \"{}\")", name));
  Parameter p;
  p.name = std::move(name);
  p.id = id;
  p.type = type;
  p.defaultFloat = defaultValue;
  // The cast drops the fraction while the flag tests the full value: 0.5 gives integer 0 but a set
  // flag.
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0.0f;
  _parameterById.emplace(id, static_cast<int>(_parameters.size()));
  _parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  if (state.name.empty()) Fail("AddState", "a state needs a name");
  int id = AnimatorStringToHash(state.name);
  if (_stateById.contains(id))
    Fail("AddState", fmt::format("there is a state of that name already (got \"{}\")", state.name));
  if (!NonNegative(state.length))
    Fail("AddState",
         fmt::format("the length of state \"{}\" must not be negative (got {})", state.name, state.length));
  if (!NonNegative(state.speed))
    Fail("AddState",
         fmt::format("the speed of state \"{}\" must not be negative (got {})", state.name, state.speed));
  State s;
  s.id = id;
  for (const AnimationEvent& e : state.events) {
    if (!NonNegative(e.time))
      Fail("AddState", fmt::format("an event of state \"{}\" has a negative time (got \"{}\" at {})",
                                   state.name, e.function, e.time));
    double seconds = e.normalized ? static_cast<double>(e.time) * state.length : e.time;
    // The small tolerance absorbs rounding; the min below then pulls such an event back, so no
    // stored time exceeds the length.
    if (seconds > state.length + 1e-6)
      Fail("AddState", fmt::format("an event of state \"{}\" lies beyond the clip's end (got \"{}\")",
                                   state.name, e.function));
    s.events.push_back({std::min(seconds, static_cast<double>(state.length)), e.function});
  }
  // A stable sort keeps events at the same time in the order they were given.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
  // Moved last because the loop above still reads its events and length. The description keeps
  // event times as given; s.events holds them in seconds.
  s.description = std::move(state);
  _stateById.emplace(id, static_cast<int>(_states.size()));
  _states.push_back(std::move(s));
  // Grows in step with _states, so a state's index also finds its list of outgoing transitions.
  _fromState.emplace_back();
  if (_defaultState < 0) _defaultState = 0;
  return *this;
}

int AnimatorController::RequireState(std::string_view operation, std::string_view name) const {
  int index = FindState(AnimatorStringToHash(name));
  if (index < 0) Fail(operation, fmt::format("there is no state of that name (got \"{}\")", name));
  return index;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
  _defaultState = RequireState("SetDefaultState", name);
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  Transition t;
  t.from = transition.from.empty() ? -1 : RequireState("AddTransition", transition.from);
  t.to = RequireState("AddTransition", transition.to);
  if (transition.conditions.empty() && !transition.hasExitTime)
    Fail("AddTransition",
         fmt::format("the transition to \"{}\" needs a condition or an exit time", transition.to));
  if (!NonNegative(transition.exitTime) || !NonNegative(transition.offset))
    Fail("AddTransition",
         fmt::format("the transition to \"{}\" has a negative exit time or offset", transition.to));
  for (const AnimatorCondition& c : transition.conditions) {
    int index = FindParameter(AnimatorStringToHash(c.parameter));
    if (index < 0) Fail("AddTransition", fmt::format("there is no parameter \"{}\"", c.parameter));
    AnimatorParameterType type = _parameters[static_cast<std::size_t>(index)].type;
    // Bools and triggers take If and IfNot, numbers take Greater and Less, and equality is left to
    // integers, so a float parameter cannot use it.
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool suits = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
      case AnimatorConditionMode::IfNot:
        suits = flag;
        break;
      case AnimatorConditionMode::Greater:
      case AnimatorConditionMode::Less:
        suits = !flag;
        break;
      case AnimatorConditionMode::Equals:
      case AnimatorConditionMode::NotEqual:
        suits = type == AnimatorParameterType::Int;
        break;
    }
    if (!suits)
      Fail("AddTransition", fmt::format("condition {} does not suit the {} parameter \"{}\"",
                                        EnumName(c.mode), EnumName(type), c.parameter));
    t.conditions.push_back({index, c.mode, c.threshold});
  }
  t.hasExitTime = transition.hasExitTime;
  t.exitTime = transition.exitTime;
  t.offset = transition.offset;
  t.canTransitionToSelf = transition.canTransitionToSelf;
  if (t.from < 0)
    _anyState.push_back(std::move(t));
  else
    _fromState[static_cast<std::size_t>(t.from)].push_back(std::move(t));
  return *this;
}

int AnimatorController::FindParameter(int id) const {
  auto it = _parameterById.find(id);
  return it == _parameterById.end() ? -1 : it->second;
}

int AnimatorController::FindState(int id) const {
  auto it = _stateById.find(id);
  return it == _stateById.end() ? -1 : it->second;
}

}  // namespace Engine
