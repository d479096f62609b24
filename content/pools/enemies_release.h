#pragma once
// EnemiesRelease: on a level's root, it gives the level's enemies back to the ObjectSource when the
// game loop clears the level (MainEnumEvent::Clear), before the level object is destroyed, so that a
// pooled source keeps them for the next level.

#include "framework/events/dispose_container.h"
#include "gameplay/enemies/enemies_spawner.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Content::Pools {

class EnemiesRelease : public Engine::Component {
 public:
  explicit EnemiesRelease(Quillon::Enemies::EnemiesSpawner& spawner) : _spawner(&spawner) {}

 protected:
  /// Subscribes MainEnumEvent::Clear.
  void OnCreated() override;
  void OnDestroyed() override { _dispose.Dispose(); }

 private:
  void Release();

  Engine::Ref<Quillon::Enemies::EnemiesSpawner> _spawner;
  EventDisposal _dispose;
};

}  // namespace Content::Pools
