/*
 * Tears down an object's components and changes its layer and active flag, raising the matching
 * version counter so that passes caching either know to rebuild.
 */
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
std::uint64_t gLayerVersion = 1;
}  // namespace

std::uint64_t Detail::LayerVersion() {
  return gLayerVersion;
}

GameObject::GameObject(World& world, Detail::Lifecycle& lifecycle, Scene& scene, std::string name)
    : _world(&world), _lifecycle(&lifecycle), _scene(&scene), _transform(this), _name(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first, in reverse order of adding, while the object is still whole.
  if (!_components.empty()) Detail::BumpStructureVersion();
  while (!_components.empty()) {
    // A component's destructor may still call GetComponent, which stores an answer again, so the
    // lookup is emptied before each removal and once more after the last.
    _lookup.Clear();
    _components.pop_back();
  }
  _lookup.Clear();
}

World& GameObject::world() const {
  return *_world;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::invalid_argument(
        fmt::format("GameObject.SetLayer: the layer is outside 0 to 31 (got {})", layer));
  if (_layer != layer) ++gLayerVersion;
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // Raised before delivery, so whatever the activation runs already sees the new version.
  Detail::BumpStructureVersion();
  _lifecycle->DeliverActivation(*this);
}

}  // namespace Engine
