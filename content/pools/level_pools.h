#pragma once
// LevelPools: the game's pooled ObjectSource. What a level makes and ends by the dozen — damage
// numbers, shot tracers, bursts, and the column's enemies from one level to the next — is taken from
// toolkit pools (one TransformPool per template) rather than built and destroyed each time.
//
// The pools live on "LevelPools", an inactive object kept across scene loads: idle copies wait under
// it, switched off. Take places a copy where it is asked for (pose first, then parent) and shows it;
// Release hides it, and the copy's beacon (which returns on disable) gives it back to its pool. An
// object that no pool handed out is destroyed as by the default source. Pools are on unless switched
// off (SetEnabled(false), for the benchmark's comparison); a level being built puts the source in use.

#include <map>
#include <memory>
#include <string>

#include "gameplay/level/object_source.h"
#include "platform/scene/ref.h"
#include "toolkit/pools/pool_in_game.h"

namespace Content::Pools {

class LevelPools : public Quillon::Level::ObjectSource {
 public:
  Engine::GameObject& Take(Engine::World& world, const Engine::Template& t, Engine::Vector3 position,
                           Engine::Quaternion rotation, Engine::Transform* parent = nullptr) override;
  void Release(Engine::GameObject& object) override;

  /// Copies made in advance when the pool of template `name` is first needed (0 by default).
  static void SetPreload(const std::string& name, int count);
  /// Whether levels use the pools.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  /// Puts the pooled source in use when pools are on, the default source otherwise.
  static void Use();

 private:
  Pool::TransformPool& PoolFor(Engine::World& world, const Engine::Template& t);

  Engine::Ref<Engine::GameObject> _holder;
  std::map<std::string, Engine::Ref<Pool::TransformPool>, std::less<>> _pools;
  int _generation = 0;
};

}  // namespace Content::Pools
