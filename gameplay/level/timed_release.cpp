/*
 * Counts down by frame time and releases the object once per activation.
 */
#include "gameplay/level/timed_release.h"

#include "gameplay/level/object_source.h"
#include "platform/scene/world.h"

namespace Quillon::Level {

void TimedRelease::OnFrame() {
  if (!_armed) return;
  _left -= world().Clocks().DeltaTime();
  if (_left > 0.0f) return;
  // Cleared before Release, so a reactivation during that call keeps its fresh countdown.
  _armed = false;
  ObjectSource::Current().Release(gameObject());
}

}  // namespace Quillon::Level
