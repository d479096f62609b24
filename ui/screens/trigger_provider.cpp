/*
 * Runs a start callback at once and holds a completion callback until an animation event or a
 * timer releases it.
 */
#include "ui/screens/trigger_provider.h"

#include <utility>

namespace Core::Providers::Trigger {

void AnimationTriggerProvider::Init(Callback onStarted, Callback onCompleted) {
  _onStarted = std::move(onStarted);
  _onCompleted = std::move(onCompleted);
  OnStarted();
}

void AnimationTriggerProvider::OnStarted() {
  Callback run = std::exchange(_onStarted, nullptr);
  if (run) run();
}

void AnimationTriggerProvider::OnCompleted() {
  // The member is emptied before the call, so a callback that calls Init again does not have its
  // new completion wiped, and a repeated event finds nothing to run.
  Callback run = std::exchange(_onCompleted, nullptr);
  if (run) run();
}

bool AnimationTriggerProvider::OnAnimationEvent(std::string_view name) {
  if (name == "OnCompleted") {
    OnCompleted();
    return true;
  }
  if (name == "OnStarted") {
    OnStarted();
    return true;
  }
  return false;
}

void DelayTriggerProvider::Init(Callback onStarted, Callback onCompleted) {
  if (onStarted) onStarted();
  _timers.push_back(InvokeAtTime(_delay, [this, onCompleted = std::move(onCompleted)] {
    _timers.clear();
    if (onCompleted) onCompleted();
  }));
}

}  // namespace Core::Providers::Trigger
