/*
 * Runs a controller's state machine with one current state and a clock in seconds. An update
 * advances the clock, collects the names of the events it passed, takes at most one transition,
 * and only then calls the event receivers. Parameter values lie in _values at the same indexes as
 * the controller's parameters, and Rebind refills them. Setters and state entries zero _settled,
 * which otherwise lets the transition search be skipped. The animator is advanced by
 * AnimationSystem, which it joins in OnEnabled and leaves in OnDisabled.
 */
#include "platform/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
/// Most event calls one advance makes, so a tiny looping clip at a huge speed cannot flood a frame.
constexpr std::size_t kMaxEventsPerAdvance = 256;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Values and the state are indexes into the old controller's lists, so they cannot carry over to
  // the new one.
  Rebind();
}

std::string Animator::Describe() const {
  return fmt::format("the animator on \"{}\"", gameObject().Name());
}

bool Animator::HasController(const char* operation) const {
  if (_controller) return true;
  Log::Warning("Animator.{}: {} has no controller", operation, Describe());
  return false;
}

// Parameters ---------------------------------------------------------------------------------------

int Animator::Resolve(const char* operation, int id, const std::string& what,
                      AnimatorParameterType type) const {
  // A result of -1 means the parameter cannot be used. Callers test for it, so a wrong name or
  // type logs a warning, leaves the values alone and reads as false or 0.
  if (!HasController(operation)) return -1;
  int index = _controller->FindParameter(id);
  if (index < 0) {
    Log::Warning("Animator.{}: {} has no parameter {}", operation, Describe(), what);
    return -1;
  }
  const auto& parameter = _controller->Parameters()[static_cast<std::size_t>(index)];
  // Types must match exactly: SetBool refuses a trigger although both kinds are stored in the
  // flag.
  if (parameter.type != type) {
    Log::Warning("Animator.{}: parameter \"{}\" is a {}, not a {}", operation, parameter.name,
                 EnumName(parameter.type), EnumName(type));
    return -1;
  }
  // The controller can grow after Rebind sized the values. With 3 values held, a new parameter at
  // index 3 would be read past the end. Update and Play rebind by themselves when the counts
  // differ.
  if (static_cast<std::size_t>(index) >= _values.size()) {
    Log::Warning("Animator.{}: the controller gained parameter \"{}\" after {} took it; call Rebind()",
                 operation, parameter.name, Describe());
    return -1;
  }
  return index;
}

int Animator::ResolveName(const char* operation, std::string_view name, AnimatorParameterType type) const {
  // Lookup goes by hash; the quoted name is only for the warning.
  return Resolve(operation, StringToHash(name), fmt::format("\"{}\"", name), type);
}

int Animator::ResolveId(const char* operation, int id, AnimatorParameterType type) const {
  return Resolve(operation, id, fmt::format("with id {}", id), type);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ResolveName("SetBool", name, AnimatorParameterType::Bool); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = value;
  // Cleared even when the name was refused or the value is unchanged, which costs no more than one
  // extra transition search.
  _settled = 0;
}
void Animator::SetBool(int id, bool value) {
  if (int i = ResolveId("SetBool", id, AnimatorParameterType::Bool); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = value;
  _settled = 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ResolveName("GetBool", name, AnimatorParameterType::Bool);
  return i >= 0 && _values[static_cast<std::size_t>(i)].flag;
}
bool Animator::GetBool(int id) const {
  int i = ResolveId("GetBool", id, AnimatorParameterType::Bool);
  return i >= 0 && _values[static_cast<std::size_t>(i)].flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = ResolveName("SetInteger", name, AnimatorParameterType::Int); i >= 0)
    _values[static_cast<std::size_t>(i)].integer = value;
  _settled = 0;
}
void Animator::SetInteger(int id, int value) {
  if (int i = ResolveId("SetInteger", id, AnimatorParameterType::Int); i >= 0)
    _values[static_cast<std::size_t>(i)].integer = value;
  _settled = 0;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ResolveName("GetInteger", name, AnimatorParameterType::Int);
  // An unusable parameter also gives 0, so callers cannot tell it from a stored 0 except by the
  // warning.
  return i >= 0 ? _values[static_cast<std::size_t>(i)].integer : 0;
}
int Animator::GetInteger(int id) const {
  int i = ResolveId("GetInteger", id, AnimatorParameterType::Int);
  return i >= 0 ? _values[static_cast<std::size_t>(i)].integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ResolveName("SetFloat", name, AnimatorParameterType::Float); i >= 0)
    _values[static_cast<std::size_t>(i)].number = value;
  _settled = 0;
}
void Animator::SetFloat(int id, float value) {
  if (int i = ResolveId("SetFloat", id, AnimatorParameterType::Float); i >= 0)
    _values[static_cast<std::size_t>(i)].number = value;
  _settled = 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ResolveName("GetFloat", name, AnimatorParameterType::Float);
  return i >= 0 ? _values[static_cast<std::size_t>(i)].number : 0.0f;
}
float Animator::GetFloat(int id) const {
  int i = ResolveId("GetFloat", id, AnimatorParameterType::Float);
  return i >= 0 ? _values[static_cast<std::size_t>(i)].number : 0.0f;
}

// The flag stays set over any number of updates until a transition that has it as a condition is
// taken, ResetTrigger clears it, or Rebind restores the default.
void Animator::SetTrigger(std::string_view name) {
  if (int i = ResolveName("SetTrigger", name, AnimatorParameterType::Trigger); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = true;
  _settled = 0;
}
void Animator::SetTrigger(int id) {
  if (int i = ResolveId("SetTrigger", id, AnimatorParameterType::Trigger); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = true;
  _settled = 0;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = ResolveName("ResetTrigger", name, AnimatorParameterType::Trigger); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = false;
  _settled = 0;
}
void Animator::ResetTrigger(int id) {
  if (int i = ResolveId("ResetTrigger", id, AnimatorParameterType::Trigger); i >= 0)
    _values[static_cast<std::size_t>(i)].flag = false;
  _settled = 0;
}
// Looks at the trigger without using it up.
bool Animator::IsTriggerSet(std::string_view name) const {
  int i = ResolveName("IsTriggerSet", name, AnimatorParameterType::Trigger);
  return i >= 0 && _values[static_cast<std::size_t>(i)].flag;
}
bool Animator::IsTriggerSet(int id) const {
  int i = ResolveId("IsTriggerSet", id, AnimatorParameterType::Trigger);
  return i >= 0 && _values[static_cast<std::size_t>(i)].flag;
}

bool Animator::HasParameter(std::string_view name) const {
  // Silent, unlike the getters, and blind to the type. It asks the controller, so it also finds a
  // parameter that was added after the last Rebind.
  return _controller && _controller->FindParameter(StringToHash(name)) >= 0;
}

// States -------------------------------------------------------------------------------------------

void Animator::Rebind() {
  // The reset comes before the controller test, so without a controller the state stays -1 and
  // Update returns at once.
  _settled = 0;
  _values.clear();
  _state = -1;
  _time = 0.0;
  _fromStart = false;
  if (!_controller) return;
  // One value is pushed per parameter, in the controller's order, because an index found in the
  // controller is used directly on _values.
  for (const auto& p : _controller->Parameters()) {
    Value v;
    v.number = p.defaultFloat;
    v.integer = p.defaultInt;
    v.flag = p.defaultBool;
    _values.push_back(v);
  }
  // Without a default state the animator stays idle until Play is called.
  if (_controller->DefaultState() >= 0) Enter(_controller->DefaultState(), 0.0f);
}

void Animator::Enter(int state, float normalizedTime) {
  const auto& s = _controller->States()[static_cast<std::size_t>(state)].description;
  // Turns a fraction of the length into seconds: 0.25 of a 2 s clip is 0.5 s. A fraction of 1.5
  // gives 3 s, kept by a looping clip as half way through its second pass and cut to 2 s
  // otherwise. Negative values start at 0.
  double t = std::max(0.0f, normalizedTime) * static_cast<double>(s.length);
  if (!s.loop) t = std::min(t, static_cast<double>(s.length));
  _state = state;
  _time = t;
  // Makes the next advance include events exactly at the entry time; without it an event at 0 s
  // would be missed.
  _fromStart = true;
  // The new state has other transitions, so the last fruitless search says nothing about it.
  _settled = 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!HasController("Play")) return;
  int index = _controller->FindState(StringToHash(stateName));
  if (index < 0) {
    Log::Warning("Animator.Play: {} has no state \"{}\"", Describe(), stateName);
    return;
  }
  // The id overload does the layer check and the entry, so both forms behave alike.
  Play(_controller->States()[static_cast<std::size_t>(index)].id, layer, normalizedTime);
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
  if (!HasController("Play")) return;
  if (layer != -1 && layer != 0) {
    Log::Warning("Animator.Play: there is no layer {} (a controller has layer 0 only)", layer);
    return;
  }
  int index = _controller->FindState(stateId);
  if (index < 0) {
    Log::Warning("Animator.Play: {} has no state with id {}", Describe(), stateId);
    return;
  }
  // Must come before Enter, because Rebind goes back to the default state and would undo the
  // entry.
  if (_values.size() != _controller->Parameters().size()) Rebind();
  // NaN and infinity start the state at 0. Playing the current state restarts it, as no check for
  // equality is made.
  Enter(index, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // The caller gets a default-built info when there is no such layer, controller or state.
  if (layer != 0 || !_controller || _state < 0) return info;
  const auto& s = _controller->States()[static_cast<std::size_t>(_state)];
  info.name = s.description.name;
  info.nameHash = s.id;
  info.length = s.description.length;
  info.loop = s.description.loop;
  // Loops count on past 1: 5 s into a 2 s clip gives 2.5. A clip without length counts as
  // finished, which avoids dividing by zero.
  info.normalizedTime = s.description.length > 0.0f ? static_cast<float>(_time / s.description.length) : 1.0f;
  return info;
}

std::string_view Animator::CurrentStateName() const {
  return GetCurrentAnimatorStateInfo().name;
}

void Animator::SetSpeed(float speed) {
  // Written as a negated comparison so that NaN is refused too. A speed of 0 is allowed and stops
  // the clock, while transitions are still examined.
  if (!(speed >= 0.0f) || !std::isfinite(speed))
    throw std::invalid_argument(
        fmt::format("Animator.SetSpeed: the speed must be 0 or more (got {})", speed));
  _speed = speed;
}

// Advancing ----------------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
  if (!_controller || _state < 0) return;
  if (_values.size() != _controller->Parameters().size()) Rebind();
  // Holds copies of the names, since a receiver may swap the controller while they are being
  // delivered.
  std::vector<std::string> fired;
  Advance(static_cast<double>(std::max(0.0f, deltaTime)) * _speed, fired);
  // Follows the advance so that exit times see the new clock, and precedes delivery so that
  // receivers find the state already changed.
  TakeTransition();
  Deliver(fired);
}

void Animator::Advance(double seconds, std::vector<std::string>& fired) {
  const auto& state = _controller->States()[static_cast<std::size_t>(_state)];
  const double length = state.description.length;
  const double from = _time;
  // Reads and clears the flag in one go, so only the first advance after an entry includes its
  // starting time.
  const bool inclusive = std::exchange(_fromStart, false);
  double to = from + seconds * state.description.speed;
  // The start is normally excluded and the end included. An event at 0.6 fires in the advance from
  // 0.5 to 0.6 and not again in the one from 0.6 to 0.7.
  auto passes = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };

  // A looping clip of zero length is handled here too, since the loop arithmetic below divides by
  // the length.
  if (!state.description.loop || length <= 0.0) {
    // Once the clock stands at the end, later advances cover an empty span and fire nothing more.
    to = std::min(to, length);
    for (const auto& e : state.events)
      if (passes(e.seconds) && fired.size() < kMaxEventsPerAdvance) fired.push_back(e.function);
    _time = to;
    return;
  }
  // A looping clip: event e happens at e.seconds + k × length for every pass k.
  std::vector<std::pair<double, std::size_t>> due;
  for (std::size_t i = 0; i < state.events.size(); ++i) {
    double at = state.events[i].seconds;
    // Starts at the last pass not after the old clock. With length 2, an event at 0.5 and an
    // advance from 4.4 to 4.6, k is floor(3.9 / 2) = 1; the time 2.5 is rejected, 4.5 passes and
    // 6.5 ends the loop.
    double k = std::max(0.0, std::floor((from - at) / length));
    for (double t = at + k * length; t <= to && due.size() < kMaxEventsPerAdvance; t += length)
      if (passes(t)) due.emplace_back(t, i);
  }
  // Times were gathered event by event and must be merged: with length 1, events at 0.2 and 0.8
  // over two passes come as 0.2, 1.2, 0.8, 1.8. The stable sort keeps list order for equal times.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [t, i] : due) fired.push_back(state.events[i].function);
  // The clock is not wrapped at the length, so the normalized time can count passes.
  _time = to;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // The small margin absorbs float rounding right at the exit time. As a loop's normalized time
  // keeps growing, an exit time once reached stays reached until the next entry.
  if (t.hasExitTime && GetCurrentAnimatorStateInfo().normalizedTime + 1e-6f < t.exitTime) return false;
  // All conditions must hold. An empty list passes, so a transition can depend on its exit time
  // alone.
  for (const auto& c : t.conditions) {
    const Value& v = _values[static_cast<std::size_t>(c.parameter)];
    bool isInt =
        _controller->Parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    float number = isInt ? static_cast<float>(v.integer) : v.number;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.flag;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.flag;
        break;
      case AnimatorConditionMode::Greater:
        // A NaN parameter fails both this comparison and Less.
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold loses its fraction, so 2.9 compares as 2.
        ok = v.integer == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.integer != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TakeTransition() {
  const auto& any = _controller->AnyStateTransitions();
  const auto& own = _controller->TransitionsFrom(_state);
  // Conditions read only the parameters. When none changed since a look that took nothing, and no
  // transition waits for an exit time, the answer is the same: the parameters stay unread.
  const std::size_t candidates = any.size() + own.size() + 1;
  auto waits = [](const std::vector<AnimatorController::Transition>& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& t) { return t.hasExitTime; });
  };
  // The count includes one extra, so it is never 0 and 0 can mean that a search is due. Two
  // any-state and three own transitions give 6; one added to the controller later gives 7 and
  // forces a new search.
  if (_settled == candidates && !waits(any) && !waits(own)) return false;
  const AnimatorController::Transition* taken = nullptr;
  // Any-state transitions come first and the first match wins. The self test keeps a condition
  // that stays true from restarting its own target state on every update.
  for (const auto& t : any)
    if ((t.to != _state || t.canTransitionToSelf) && Holds(t)) {
      taken = &t;
      break;
    }
  if (taken == nullptr)
    for (const auto& t : own)
      if (Holds(t)) {
        taken = &t;
        break;
      }
  if (taken == nullptr) {
    _settled = candidates;
    return false;
  }
  // Only triggers of the taken transition are used up; others remain set for a later one.
  for (const auto& c : taken->conditions)
    if (_controller->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
        AnimatorParameterType::Trigger)
      _values[static_cast<std::size_t>(c.parameter)].flag = false;
  Enter(taken->to, taken->offset);
  return true;
}

void Animator::Deliver(const std::vector<std::string>& fired) {
  // Tells after each call whether this animator still exists, before any member is touched again.
  Ref<Animator> self(this);
  for (const std::string& name : fired) {
    // A receiver may destroy the object outright; nothing is delivered after that.
    if (!self) return;
    bool handled = false;
    // Collected anew for each event and held as references that can be tested, since one receiver
    // may destroy another.
    std::vector<Ref<Component>> receivers;
    for (AnimationEventReceiver* r : gameObject().GetComponents<AnimationEventReceiver>())
      receivers.emplace_back(dynamic_cast<Component*>(r));
    for (const Ref<Component>& receiver : receivers) {
      if (!receiver) continue;
      auto* target = dynamic_cast<AnimationEventReceiver*>(receiver.Get());
      // The call stands left of the || so that every receiver is called, even after an earlier one
      // has handled the event.
      Guard([&] { return fmt::format("{}.OnAnimationEvent(\"{}\")", receiver->TypeName(), name); },
            [&] { handled = target->OnAnimationEvent(name) || handled; });
    }
    if (!self) return;
    if (auto it = _listeners.find(name); it != _listeners.end() && !it->second.empty()) {
      // A registered listener counts as handling the event, whereas a receiver must return true.
      handled = true;
      // Works on a copy, because a listener may add or remove listeners or destroy this animator
      // during the loop. One removed meanwhile is still called for this event.
      auto listeners = it->second;
      for (const auto& listener : listeners)
        if (listener) Guard([&] { return fmt::format("animation event \"{}\"", name); }, [&] { listener(); });
    }
    if (!handled && self)
      Log::Warning("Animator on \"{}\": nothing receives the animation event \"{}\"", gameObject().Name(),
                   name);
  }
}

// Events and lifecycle -----------------------------------------------------------------------------

void Animator::AddEventListener(std::string name, EventListener listener) {
  // Adding an equal listener twice makes it run twice per event.
  _listeners[std::move(name)].push_back(std::move(listener));
}

void Animator::RemoveEventListener(std::string_view name, const EventListener& listener) {
  auto it = _listeners.find(name);
  if (it == _listeners.end()) return;
  auto& list = it->second;
  // Removes just the first equal listener. An emptied list stays in the map, which is why Deliver
  // also tests for empty.
  if (auto at = std::find(list.begin(), list.end(), listener); at != list.end()) list.erase(at);
}

void Animator::OnEnabled() {
  // Rebinds before joining the system, so the first walk already sees the default state and
  // values.
  if (std::exchange(_rebindOnEnable, false)) Rebind();
  world().System<AnimationSystem>().Add(*this);
}

void Animator::OnDisabled() {
  // The choice is fixed at the moment of disabling; changing the setting while disabled does not
  // affect the next enabling.
  _rebindOnEnable = !_keepStateOnDisable;
  world().System<AnimationSystem>().Remove(*this);
}

}  // namespace Engine
