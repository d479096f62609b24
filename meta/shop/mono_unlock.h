#pragma once
// MonoUnlock: a lock on a scene object, kept in memory (it starts at IsLockedAtStart on every
// launch). Its state changes fire the scene's reactions; Unlock and Lock are bound to buttons.

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Shop {

/// The scene's reactions to the lock's state.
struct UnlockableCallbacks {
  Engine::CallbackList<> _locked;
  Engine::CallbackList<> _unlocked;
};

class MonoUnlock : public Engine::Component {
 public:
  bool IsLockedAtStart = false;
  UnlockableCallbacks callbacks;

  /// Only when locked: clears the lock and fires _unlocked.
  virtual void Unlock();
  /// Only when unlocked: sets the lock and fires _locked.
  virtual void Lock();
  virtual bool IsLocked() const { return IsLockedInternal; }

 protected:
  /// Takes IsLockedAtStart and announces the state (_locked or _unlocked).
  void OnCreated() override;

  bool IsLockedInternal = false;
};

}  // namespace Main::Meta::Shop
