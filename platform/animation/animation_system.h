#pragma once
// AnimationSystem: advances the world's animators once per frame, after the per-frame calls.
//
// Animators add themselves when enabled on an active object and leave when disabled; they are advanced
// in the order they were enabled, each by the frame's scaled time (or real time for UpdateMode
// UnscaledTime). Each keeps its place in the list, so joining and leaving take the same time however
// many there are: one that leaves empties its entry, and the entries are closed up, in order, before
// the next walk.

#include <cstdint>
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

namespace Engine {

class Animator;
class World;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(World& world) : _world(world) {}

  int Order() const override { return 20; }
  void Update() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  /// Animators that take part in the frame, in the order they are advanced.
  std::size_t Count() const;

  /// An animator's place in the list when it is in none.
  static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};

 private:
  void CloseUp();

  World& _world;
  std::vector<Ref<Animator>> _animators;  // in the order enabled; those that left are empty entries
  std::size_t _emptied = 0;
};

}  // namespace Engine
