/*
 * Shows and hides a scene object by animator, transform effect or alpha fade, all on one pattern.
 * Enable and Disable first call Require, which throws on an empty reference, then start the effect
 * and hand the completion callback to whatever ends it. Enable activates the object before its
 * effect starts; Disable deactivates it only once the effect has ended. Since that end may come
 * many frames later, the callbacks keep weak references and test them again before use.
 */
#include "ui/screens/root_provider.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "ui/screens/trigger_provider.h"

namespace Toolkit::Providers::Root {

namespace {
[[noreturn]] void Missing(const char* operation, const char* what) {
  throw std::logic_error(std::string(operation) + ": " + what + " is not set or has been destroyed");
}
}  // namespace

// RootProvider --------------------------------------------------------------------------------------

void RootProvider::TryEnable(Callback onComplete) {
  // When the root is already active, `onComplete` is dropped without being called, so a caller
  // must not wait for it; TryDisable does the same for an inactive root.
  if (!IsActive()) Enable(std::move(onComplete));
}

void RootProvider::TryDisable(Callback onComplete) {
  if (IsActive()) Disable(std::move(onComplete));
}

void RootProvider::DisableInstantly() {
  // A missing root is accepted here and nothing happens, whereas Disable throws for it in each of
  // the kinds below.
  if (Engine::GameObject* root = Root()) root->SetActive(false);
}

// AnimatorRoot --------------------------------------------------------------------------------------

AnimatorRoot::AnimatorRoot(Engine::GameObject* subRoot, Engine::Animator* animator,
                           Core::Providers::Trigger::TriggerProvider* triggerProvider, AnimatorKeys keys)
    : _subRoot(subRoot), _animator(animator), _triggerProvider(triggerProvider), _keys(std::move(keys)) {}

// An inactive ancestor makes this false even if the sub-root itself is switched on, so TryEnable
// would then run Enable again. The other two kinds look at the object's own flag alone.
bool AnimatorRoot::IsActive() const {
  return _subRoot && _subRoot->ActiveInHierarchy();
}

void AnimatorRoot::Require(const char* operation) const {
  if (!_subRoot) Missing(operation, "the sub-root");
  if (!_animator) Missing(operation, "the animator");
  if (!_triggerProvider) Missing(operation, "the trigger provider");
}

void AnimatorRoot::Enable(Callback onComplete) {
  Require("AnimatorRoot.Enable");
  // Must come before Init: the trigger provider may run the start callback, and with it Play,
  // inside that call.
  _subRoot->SetActive(true);
  _triggerProvider->Init(
      [animator = _animator, key = _keys.EnableKey] {
        if (animator) animator->Play(key);
      },
      std::move(onComplete));
}

void AnimatorRoot::Disable(Callback onComplete) {
  Require("AnimatorRoot.Disable");
  // Both lambdas hold copies of the references and the key rather than `this`, so a late callback
  // does not depend on this provider still existing.
  _triggerProvider->Init(
      [animator = _animator, key = _keys.DisableKey] {
        if (animator) animator->Play(key);
      },
      [subRoot = _subRoot, onComplete = std::move(onComplete)] {
        // The sub-root goes inactive before `onComplete` runs, so the callback already sees it
        // hidden.
        if (subRoot) subRoot->SetActive(false);
        if (onComplete) onComplete();
      });
}

void AnimatorRoot::Reset(Engine::GameObject& parent) {
  _subRoot = &parent;
  _animator = parent.GetComponentInChildren<Engine::Animator>(true);
  _triggerProvider = parent.GetComponentInChildren<Core::Providers::Trigger::TriggerProvider>(true);
}

// TransformRoot -------------------------------------------------------------------------------------

TransformRoot::TransformRoot(Engine::GameObject* root, Effect activation, Effect deactivation)
    : _root(root), _activationEffect(std::move(activation)), _deactivationEffect(std::move(deactivation)) {}

bool TransformRoot::IsActive() const {
  return _root && _root->ActiveSelf();
}

Engine::GameObject& TransformRoot::Require(const char* operation) const {
  if (!_root) Missing(operation, "the root");
  return *_root;
}

void TransformRoot::Enable(Callback onComplete) {
  Engine::GameObject& root = Require("TransformRoot.Enable");
  root.SetActive(true);
  // With no effect set, `onComplete` runs before Enable returns, so callers must be ready for an
  // immediate call.
  if (_activationEffect) {
    _activationEffect->Apply(root.transform(), std::move(onComplete));
  } else if (onComplete) {
    onComplete();
  }
}

void TransformRoot::Disable(Callback onComplete) {
  Engine::GameObject& root = Require("TransformRoot.Disable");
  auto finish = [rootRef = _root, onComplete = std::move(onComplete)] {
    // Here the callback comes first, while the object is still active, so IsActive() can still be
    // true inside it. AnimatorRoot and CanvasGroupRoot deactivate first and report afterwards.
    if (onComplete) onComplete();
    if (rootRef) rootRef->SetActive(false);
  };
  if (_deactivationEffect)
    _deactivationEffect->Apply(root.transform(), std::move(finish));
  else
    finish();
}

void TransformRoot::Reset(Engine::GameObject& parent) {
  _root = &parent;
}

// CanvasGroupRoot -----------------------------------------------------------------------------------

CanvasGroupRoot::CanvasGroupRoot(Engine::CanvasGroup* group, float animationDuration) : _canvasGroup(group) {
  SetAnimationDuration(animationDuration);
}

void CanvasGroupRoot::SetAnimationDuration(float seconds) {
  // A duration of 3 is stored as 1 and one of -0.5 as 0.
  _animationDuration = Engine::Clamp01(seconds);
}

bool CanvasGroupRoot::IsActive() const {
  return _canvasGroup && _canvasGroup->gameObject().ActiveSelf();
}

Engine::GameObject* CanvasGroupRoot::Root() const {
  return _canvasGroup ? &_canvasGroup->gameObject() : nullptr;
}

Engine::CanvasGroup& CanvasGroupRoot::Require(const char* operation) const {
  if (!_canvasGroup) Missing(operation, "the canvas group");
  return *_canvasGroup;
}

void CanvasGroupRoot::Enable(Callback onComplete) {
  Engine::CanvasGroup& group = Require("CanvasGroupRoot.Enable");
  // Set before activation, so that the object does not appear at the alpha left over from its
  // previous state.
  group.SetAlpha(0.0f);
  group.gameObject().SetActive(true);
  Engine::DoFade(group, 1.0f, _animationDuration)
      .SetUpdate(Engine::TweenUpdate::RealTime)
      .OnComplete([ref = _canvasGroup, onComplete = std::move(onComplete)] {
        // Sets the end state outright, so the group finishes opaque and active even if something
        // changed either one during the fade.
        if (ref) {
          ref->SetAlpha(1.0f);
          ref->gameObject().SetActive(true);
        }
        if (onComplete) onComplete();
      });
}

void CanvasGroupRoot::Disable(Callback onComplete) {
  Engine::CanvasGroup& group = Require("CanvasGroupRoot.Disable");
  // No starting alpha is set, unlike in Enable: a group that is only half visible fades out from
  // there.
  Engine::DoFade(group, 0.0f, _animationDuration)
      .SetUpdate(Engine::TweenUpdate::RealTime)
      .OnComplete([ref = _canvasGroup, onComplete = std::move(onComplete)] {
        if (ref) ref->gameObject().SetActive(false);
        if (onComplete) onComplete();
      });
}

void CanvasGroupRoot::Reset(Engine::GameObject& parent) {
  _canvasGroup = parent.GetComponentInChildren<Engine::CanvasGroup>(true);
}

// RootBehavior --------------------------------------------------------------------------------------

void RootBehavior::ChangeType(std::shared_ptr<RootProvider> newRoot) {
  // The constructor fills `_root` and this check keeps null out, which is why the other methods
  // dereference it without a test.
  if (!newRoot) throw std::invalid_argument("Root is null!");
  _root = std::move(newRoot);
}

}  // namespace Toolkit::Providers::Root
