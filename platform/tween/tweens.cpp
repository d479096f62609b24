/*
 * Holds one world's tweens in a vector and steps each by the clock it asks for. Add puts a core
 * into the list; Simulate and Update then run Advance over it with the physics, scaled or unscaled
 * time step. Ended tweens stay in the vector until the end of Update, so the index loop in Advance
 * stays valid while callbacks run. Kills and queries work on the copy that Live returns.
 */
#include "platform/tween/tweens.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/pointer_events.h"

namespace Engine {

Tweens::Tweens(World& world) : _world(world) {
  // Made together with the UI's systems (see RectTransform::OnCreated); the dispatch brings the display.
  PointerEvents::Of(world);
}

Tweens& Tweens::Of(World& world) {
  return world.System<Tweens>();
}

Tweens& Tweens::Current() {
  return Of(World::Current());
}

Tween Tweens::Add(std::shared_ptr<Detail::TweenCore> core, TweenTarget target, float duration) {
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(duration >= 0.0f))
    throw std::invalid_argument("Tweens.Add: the duration must not be negative (got " +
                                std::to_string(duration) + ")");
  core->target = target;
  core->duration = duration;
  core->ease = _defaultEase;
  // Advance passes over a tween during the frame it was made in, so its first step comes in the
  // next one.
  core->createdFrame = _world.Clocks().FrameCount();
  _tweens.push_back(core);
  return Tween(core);
}

Sequence Tweens::CreateSequence(TweenTarget target) {
  auto core = std::make_shared<Detail::SequenceCore>();
  Add(core, target, 0.0f);
  // Must follow Add, which has just set the default ease.
  core->ease = Ease::Linear;
  return Sequence(core);
}

void Tweens::Simulate(float step) {
  Advance(TweenUpdate::Physics, step);
}

void Tweens::Update() {
  Advance(TweenUpdate::Scaled, _world.Clocks().DeltaTime());
  Advance(TweenUpdate::RealTime, _world.Clocks().UnscaledDeltaTime());
  std::erase_if(_tweens, [](const auto& t) { return t->killed || t->nested; });
}

void Tweens::Advance(TweenUpdate kind, double dt) {
  std::int64_t frame = _world.Clocks().FrameCount();
  // Index loop over the tweens there were: callbacks may add more, which wait for the next frame.
  std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Holding a pointer of its own keeps the tween alive when a callback adds tweens and the
    // vector reallocates.
    std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
    if (tween->killed || tween->nested || tween->update != kind || tween->createdFrame == frame) continue;
    if (!tween->target.Alive()) {
      tween->killed = true;  // the target is gone: stop without a word
      continue;
    }
    bool end = false;
    // A getter or setter that throws would fail every frame: log it once and drop the tween.
    if (!Guard("a tween; the tween is stopped", [&] { end = tween->Advance(dt); })) {
      tween->killed = true;
      continue;
    }
    // A callback during the step may have killed the tween, which then must not finish.
    if (end && !tween->killed) tween->Finish();
  }
}

void Tweens::Shutdown() {
  _tweens.clear();
}

std::vector<std::shared_ptr<Detail::TweenCore>> Tweens::Live(const TweenTarget* target) const {
  std::vector<std::shared_ptr<Detail::TweenCore>> out;
  for (const auto& t : _tweens)
    if (!t->killed && !t->nested && (target == nullptr || t->target == *target)) out.push_back(t);
  return out;
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
  if (target.Identity() == nullptr) return 0;
  int count = 0;
  for (const auto& t : Live(&target)) {
    // Ending an earlier tween may have ended this one through a callback; it is not counted then.
    if (t->killed) continue;
    KillTween(*t, complete);
    ++count;
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  for (const auto& t : Live(nullptr)) {
    if (t->killed) continue;
    KillTween(*t, complete);
    ++count;
  }
  return count;
}

bool Tweens::IsTweening(const TweenTarget& target) const {
  if (target.Identity() == nullptr) return false;
  // Tweens of a destroyed target stay listed until Advance reaches them, so being listed is not
  // enough.
  for (const auto& t : Live(&target))
    if (t->target.Alive()) return true;
  return false;
}

int Tweens::ActiveCount() const {
  int count = 0;
  for (const auto& t : Live(nullptr))
    if (t->target.Alive()) ++count;
  return count;
}

}  // namespace Engine
