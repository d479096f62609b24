#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace Engine {

void AnimationSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), Ref<Animator>(animator)) == _animators.end())
    _animators.emplace_back(animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), Ref<Animator>(animator));
  if (it != _animators.end()) *it = nullptr;  // compacted at the next Update, never mid-walk
}

std::size_t AnimationSystem::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return a; }));
}

void AnimationSystem::Update() {
  std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
  const float scaled = _world.Clocks().DeltaTime();
  const float real = _world.Clocks().UnscaledDeltaTime();
  // Animators enabled during the walk join from the next frame.
  const std::size_t count = _animators.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = _animators[i].Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled()) continue;
    Guard("Animator.Update", [&] {
      animator->Update(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? real : scaled);
    });
  }
}

}  // namespace Engine
