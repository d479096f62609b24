#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace Engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : _world(&world), _scene(&scene), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() {
  // Components go first, in reverse order of adding, while the object is still whole.
  while (!_components.empty()) _components.pop_back();
}

World& GameObject::world() const { return *_world; }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::invalid_argument(fmt::format("GameObject.SetLayer: layer {} is outside 0 to 31", layer));
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->DeliverActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  if (_destroying)
    throw std::logic_error(fmt::format("GameObject.AddComponent: \"{}\" is being destroyed", _name));
  component->_object = this;
  Component& c = *component;
  _components.push_back(std::move(component));
  _world->Register(c);
}

}  // namespace Engine
