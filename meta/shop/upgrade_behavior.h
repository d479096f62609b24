#pragma once
// UpgradeBehavior: a component with a stored level of its own, under "upgrades." + KeyPostfix(). The
// level has no upper bound; a subclass applies it in SetLevelInternal.

#include <string>

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Shop {

class UpgradeBehavior : public Engine::Component {
 public:
  /// Fired after every Upgrade (the scene's reaction to a new level); may be empty.
  Engine::CallbackList<> UpgradeAction;

  /// "upgrades." + KeyPostfix().
  std::string PrefsKey() const;
  /// The stored level, 0 while nothing is stored.
  int Level() const;
  void SetLevel(int level);

  /// Level + 1, then SetLevelInternal with the new level, then UpgradeAction.
  void Upgrade();

 protected:
  /// Applies the stored level (for subclasses, typically on creation).
  void Init();

  /// What tells this behaviour's key apart.
  virtual std::string KeyPostfix() const = 0;
  /// Applies `level`.
  virtual void SetLevelInternal(int level) = 0;
};

}  // namespace Main::Meta::Shop
