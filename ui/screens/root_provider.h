#pragma once
// Show/hide providers: a RootProvider shows and hides one scene object (its Root), with an effect,
// and reports the end of each through a completion callback. Popups, views and RootBehavior hold one
// chosen kind by pointer:
//   AnimatorRoot     plays the animator states "Open" / "Close"; a TriggerProvider tells the end
//   TransformRoot    activates the object and plays a transform effect (or none)
//   CanvasGroupRoot  fades a canvas group's alpha in and out, on the real clock
// A provider holds weak references to scene objects: it is part of the component that owns it.

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas_group.h"
#include "ui/screens/transform_switch_effect.h"

namespace Core::Providers::Trigger {
class TriggerProvider;
}

namespace Toolkit::Providers::Root {

class RootProvider {
 public:
  using Callback = std::function<void()>;
  virtual ~RootProvider() = default;

  /// Whether the root counts as shown (each kind says how it reads it).
  virtual bool IsActive() const = 0;
  /// The object that is shown and hidden, or null when unset or destroyed.
  virtual Engine::GameObject* Root() const = 0;
  /// Shows the root; `onComplete` (when set) runs when the show has ended.
  virtual void Enable(Callback onComplete = nullptr) = 0;
  /// Hides the root; `onComplete` (when set) runs when the hide has ended.
  virtual void Disable(Callback onComplete = nullptr) = 0;
  /// Fills the provider's references from `parent` (a set-up aid for templates); the base does nothing.
  virtual void Reset(Engine::GameObject& parent) { (void)parent; }

  /// Enable unless already active.
  void TryEnable() { TryEnable(nullptr); }
  void TryEnable(Callback onComplete);
  /// Enable, whatever the state.
  void ForceEnable() { Enable(nullptr); }
  /// Disable unless already inactive.
  void TryDisable() { TryDisable(nullptr); }
  void TryDisable(Callback onComplete);
  /// Deactivates the root at once: no effect, no callback.
  void DisableInstantly();
};

/// The state names an AnimatorRoot plays.
struct AnimatorKeys {
  std::string EnableKey = "Open";
  std::string DisableKey = "Close";
};

/// Shows `_subRoot` by activating it and playing the animator state EnableKey, hides it by playing
/// DisableKey and deactivating it afterwards; the trigger provider decides when each has ended.
/// Active: the sub-root is active in the hierarchy.
class AnimatorRoot final : public RootProvider {
 public:
  AnimatorRoot() = default;
  AnimatorRoot(Engine::GameObject* subRoot, Engine::Animator* animator,
               Core::Providers::Trigger::TriggerProvider* triggerProvider, AnimatorKeys keys = {});

  bool IsActive() const override;
  Engine::GameObject* Root() const override { return _subRoot.Get(); }
  /// Throws std::logic_error when the sub-root, the animator or the trigger provider is missing.
  void Enable(Callback onComplete = nullptr) override;
  void Disable(Callback onComplete = nullptr) override;
  /// Sub-root = `parent`; the animator and trigger provider: the first on `parent` or below it.
  void Reset(Engine::GameObject& parent) override;

  const AnimatorKeys& Keys() const { return _keys; }

 private:
  void Require(const char* operation) const;

  Engine::Ref<Engine::GameObject> _subRoot;
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Core::Providers::Trigger::TriggerProvider> _triggerProvider;
  AnimatorKeys _keys;
};

/// Activates its object and plays the activation effect; plays the deactivation effect, then reports
/// the end and deactivates the object. Without an effect each happens at once. Active: the object is
/// active itself.
class TransformRoot final : public RootProvider {
 public:
  using Effect = std::shared_ptr<Core::Providers::TransformSwitchEffect>;

  TransformRoot() = default;
  explicit TransformRoot(Engine::GameObject* root, Effect activation = nullptr,
                         Effect deactivation = nullptr);

  bool IsActive() const override;
  Engine::GameObject* Root() const override { return _root.Get(); }
  /// Throws std::logic_error when the root is missing.
  void Enable(Callback onComplete = nullptr) override;
  void Disable(Callback onComplete = nullptr) override;
  /// Root = `parent`.
  void Reset(Engine::GameObject& parent) override;

 private:
  Engine::GameObject& Require(const char* operation) const;

  Engine::Ref<Engine::GameObject> _root;
  Effect _activationEffect;
  Effect _deactivationEffect;
};

/// Fades a canvas group in (alpha 0 → 1, then active and fully opaque) and out (alpha → 0, then
/// inactive) over `AnimationDuration()` seconds of scaled time. Active: the group's object is active
/// itself.
class CanvasGroupRoot final : public RootProvider {
 public:
  CanvasGroupRoot() = default;
  explicit CanvasGroupRoot(Engine::CanvasGroup* group, float animationDuration = 0.2f);

  bool IsActive() const override;
  Engine::GameObject* Root() const override;
  /// Throws std::logic_error when the group is missing.
  void Enable(Callback onComplete = nullptr) override;
  void Disable(Callback onComplete = nullptr) override;
  /// Group = the first canvas group on `parent` or below it.
  void Reset(Engine::GameObject& parent) override;

  float AnimationDuration() const { return _animationDuration; }
  /// Held within [0, 1].
  void SetAnimationDuration(float seconds);

 private:
  Engine::CanvasGroup& Require(const char* operation) const;

  Engine::Ref<Engine::CanvasGroup> _canvasGroup;
  float _animationDuration = 0.2f;
};

/// A component that shows and hides through one provider (by default a TransformRoot without effects).
class RootBehavior : public Engine::Component {
 public:
  RootBehavior() : _root(std::make_shared<TransformRoot>()) {}

  RootProvider& Provider() const { return *_root; }
  /// Shows unless shown.
  void Enable() { _root->TryEnable(); }
  /// Hides unless hidden.
  void Disable() { _root->TryDisable(); }
  void DisableInstantly() { _root->DisableInstantly(); }
  /// Uses `newRoot` from now on. Throws std::invalid_argument "Root is null!" for null, keeping the old.
  void ChangeType(std::shared_ptr<RootProvider> newRoot);
  /// Fills the provider's references from this object.
  void Reset() { _root->Reset(gameObject()); }

 private:
  std::shared_ptr<RootProvider> _root;
};

}  // namespace Toolkit::Providers::Root
