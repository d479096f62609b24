/*
 * Hands out and takes back level objects through one replaceable source, falling back to a plain
 * instantiate-and-destroy one.
 */
#include "gameplay/level/object_source.h"

#include "platform/core/process_state.h"
#include "platform/scene/world.h"

namespace Quillon::Level {

namespace {
struct Slot {
  std::shared_ptr<ObjectSource> source;
};
}  // namespace

Engine::GameObject& ObjectSource::Take(Engine::World& world, const Engine::Template& t,
                                       Engine::Vector3 position, Engine::Quaternion rotation,
                                       Engine::Transform* parent) {
  return world.Instantiate(t, position, rotation, parent);
}

void ObjectSource::Release(Engine::GameObject& object) {
  object.world().Destroy(object);
}

ObjectSource& ObjectSource::Current() {
  // Built on the first call and shared by later ones, so a reference can be returned even with an
  // empty slot.
  static ObjectSource fallback;
  Slot& slot = Engine::ProcessState<Slot>();
  return slot.source ? *slot.source : fallback;
}

void ObjectSource::SetCurrent(std::shared_ptr<ObjectSource> source) {
  // This drops the slot's share of the previous source, so call Current anew for each use instead
  // of keeping its reference.
  Engine::ProcessState<Slot>().source = std::move(source);
}

}  // namespace Quillon::Level
