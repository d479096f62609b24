#pragma once
// Lifecycle: delivers the lifecycle callbacks of one world's components. It is internal to the scene
// model: World, GameObject, Component, Transform and Scene reach it (the scene headers include it for
// their private parts); game code never calls it.
//
// It holds the order that world.h describes: creation and enabling (held back while a template is being
// built), enabling and disabling as objects are activated, reparented or switched, the frame's calls,
// and destruction, deferred to the end of the frame or at once.
//
// For the frame's calls it keeps one list per callback: the enabled components waiting for their first
// frame, in the order they were enabled, and, in creation order, those whose class overrides
// OnPhysicsStep, OnFrame or OnAfterFrame (found when the component is added), so that a frame calls only
// what does work. Each entry of the latter says whether the component is called now (started, enabled,
// in an active object), so a walk reads only the list for those that are not. A component that goes
// while a list is walked leaves an empty slot, which the walk skips; slots are closed once no walk is
// under way. A walk does not reach components added after it began; the first-frame walk does reach
// those enabled while it runs.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/ref.h"

namespace Engine {
class Component;
class GameObject;
class ReparentListener;
class RoutineScheduler;
class Scene;
class Time;
class World;
}  // namespace Engine

namespace Engine::Detail {

/// The per-frame callbacks that have a list of their own.
enum class FrameCall : std::uint8_t { FirstFrame, PhysicsStep, Frame, AfterFrame };
inline constexpr std::size_t kFrameCallCount = 4;
/// A component's place in a list it is not in.
inline constexpr std::uint32_t kNoCallSlot = UINT32_MAX;

/// The bit of `call` in a set of frame calls.
constexpr std::uint8_t FrameCallBit(FrameCall call) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(call));
}

class Lifecycle {
 public:
  /// Most rounds of one deferred-destruction flush (destruction callbacks may destroy more).
  static constexpr int kMaxDestroyRounds = 64;

  Lifecycle(World& world, RoutineScheduler& routines, const Time& time);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  /// The lifecycle of the world that `object` belongs to.
  static Lifecycle& Of(const GameObject& object);
  /// The frame calls (FrameCallBit) that class T overrides, itself or through a base below Component.
  template <class T>
  static constexpr std::uint8_t OverriddenFrameCalls();

  // Objects and components ------------------------------------------------------------------------

  /// A new empty object, owned by `scene`.
  GameObject& NewObject(Scene& scene, std::string name);
  /// Gives `component` to `object`, which must not be being destroyed, and delivers OnCreated, then
  /// OnEnabled when it is active (both held back while constructing). `frameCalls`: what it overrides.
  void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t frameCalls);
  /// Runs `build` with OnCreated and OnEnabled of everything it adds held back until the outermost
  /// Construct returns; then every held-back component is created before any of them is enabled.
  void Construct(const std::function<void()>& build);
  /// Moves `object` and everything below it into `scene`.
  void MoveToScene(GameObject& object, Scene& scene);

  // State changes ---------------------------------------------------------------------------------

  /// Delivers OnEnabled or OnDisabled when whether `component` should be enabled has changed.
  void RefreshEnabled(Component& component);
  /// `object`'s own active flag changed: updates the hierarchy below it, then enables or disables
  /// its components and theirs (deactivated ones lose their timed routines).
  void DeliverActivation(GameObject& object);
  /// `object` got a new parent: it joins the parent's scene, the reparent listeners hear of it, and
  /// it takes the parent's activity.
  void OnReparented(GameObject& object);
  void AddReparentListener(ReparentListener& listener);
  void RemoveReparentListener(ReparentListener& listener);

  // Destruction -----------------------------------------------------------------------------------

  /// Destroys `object` and everything below it in the next flush.
  void RequestDestroy(GameObject& object);
  /// Destroys `object` in the first flush at or after scaled time `at`.
  void RequestDestroy(GameObject& object, double at);
  /// Removes `component` in the next flush.
  void RequestDestroy(Component& component);
  /// Destroys `object` now: children first, then its components are disabled, then destroyed.
  void DestroyNow(GameObject& object);
  /// Destroys every root object of each of `scenes` now (roots taken scene by scene, in creation order).
  void DestroyScenes(const std::vector<Scene*>& scenes);
  /// The end of the frame's deferred destruction: due timed destroys, then every request, including
  /// those made by the destruction callbacks, for at most kMaxDestroyRounds rounds.
  void FlushDestroyed();

  // The frame's calls -----------------------------------------------------------------------------

  /// OnFirstFrame of the created, active and enabled components that have not had it.
  void RunFirstFrames();
  void RunPhysicsStep();
  void RunFrame();
  void RunAfterFrame();

 private:
  struct CallEntry {
    Component* component = nullptr;  // null: gone
    bool called = false;             // whether the walk calls it (for the first frame: always)
  };
  struct CallList {
    std::vector<CallEntry> entries;  // creation order (the first frame's: enabling order)
    int walking = 0;
    bool gaps = false;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double at;
  };
  /// While one is alive, destroyed objects leave empty places in their scenes; the last to go closes
  /// them, so that a teardown of many objects moves each scene's list once.
  class Teardown {
   public:
    explicit Teardown(Lifecycle& lifecycle) : _lifecycle(lifecycle) { ++_lifecycle._teardownDepth; }
    ~Teardown();
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;

   private:
    Lifecycle& _lifecycle;
  };

  void Register(Component& component);
  void Unregister(Component& component);
  void DeliverCreated(Component& component);
  void FlushPendingLifecycle();
  void MarkActivity(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed);
  void DestroyComponentNow(Component& component);
  void TellReparented(GameObject& object);
  /// Records whether OnEnabled has been delivered to `component`, and what that changes in the lists.
  void SetDelivered(Component& component, bool on);
  /// Brings `component`'s entries in the frame-call lists up to date with its state.
  void MarkCalled(Component& component);
  void Enlist(FrameCall call, Component& component, bool called);
  void Delist(FrameCall call, Component& component);
  template <class F>
  void Walk(FrameCall call, F&& visit);
  void Close(FrameCall call);
  CallList& List(FrameCall call) { return _lists[static_cast<std::size_t>(call)]; }

  World& _world;
  RoutineScheduler& _routines;
  const Time& _time;
  std::array<CallList, kFrameCallCount> _lists;
  int _constructionDepth = 0;
  std::uint64_t _firstFrameWalks = 0;  // first-frame walks begun
  int _teardownDepth = 0;
  std::vector<Ref<Component>> _pendingLifecycle;
  std::vector<Ref<GameObject>> _pendingDestroy;
  std::vector<Ref<Component>> _pendingComponentDestroy;
  std::vector<TimedDestroy> _timedDestroy;
  std::vector<ReparentListener*> _reparentListeners;
};

template <class T>
constexpr std::uint8_t Lifecycle::OverriddenFrameCalls() {
  // `&T::OnFrame` is a `void (Component::*)()` only when no class from T down to Component declares
  // OnFrame. A declaration that is not public cannot be named here (this class is a friend of
  // Component, not of T), which the requires-expression answers with false: an override too.
  using Own = void (Component::*)();
  std::uint8_t calls = 0;
  if constexpr (!requires { &T::OnPhysicsStep; })
    calls |= FrameCallBit(FrameCall::PhysicsStep);
  else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Own>)
    calls |= FrameCallBit(FrameCall::PhysicsStep);
  if constexpr (!requires { &T::OnFrame; })
    calls |= FrameCallBit(FrameCall::Frame);
  else if constexpr (!std::is_same_v<decltype(&T::OnFrame), Own>)
    calls |= FrameCallBit(FrameCall::Frame);
  if constexpr (!requires { &T::OnAfterFrame; })
    calls |= FrameCallBit(FrameCall::AfterFrame);
  else if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), Own>)
    calls |= FrameCallBit(FrameCall::AfterFrame);
  return calls;
}

}  // namespace Engine::Detail
