/*
 * Moves a visual streak along a straight line and hands its object back on arrival. Fire takes the
 * object and calls Launch, which resets the flight; OnFrame then advances it.
 */
#include "gameplay/towers/shot_tracer.h"

#include "gameplay/level/object_source.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void ShotTracer::Fire(Engine::World& world, const Engine::Template& t, Engine::Vector3 from,
                      Engine::Vector3 to, float seconds) {
  Engine::GameObject& shot = Level::ObjectSource::Current().Take(world, t, from, Engine::kIdentity);
  if (auto* tracer = shot.GetComponent<ShotTracer>()) tracer->Launch(from, to, seconds);
}

void ShotTracer::Launch(Engine::Vector3 from, Engine::Vector3 to, float seconds) {
  _from = from;
  _to = to;
  // A zero, negative or NaN time becomes 0, and the shot ends on its next frame.
  _duration = seconds > 0.0f ? seconds : 0.0f;
  _elapsed = 0.0f;
  _flying = true;
  // Equal end points give no direction to look along, so the rotation falls back to identity.
  const Engine::Vector3 way = to - from;
  transform().SetPositionAndRotation(
      from, way == Engine::Vector3{0.0f} ? Engine::kIdentity : Engine::LookRotation(way));
}

void ShotTracer::OnFrame() {
  if (!_flying) return;
  _elapsed += world().Clocks().DeltaTime();
  // Testing for arrival first also keeps a zero duration away from the division below.
  if (_elapsed >= _duration) {
    _flying = false;
    Level::ObjectSource::Current().Release(gameObject());
    return;
  }
  transform().SetPosition(Engine::Lerp(_from, _to, _elapsed / _duration));
}

}  // namespace Quillon::Towers
