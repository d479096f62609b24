/*
 * Turns changes to objects and components into component callbacks, each run through a guard.
 * Attach files a new component in the per-frame lists and delivers its creation and enabling.
 * Later activation, reparenting and destruction update the same flags, which SetDelivered and
 * MarkCalled carry into the lists that the Run methods walk. Callbacks may add, remove or switch
 * components, so state is written before a callback runs, Refs tell afterwards what is still
 * alive, and list entries are blanked rather than erased. Requested destruction waits in queues
 * until FlushDestroyed.
 */
#include "platform/scene/detail/lifecycle.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/component.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace Engine::Detail {

namespace {
// The distances shrink because each step reads what an earlier one asked for. At i = 10 the walk
// requests component 18, the object of component 14 and the parent of component 12; component 14
// itself was requested at i = 6.
constexpr std::size_t kComponentAhead = 8;
constexpr std::size_t kTransformAhead = 4;
constexpr std::size_t kParentAhead = 2;

template <class Entry>
void PrefetchAhead(const std::vector<Entry>& entries, std::size_t i, std::size_t count) {
  if (count < kPrefetchFrom) return;
  if (i + kComponentAhead < count)
    if (const Component* c = entries[i + kComponentAhead].component) Prefetch(c, 2 * kCacheLine);
  if (i + kTransformAhead < count)
    if (const Component* c = entries[i + kTransformAhead].component) c->gameObject().Prefetch();
  if (i + kParentAhead < count)
    if (const Component* c = entries[i + kParentAhead].component)
      if (const Transform* parent = c->transform().Parent()) parent->gameObject().Prefetch();
}

/// Calls `callback` of `c` through the guard; the error line names "<class>.<callback>".
template <class F>
void Call(Component& c, const char* callback, F&& f) {
  Guard([&] { return c.TypeName() + "." + callback; }, std::forward<F>(f));
}
}  // namespace

Lifecycle::Lifecycle(World& world, RoutineScheduler& routines, const Time& time)
    : _world(world), _routines(routines), _time(time) {}

Lifecycle::~Lifecycle() = default;

Lifecycle& Lifecycle::Of(const GameObject& object) {
  return *object._lifecycle;
}

// Objects and components ---------------------------------------------------------------------------

GameObject& Lifecycle::NewObject(Scene& scene, std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(_world, *this, scene, std::move(name)));
  // Taken before the move empties the pointer; the object itself stays where it is on the heap.
  GameObject& ref = *object;
  scene.Adopt(std::move(object));
  return ref;
}

void Lifecycle::Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t frameCalls) {
  if (object._destroying)
    throw std::logic_error(
        fmt::format("GameObject.AddComponent: the object is being destroyed (got \"{}\")", object.Name()));
  Component& c = *component;
  c._object = &object;
  c._frameCalls = frameCalls;
  object._components.push_back(std::move(component));
  // The list and lookup are brought up to date before Register, because that may run OnCreated and
  // OnEnabled, whose code can already search the object.
  object._lookup.Clear();
  BumpStructureVersion();
  Register(c);
}

void Lifecycle::Register(Component& c) {
  // Stamps the component with the number of the walk under way, which RunFirstFrames compares. One
  // added during walk 7 is stamped 7 and passed over; walk 8 takes it.
  if (List(FrameCall::FirstFrame).walking > 0) c._firstFrameWalk = _firstFrameWalks;
  // The frame lists keep creation order; a component waits for its first frame once it is enabled.
  for (FrameCall call : {FrameCall::PhysicsStep, FrameCall::Frame, FrameCall::AfterFrame})
    if ((c._frameCalls & FrameCallBit(call)) != 0) Enlist(call, c, false);
  // Only the callbacks are held back: the frame lists already have the component, marked as not
  // called.
  if (_constructionDepth > 0) {
    _pendingLifecycle.emplace_back(&c);
    return;
  }
  // OnCreated may destroy its own component, so `c` is touched again only if the Ref still holds.
  Ref<Component> ref(&c);
  DeliverCreated(c);
  if (ref) RefreshEnabled(c);
}

void Lifecycle::Unregister(Component& c) {
  for (std::size_t i = 0; i < kFrameCallCount; ++i) Delist(static_cast<FrameCall>(i), c);
}

void Lifecycle::Construct(const std::function<void()>& build) {
  ++_constructionDepth;
  // The destructor lowers the depth even when `build` throws. With a Construct inside another, the
  // inner one brings the depth from 2 to 1 and delivers nothing; the outer one reaches 0 and
  // flushes.
  struct Finish {
    Lifecycle& lifecycle;
    ~Finish() {
      if (--lifecycle._constructionDepth == 0) lifecycle.FlushPendingLifecycle();
    }
  } finish{*this};
  build();
}

void Lifecycle::FlushPendingLifecycle() {
  std::vector<Ref<Component>> pending;
  // The depth is already 0 here, so a callback may open a Construct that fills and flushes the
  // member list; swapping first keeps that away from the batch being looped over.
  pending.swap(_pendingLifecycle);
  // Every component of the batch is created before any of them is enabled.
  for (auto& ref : pending)
    if (ref) DeliverCreated(*ref);
  for (auto& ref : pending)
    if (ref) RefreshEnabled(*ref);
}

void Lifecycle::DeliverCreated(Component& c) {
  if (c._created) return;
  c._created = true;
  Call(c, "OnCreated", [&] { c.OnCreated(); });
}

void Lifecycle::MoveToScene(GameObject& object, Scene& scene) {
  // During a teardown the scene keeps an empty place for the object, which the last Teardown
  // closes. The children are visited even when the object is already in `scene`.
  if (object._scene != &scene) scene.Adopt(object._scene->Release(object, _teardownDepth > 0));
  for (Transform* child : std::vector<Transform*>(object.transform().Children()))
    MoveToScene(child->gameObject(), scene);
}

// State changes ------------------------------------------------------------------------------------

void Lifecycle::RefreshEnabled(Component& c) {
  // All four conditions must hold. Enabling a component in an inactive object leaves `want` false,
  // equal to what was delivered, so no callback runs until the object is activated.
  bool want = c._created && !c._destroyed && c._enabled && c._object->ActiveInHierarchy();
  if (want == c._enableDelivered) return;
  SetDelivered(c, want);
  if (want)
    Call(c, "OnEnabled", [&] { c.OnEnabled(); });
  else
    Call(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void Lifecycle::MarkActivity(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed) {
  bool on = object._activeSelf && parentActive;
  // An object whose flag stays the same cannot change those below it, so the descent ends here.
  // Deactivating a parent therefore skips a child that was already switched off, with its whole
  // subtree.
  if (on == object._activeInHierarchy) return;
  object._activeInHierarchy = on;
  changed.emplace_back(&object);
  for (Transform* child : object.transform().Children()) MarkActivity(child->gameObject(), on, changed);
}

void Lifecycle::DeliverActivation(GameObject& object) {
  const Transform* parent = object.transform().Parent();
  // The cached flags of the whole subtree change first, so callbacks see a consistent hierarchy.
  std::vector<Ref<GameObject>> changed;
  MarkActivity(object, parent ? parent->gameObject()._activeInHierarchy : true, changed);
  for (auto& ref : changed) {
    if (!ref) continue;
    // Read when the object's turn comes, not when it was marked, so a switch made by an earlier
    // callback counts.
    bool on = ref->_activeInHierarchy;
    std::vector<Ref<Component>> components;
    for (const auto& c : ref->_components) components.emplace_back(c.get());
    for (auto& c : components) {
      if (!c) continue;
      // Routines stop before OnDisabled and for every component of the object, including those
      // that were not enabled. RefreshEnabled alone, as for a single component switched off, does
      // not stop them.
      if (!on) _routines.StopAll(c.Get());
      RefreshEnabled(*c);
    }
  }
}

void Lifecycle::OnReparented(GameObject& object) {
  Transform* parent = object.transform().Parent();
  // The scene changes before the listeners are told and before activation callbacks run, so both
  // see the new one. An object left without a parent stays in its scene.
  if (parent != nullptr && &parent->gameObject().scene() != &object.scene())
    MoveToScene(object, parent->gameObject().scene());
  TellReparented(object);
  DeliverActivation(object);
}

void Lifecycle::AddReparentListener(ReparentListener& listener) {
  if (std::find(_reparentListeners.begin(), _reparentListeners.end(), &listener) == _reparentListeners.end())
    _reparentListeners.push_back(&listener);
}

void Lifecycle::RemoveReparentListener(ReparentListener& listener) {
  std::erase(_reparentListeners, &listener);
}

void Lifecycle::TellReparented(GameObject& object) {
  // An index loop: a listener may add another while it is told.
  for (std::size_t i = 0; i < _reparentListeners.size(); ++i) _reparentListeners[i]->OnReparented(object);
}

// Destruction --------------------------------------------------------------------------------------

void Lifecycle::RequestDestroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _pendingDestroy.emplace_back(&object);
}

void Lifecycle::RequestDestroy(GameObject& object, double at) {
  // Timed requests are not merged and do not set _destroyRequested. With times 5 and 3 for one
  // object, the entry for 3 destroys it and the other is dropped once its Ref is empty.
  _timedDestroy.push_back({Ref<GameObject>(&object), at});
}

void Lifecycle::RequestDestroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _pendingComponentDestroy.emplace_back(&component);
}

Lifecycle::Teardown::~Teardown() {
  // Teardowns nest: FlushDestroyed holds one around all its DestroyNow calls, so a hundred
  // destroyed objects cost one Compact per scene.
  if (--_lifecycle._teardownDepth > 0) return;
  for (const auto& scene : _lifecycle._world.Scenes()) scene->Compact();
}

void Lifecycle::DestroyScenes(const std::vector<Scene*>& scenes) {
  Teardown teardown(*this);
  for (Scene* scene : scenes)
    for (GameObject* root : scene->RootObjects()) {
      Ref<GameObject> ref(root);
      if (ref) DestroyNow(*root);
    }
}

void Lifecycle::DestroyNow(GameObject& object) {
  if (object._destroying) return;
  Teardown teardown(*this);
  // From here on Attach throws for this object, so its destruction callbacks cannot give it new
  // components.
  object._destroying = true;
  Ref<GameObject> self(&object);
  // Children first, then this object's components: disabled, then destroyed.
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) {
    Ref<GameObject> childRef(&child->gameObject());
    if (childRef) DestroyNow(*childRef);
  }
  std::vector<Ref<Component>> components;
  for (const auto& c : object._components) components.emplace_back(c.get());
  for (auto& c : components)
    if (c && c->_enableDelivered) {
      SetDelivered(*c, false);
      Call(*c, "OnDisabled", [&] { c->OnDisabled(); });
    }
  // Only components that had OnCreated get OnDestroyed; one still held back by a Construct gets
  // neither. The flag is set first so that RefreshEnabled can no longer enable the component.
  for (auto& c : components)
    if (c && c->_created && !c->_destroyed) {
      c->_destroyed = true;
      Call(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
    }
  for (auto& c : components)
    if (c) {
      // Done after OnDestroyed, so routines started by that callback end too. Unregister then
      // removes the raw pointers from the lists before the component's memory goes.
      _routines.StopAll(c.Get());
      Unregister(*c);
    }
  if (!self) return;
  object.transform().Detach();
  // Children that a callback attached during destruction go with their parent.
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) {
    child->Detach();
    TellReparented(child->gameObject());
  }
  // `owned` is declared after `teardown`, so the object is freed before the Teardown may compact
  // the scenes.
  std::unique_ptr<GameObject> owned = object._scene->Release(object, true);
}

void Lifecycle::DestroyComponentNow(Component& c) {
  Ref<Component> ref(&c);
  if (c._enableDelivered) {
    SetDelivered(c, false);
    Call(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
  if (ref && c._created && !c._destroyed) {
    c._destroyed = true;
    Call(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  }
  if (!ref) return;
  _routines.StopAll(&c);
  Unregister(c);
  GameObject& object = *c._object;
  auto& list = object._components;
  // Searched for only now, since the callbacks above may have added or removed components and
  // shifted positions.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  object._lookup.Clear();
  if (it != list.end()) list.erase(it);
  object._lookup.Clear();
  BumpStructureVersion();
}

void Lifecycle::FlushDestroyed() {
  const double now = _time.Now();
  for (auto& timed : _timedDestroy)
    if (timed.object && now >= timed.at) RequestDestroy(*timed.object);
  // Uses the same `now` as the loop above, so exactly the entries just turned into requests are
  // dropped, along with those whose object is gone.
  std::erase_if(_timedDestroy, [&](const TimedDestroy& t) { return !t.object || now >= t.at; });

  // Destruction callbacks may destroy more; those go in the same flush, up to the round limit.
  auto pending = [&] { return !_pendingDestroy.empty() || !_pendingComponentDestroy.empty(); };
  Teardown teardown(*this);
  for (int round = 0; round < kMaxDestroyRounds && pending(); ++round) {
    std::vector<Ref<Component>> components;
    // Swapping leaves an empty queue for requests made by callbacks, which the next round takes.
    // The object queue is swapped only after the components are done, so objects requested by
    // their callbacks still go in this round.
    components.swap(_pendingComponentDestroy);
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(_pendingDestroy);
    for (auto& o : objects)
      if (o) DestroyNow(*o);
  }
  if (pending()) {
    // Queued Refs may have died since they were requested, so only live ones are counted.
    auto alive = [](const auto& refs) {
      return std::count_if(refs.begin(), refs.end(), [](const auto& r) { return bool(r); });
    };
    Log::Warning(
        "World.Step: deferred destruction stopped at its limit of {} rounds; what is left goes at the end of "
        "the "
        "next frame (got {} objects and {} components left)",
        kMaxDestroyRounds, alive(_pendingDestroy), alive(_pendingComponentDestroy));
  }
  // Closes gaps left by removals outside a walk. A list being walked is left alone, as closing
  // would shift entries under the walk's index.
  for (std::size_t i = 0; i < kFrameCallCount; ++i)
    if (_lists[i].gaps && _lists[i].walking == 0) Close(static_cast<FrameCall>(i));
}

// The frame's calls --------------------------------------------------------------------------------

void Lifecycle::SetDelivered(Component& c, bool on) {
  // Set first because MarkCalled reads it.
  c._enableDelivered = on;
  // Only enabled components wait for their first frame, so a frame never looks at the many that sit
  // in inactive objects (pooled ones, hidden parts).
  if (on && !c._started && !c._destroyed)
    Enlist(FrameCall::FirstFrame, c, true);
  else if (!on)
    Delist(FrameCall::FirstFrame, c);
  MarkCalled(c);
}

void Lifecycle::MarkCalled(Component& c) {
  // A component that is enabled but has not had its first frame stays uncalled; RunFirstFrames
  // calls this again once it is started.
  const bool called = c._enableDelivered && c._started && !c._destroyed;
  for (FrameCall call : {FrameCall::PhysicsStep, FrameCall::Frame, FrameCall::AfterFrame}) {
    const std::uint32_t slot = c._callSlots[static_cast<std::size_t>(call)];
    if (slot != kNoCallSlot) List(call).entries[slot].called = called;
  }
}

void Lifecycle::Enlist(FrameCall call, Component& c, bool called) {
  std::uint32_t& slot = c._callSlots[static_cast<std::size_t>(call)];
  if (slot != kNoCallSlot) return;
  CallList& list = List(call);
  // The slot is the index the entry is about to get: with 3 entries in the list it is 3.
  slot = static_cast<std::uint32_t>(list.entries.size());
  list.entries.push_back({&c, called});
}

void Lifecycle::Delist(FrameCall call, Component& c) {
  std::uint32_t& slot = c._callSlots[static_cast<std::size_t>(call)];
  if (slot == kNoCallSlot) return;
  CallList& list = List(call);
  // Blanking keeps every other component's slot valid, and the index of a walk under way.
  list.entries[slot] = {};
  list.gaps = true;
  slot = kNoCallSlot;
}

void Lifecycle::Close(FrameCall call) {
  CallList& list = List(call);
  // Moves the remaining entries forward in order and rewrites their slots. From A, gone, C, gone,
  // E, C goes to slot 1 and E to slot 2, and the list shrinks to 3. `kept` never passes the entry
  // being read, so nothing unread is overwritten.
  std::size_t kept = 0;
  for (const CallEntry& entry : list.entries) {
    if (entry.component == nullptr) continue;
    entry.component->_callSlots[static_cast<std::size_t>(call)] = static_cast<std::uint32_t>(kept);
    list.entries[kept++] = entry;
  }
  list.entries.resize(kept);
  list.gaps = false;
}

template <class F>
void Lifecycle::Walk(FrameCall call, F&& visit) {
  CallList& list = List(call);
  ++list.walking;
  // Components added during the walk are appended beyond `count`: they start in the next frame.
  const std::size_t count = list.entries.size();
  // Only the entry is read for a component that is not called: the walk streams through the list.
  // What a callback mostly reads is asked for ahead of it: the component a few entries on, then (once
  // that has arrived) its object with its transform, then the object's parent.
  for (std::size_t i = 0; i < count; ++i) {
    PrefetchAhead(list.entries, i, count);
    // A copy, because the callback may append to the list and move its storage. The flag is read
    // at the entry's turn, so a component disabled earlier in this walk is not called.
    const CallEntry entry = list.entries[i];
    if (entry.component != nullptr && entry.called) visit(*entry.component);
  }
  if (--list.walking == 0 && list.gaps) Close(call);
}

void Lifecycle::RunFirstFrames() {
  CallList& list = List(FrameCall::FirstFrame);
  const std::uint64_t walk = ++_firstFrameWalks;
  ++list.walking;
  // A component enabled during the walk is reached by it, one added during it waits for the next frame.
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    Component* c = list.entries[i].component;
    // A component passed over here keeps its entry for the next walk.
    if (c == nullptr || c->_firstFrameWalk == walk) continue;
    // Started and delisted before the callback, so a component that switches itself off and on in
    // OnFirstFrame is not queued again. MarkCalled lets walks begun later call it.
    c->_started = true;
    Delist(FrameCall::FirstFrame, *c);
    MarkCalled(*c);
    Call(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }
  if (--list.walking == 0 && list.gaps) Close(FrameCall::FirstFrame);
}

void Lifecycle::RunPhysicsStep() {
  Walk(FrameCall::PhysicsStep, [](Component& c) { Call(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
}

void Lifecycle::RunFrame() {
  Walk(FrameCall::Frame, [](Component& c) { Call(c, "OnFrame", [&] { c.OnFrame(); }); });
}

void Lifecycle::RunAfterFrame() {
  Walk(FrameCall::AfterFrame, [](Component& c) { Call(c, "OnAfterFrame", [&] { c.OnAfterFrame(); }); });
}

}  // namespace Engine::Detail
