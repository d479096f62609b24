#include "content/pools/level_pools.h"

#include <fmt/format.h>

#include "platform/core/process_state.h"
#include "platform/scene/world.h"

namespace Content::Pools {

namespace {
struct Settings {
  bool disabled = false;
  std::shared_ptr<LevelPools> source;
};
Settings& State() {
  return Engine::ProcessState<Settings>();
}
/// Set when the templates are registered, so kept for the whole process like the templates.
std::map<std::string, int, std::less<>>& Preload() {
  static std::map<std::string, int, std::less<>> preload;
  return preload;
}
}  // namespace

void LevelPools::SetPreload(const std::string& name, int count) {
  Preload()[name] = count;
}
bool LevelPools::Enabled() {
  return !State().disabled;
}
void LevelPools::SetEnabled(bool enabled) {
  State().disabled = !enabled;
}

void LevelPools::Use() {
  Settings& state = State();
  if (state.disabled) {
    Quillon::Level::ObjectSource::SetCurrent(nullptr);
    return;
  }
  if (!state.source) state.source = std::make_shared<LevelPools>();
  Quillon::Level::ObjectSource::SetCurrent(state.source);
}

Pool::TransformPool& LevelPools::PoolFor(Engine::World& world, const Engine::Template& t) {
  if (!_holder) {
    // A new holder (the first, or after its world ended) registers its pools under new keys.
    Engine::GameObject& holder = world.CreateObject("LevelPools");
    world.DontDestroyOnLoad(holder);
    holder.SetActive(false);
    _holder = &holder;
    _pools.clear();
    ++_generation;
  }
  auto it = _pools.find(t.Name());
  if (it != _pools.end() && it->second) return *it->second;

  const auto preload = Preload().find(t.Name());
  Pool::TransformPool* pool = nullptr;
  world.Construct([&] {
    pool = &_holder->AddComponent<Pool::TransformPool>();
    pool->PoolKey = fmt::format("Level.{}#{}", t.Name(), _generation);
    pool->PoolParent = _holder;
    pool->InitializeCount = preload != Preload().end() ? preload->second : 0;
    pool->needSaveCS = false;
    pool->pooledObject = t;
  });
  _pools[t.Name()] = pool;
  return *pool;
}

Engine::GameObject& LevelPools::Take(Engine::World& world, const Engine::Template& t,
                                     Engine::Vector3 position, Engine::Quaternion rotation,
                                     Engine::Transform* parent) {
  Engine::Transform& copy = PoolFor(world, t).GetObject();
  Engine::GameObject& object = copy.gameObject();
  object.GetComponent<Pool::PoolBeacon>()->SetReturnOnDisable(true);
  // Placed while still under the idle holder, so that whatever starts on being shown starts there.
  copy.SetPositionAndRotation(position, rotation);
  copy.SetParent(parent, true);
  object.SetActive(true);
  return object;
}

void LevelPools::Release(Engine::GameObject& object) {
  const Pool::PoolBeacon* beacon = object.GetComponent<Pool::PoolBeacon>();
  if (beacon == nullptr || beacon->ThisBeacon() == nullptr || !beacon->ThisBeacon()->IsHandedOut()) {
    ObjectSource::Release(object);
    return;
  }
  object.SetActive(false);  // the beacon returns it to its pool
}

}  // namespace Content::Pools
