/*
 * Turns what happens in a level into additions to the variable tracker, from enabling to
 * disabling. The alive count and the path-built signal push their changes in through listeners,
 * while the grenade launcher is polled every frame. The context found on enabling is kept, so that
 * disabling removes the listeners from the same assets.
 */
#include "content/meta/level_statistics.h"

#include "content/level/level_context.h"
#include "gameplay/grenade/grenade_launcher.h"
#include "meta/tracker/variable_tracker.h"

namespace Content::Meta {

using Main::Meta::Analytics::VariableTracker;

namespace {
using AliveListener = Engine::SharedInt::Listener;
using PathListener = Engine::SignalEvent<>::Callback;
}  // namespace

void LevelStatistics::OnEnabled() {
  _context = GetComponent<Level::LevelContext>();
  const Level::LevelContext* context = _context.Get();
  if (context == nullptr) return;
  const auto& assets = context->Assets();
  // Starts from the present count: with 3 already alive, a fall to 2 counts one kill, which a
  // baseline of 0 would miss.
  _alive = assets.enemiesAliveCount->Value();
  assets.enemiesAliveCount->AddListener(AliveListener::Bind<&LevelStatistics::AliveChanged>(this));
  assets.pathBuilt->AddCallback(PathListener::Bind<&LevelStatistics::PathBuilt>(this));
}

void LevelStatistics::OnDisabled() {
  const Level::LevelContext* context = _context.Get();
  if (context == nullptr) return;
  context->Assets().enemiesAliveCount->RemoveListener(
      AliveListener::Bind<&LevelStatistics::AliveChanged>(this));
  context->Assets().pathBuilt->RemoveCallback(PathListener::Bind<&LevelStatistics::PathBuilt>(this));
}

void LevelStatistics::OnFrame() {
  // One bool a frame until the throw; the launcher raises nothing of its own.
  if (_grenadeCounted) return;
  const Level::LevelContext* context = _context.Get();
  const auto* launcher = context != nullptr ? context->Parts().grenadeLauncher.Get() : nullptr;
  if (launcher == nullptr || !launcher->IsLaunched()) return;
  // Nothing resets this flag, so one component counts at most one throw, even when it is disabled
  // and enabled again.
  _grenadeCounted = true;
  VariableTracker::AddValue(kGrenadesThrown, 1);
}

void LevelStatistics::AliveChanged(const int& alive) {
  // The spawn raises the count; only a fall is a death.
  if (alive < _alive) VariableTracker::AddValue(kEnemyKills, _alive - alive);
  // Rises are followed too, so that the next fall is measured from the latest count: 5 to 3 adds
  // 2.
  _alive = alive;
}

void LevelStatistics::PathBuilt() {
  VariableTracker::AddValue(kRoadsDrawn, 1);
}

}  // namespace Content::Meta
