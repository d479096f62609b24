#pragma once
// EngineSystem: a service of the world that takes part in every frame (physics, animation, audio, ...).
//
// World::System<T>() creates a system on first use; systems run in ascending Order() and every hook
// defaults to doing nothing. The frame, with the hooks in brackets:
//   [BeginFrame] first-frame calls, then every fixed step: physics-step calls [Simulate] ...
//   per-frame calls [Update] routines after-frame calls [LateUpdate] deferred destruction [EndFrame]

namespace Engine {

class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Smaller runs first.
  virtual int Order() const { return 0; }
  /// Start of the frame, after the clocks advanced: scene loading, input dispatch.
  virtual void BeginFrame() {}
  /// One fixed step of `step` seconds, after the components' physics-step calls.
  virtual void Simulate(float step) { (void)step; }
  /// After the per-frame calls: animators, navigation, tweens.
  virtual void Update() {}
  /// After the after-frame calls: audio, rendering data.
  virtual void LateUpdate() {}
  /// Very end of the frame, after deferred destruction: commit stores, clear per-frame input.
  virtual void EndFrame() {}
  /// The world is shutting down; objects are still there.
  virtual void Shutdown() {}
};

}  // namespace Engine
