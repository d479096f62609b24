/*
 * Announces the starting state once, then fires a reaction only when the lock really changes.
 */
#include "meta/shop/mono_unlock.h"

namespace Main::Meta::Shop {

void MonoUnlock::OnCreated() {
  IsLockedInternal = IsLockedAtStart;
  if (IsLocked())
    callbacks._locked.Invoke();
  else
    callbacks._unlocked.Invoke();
}

void MonoUnlock::Unlock() {
  if (!IsLocked()) return;
  // Changed before the event, so a reaction already sees the new state.
  IsLockedInternal = false;
  callbacks._unlocked.Invoke();
}

void MonoUnlock::Lock() {
  if (IsLocked()) return;
  IsLockedInternal = true;
  callbacks._locked.Invoke();
}

}  // namespace Main::Meta::Shop
