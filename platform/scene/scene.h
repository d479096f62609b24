#pragma once
// Scene: a named set of scene objects, loaded and unloaded together.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace Engine {

class Scene {
 public:
  const std::string& Name() const { return _name; }
  /// A number that tells two loads of the same scene apart.
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  /// Objects of this scene without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return _objects.size() - _gaps; }
  /// The objects in creation order. While objects are being destroyed (their OnDisabled and
  /// OnDestroyed calls), the places of those already gone are empty; they close when it is over.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

 private:
  friend class World;
  friend class Detail::Lifecycle;
  Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
  void Adopt(std::unique_ptr<GameObject> object);
  /// Takes `object` out. With `leaveGap` its place stays empty until Compact, so that releasing many
  /// objects in a row does not move the others each time.
  std::unique_ptr<GameObject> Release(GameObject& object, bool leaveGap);
  /// Closes the empty places, keeping creation order.
  void Compact();

  std::string _name;
  int _handle;
  bool _loaded = true;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::size_t _gaps = 0;
};

}  // namespace Engine
