/*
 * Owns a scene's objects in creation order and keeps each object's stored index equal to its
 * place, which lets Release find it without a search.
 */
#include "platform/scene/scene.h"

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : _objects)
    if (o && o->transform().Parent() == nullptr) roots.push_back(o.get());
  return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->_scene = this;
  object->_sceneIndex = _objects.size();
  _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object, bool leaveGap) {
  std::size_t index = object._sceneIndex;
  std::unique_ptr<GameObject> out = std::move(_objects[index]);
  // The other indices stay valid because nothing moves; ObjectCount subtracts the gap until
  // Compact closes it.
  if (leaveGap) {
    ++_gaps;
    return out;
  }
  // Keep creation order: later objects move down one place.
  _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
  return out;
}

void Scene::Compact() {
  if (_gaps == 0) return;
  std::size_t kept = 0;
  // With places A, empty, C, C gets index 1 and moves there, then the list shrinks to two.
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    if (!_objects[i]) continue;
    _objects[i]->_sceneIndex = kept;
    if (i != kept) _objects[kept] = std::move(_objects[i]);
    ++kept;
  }
  _objects.resize(kept);
  _gaps = 0;
}

}  // namespace Engine
