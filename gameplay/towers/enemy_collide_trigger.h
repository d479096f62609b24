#pragma once
// EnemyCollideTrigger: the player base's trigger volume that notices a living enemy walking in.
//
// Put it on the object that carries the trigger collider (and no other collider whose entries should
// not count). Every entry of a collider whose object carries a living EnemyHandler raises
// OnEnemyCollide; dead bodies (thrown by a blast, say) and other objects never do.

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Quillon::Towers {

class EnemyCollideTrigger : public Engine::Component {
 public:
  /// Raised for every entry of a living enemy. Handlers are delegates, removed by value.
  Engine::CallbackList<>& OnEnemyCollide() { return _onEnemyCollide; }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::CallbackList<> _onEnemyCollide;
};

}  // namespace Quillon::Towers
