#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/prefetch.h"
#include "platform/scene/world.h"

namespace Engine {

void AnimationSystem::Add(Animator& animator) {
  std::uint32_t& place = animator._animationPlace;
  if (place < _animators.size() && _animators[place].Get() == &animator) return;
  place = static_cast<std::uint32_t>(_animators.size());
  _animators.emplace_back(animator);
}

void AnimationSystem::Remove(Animator& animator) {
  std::uint32_t& place = animator._animationPlace;
  if (place < _animators.size() && _animators[place].Get() == &animator) {
    _animators[place] = nullptr;  // closed up before the next walk, never mid-walk
    ++_emptied;
  }
  place = kNoPlace;
}

void AnimationSystem::CloseUp() {
  if (_emptied == 0) return;
  std::size_t to = 0;
  for (std::size_t from = 0; from < _animators.size(); ++from) {
    Animator* animator = _animators[from].Get();
    if (animator == nullptr) continue;
    animator->_animationPlace = static_cast<std::uint32_t>(to);
    _animators[to++] = _animators[from];
  }
  _animators.resize(to);
  _emptied = 0;
}

std::size_t AnimationSystem::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return a; }));
}

namespace {
/// How many animators ahead the walk asks for the next one.
constexpr std::size_t kAhead = 6;
}  // namespace

void AnimationSystem::Update() {
  CloseUp();
  const float scaled = _world.Clocks().DeltaTime();
  const float real = _world.Clocks().UnscaledDeltaTime();
  // The list holds exactly the animators enabled on an active object (one disabled during the walk
  // has left an empty entry), so the walk needs no other test. Animators enabled during it join next
  // frame.
  const std::size_t count = _animators.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (count >= kPrefetchFrom && i + kAhead < count)
      _animators[i + kAhead].Prefetch(std::min<std::size_t>(sizeof(Animator), 4 * kCacheLine));
    Animator* animator = _animators[i].Get();
    if (animator == nullptr) continue;
    Guard("Animator.Update", [&] {
      animator->Update(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? real : scaled);
    });
  }
}

}  // namespace Engine
