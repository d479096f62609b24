#pragma once
// EnemiesCollection: the shared list of a level's enemies.

#include <string_view>

#include "platform/scene/ref.h"
#include "platform/shared/shared_list.h"

namespace Quillon::Enemies {

class EnemyHandler;

/// The level's enemies, in spawn order. The spawner fills it (clearing it first); the column start,
/// the counter, the towers and their target monitors read it. Entries are weak: a destroyed enemy
/// reads as an empty Ref.
class EnemiesCollection : public Engine::SharedList<Engine::Ref<EnemyHandler>> {
 public:
  std::string_view TypeName() const override { return "EnemiesCollection"; }
};

}  // namespace Quillon::Enemies
