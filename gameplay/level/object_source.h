#pragma once
// ObjectSource: where the level's short-lived objects come from (damage numbers, shots, bursts, the
// column's enemies) and where they go when their part is over.
//
//   Engine::GameObject& number = ObjectSource::Current().Take(world, indicatorTemplate, position, rotation);
//   ...
//   ObjectSource::Current().Release(number);   // its life is over
//
// The default source builds each object from its template and destroys it on release. The game may
// put a source in its place that reuses released objects (a pool): a taken object then may have lived
// before, so whatever takes objects from a source shows each one afresh — the components that come
// back this way start their life again when they are activated once more (see each one).
// Process-wide; main thread only.

#include <memory>

#include "platform/math/math.h"
#include "platform/scene/template.h"

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Quillon::Level {

class ObjectSource {
 public:
  virtual ~ObjectSource() = default;

  /// An active object built from `t` at `position` and `rotation` (world space), under `parent` when
  /// given (keeping that pose).
  virtual Engine::GameObject& Take(Engine::World& world, const Engine::Template& t, Engine::Vector3 position,
                                   Engine::Quaternion rotation, Engine::Transform* parent = nullptr);
  /// Ends the part of an object that Take gave (the default destroys it at the end of the frame).
  virtual void Release(Engine::GameObject& object);

  /// The source in use.
  static ObjectSource& Current();
  /// Puts `source` in use (null: the default source).
  static void SetCurrent(std::shared_ptr<ObjectSource> source);
};

}  // namespace Quillon::Level
