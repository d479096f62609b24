/*
 * Runs the clock of a single tween and implements the handle that configures and ends it. Advance
 * uses up the delay, calls Begin once and passes the rest of the step to GoTo, which turns a time
 * into a loop number and an eased share for Apply. Reaching the end is only reported by the return
 * value; Finish or KillNow then closes the tween. `killed` is the shared end mark that the handle
 * methods and callbacks' side effects are checked against.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Engine {

TweenTarget::TweenTarget(const Object* object) : _identity(object) {
  if (object != nullptr) {
    _live = object->Id();
    _tracked = true;
  }
}

// Comparison goes by the transform's own address, while its life is followed through its game
// object. A null pointer stays untracked and so counts as alive.
TweenTarget::TweenTarget(const Transform* transform) : _identity(transform) {
  if (transform != nullptr) {
    _live = transform->gameObject().Id();
    _tracked = true;
  }
}

namespace Detail {

void GuardCallback(const char* where, const std::function<void()>& f) {
  if (f) Guard(where, f);
}

double TweenCore::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

// A curve takes precedence over the named ease, and its result is not clamped here.
float TweenCore::EasedShare(float t) const {
  return curve ? curve->Evaluate(t) : EvaluateEase(ease, t);
}

bool TweenCore::Advance(double dt) {
  if (killed || paused) return false;
  if (!started) {
    delayElapsed += dt;
    if (delayElapsed < delay) return false;
    // What is left of the step after the delay is played at once: with a delay of 0.5 and 0.65
    // seconds waited, the tween starts 0.15 seconds in.
    dt = delayElapsed - delay;
    started = true;
    Begin();
  }
  return GoTo(elapsed + dt);
}

bool TweenCore::GoTo(double position) {
  elapsed = std::max(0.0, position);
  bool end = false;
  std::int64_t loop = 0;
  float u = 0.0f;
  if (duration <= 0.0f) {
    // A tween without length is at its end at once (endless ones too, after one loop).
    end = true;
    loop = loops < 0 ? 0 : loops - 1;
    u = 1.0f;
  } else if (elapsed >= TotalDuration()) {
    // The end needs its own case: the division below would give loop `loops` with share 0, the
    // start of a loop that does not exist. Two Yoyo loops end in loop 1 with u = 1, which is
    // played backwards and so lands on the start value.
    end = true;
    loop = loops - 1;
    u = 1.0f;
  } else {
    // With a duration of 1 and 1.25 elapsed, loop is 1 and u is 0.25; a Yoyo loop then eases 0.75.
    loop = static_cast<std::int64_t>(std::floor(elapsed / duration));
    u = static_cast<float>((elapsed - static_cast<double>(loop) * duration) / duration);
  }
  bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
  float share = EasedShare(back ? 1.0f - u : u);
  Apply(share, static_cast<int>(std::min<std::int64_t>(loop, std::numeric_limits<int>::max())));
  std::int64_t done = end ? std::max(1, loops) : loop;
  // A long step can finish several loops, and each gets its call: from 0 to 1.75 with a duration
  // of 0.5 makes three. Moving back does not lower `loopsDone`, so no loop is reported twice, and
  // a callback that kills the tween stops the rest.
  while (loopsDone < done && !killed) {
    ++loopsDone;
    GuardCallback("Tween.OnStepComplete", onStepComplete);
  }
  if (!killed) GuardCallback("Tween.OnUpdate", onUpdate);
  return end;
}

void TweenCore::Finish() {
  // Set before the callbacks, so a Kill made from inside one returns at once and does not run
  // OnKill again.
  killed = true;
  GuardCallback("Tween.OnComplete", onComplete);
  GuardCallback("Tween.OnKill", onKill);
}

void TweenCore::KillNow() {
  killed = true;
  GuardCallback("Tween.OnKill", onKill);
}

}  // namespace Detail

void KillTween(Detail::TweenCore& core, bool complete) {
  if (core.killed) return;
  if (!core.target.Alive()) {
    core.killed = true;  // its target is gone: end silently
    return;
  }
  if (!complete) {
    core.KillNow();
    return;
  }
  // Completing during the delay skips the rest of it, but Begin must still read the start value
  // before GoTo applies anything.
  if (!core.started) {
    core.started = true;
    core.Begin();
  }
  double end = core.TotalDuration();
  if (std::isinf(end)) {
    // An endless tween completes at the end of the loop it is in.
    double loop = core.duration > 0.0f ? std::floor(core.elapsed / core.duration) : 0.0;
    // Making the loop count finite lets GoTo see an end: with a duration of 2 and 5 elapsed, loops
    // becomes 3 and the end is 6.
    core.loops = static_cast<int>(loop) + 1;
    end = core.TotalDuration();
  }
  core.GoTo(end);
  // A callback run by GoTo may already have killed the tween.
  if (!core.killed) core.Finish();
}

// Handle ---------------------------------------------------------------------------------------------

bool Tween::IsActive() const {
  auto core = _core.lock();
  return core && !core->killed && core->target.Alive();
}

bool Tween::IsPlaying() const {
  auto core = _core.lock();
  // IsActive comes first because `core` may be null; the short circuit then skips the access.
  return IsActive() && !core->paused;
}

float Tween::Duration() const {
  auto core = _core.lock();
  return core ? core->duration : 0.0f;
}

float Tween::Elapsed() const {
  auto core = _core.lock();
  return core ? static_cast<float>(core->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  auto core = _core.lock();
  return core ? core->loopsDone : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = _core.lock()) {
    core->ease = ease;
    // Without this, an earlier curve would still win in EasedShare.
    core->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (auto core = _core.lock()) core->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The argument is checked before the handle, so a bad value throws even when the tween is gone;
  // NaN is refused too.
  if (!(seconds >= 0.0f))
    throw std::invalid_argument("Tween.SetDelay: the delay must not be negative (got " +
                                std::to_string(seconds) + ")");
  if (auto core = _core.lock()) core->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (loops == 0 || loops < -1)
    throw std::invalid_argument("Tween.SetLoops: loops must be -1 (for ever) or at least 1 (got " +
                                std::to_string(loops) + ")");
  if (auto core = _core.lock()) {
    if (core->nested && loops < 0)
      throw std::invalid_argument("Tween.SetLoops: a tween inside a sequence cannot loop for ever");
    core->loops = loops;
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
  if (auto core = _core.lock()) core->update = update;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto core = _core.lock()) core->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
  // This replaces the life check together with the identity: with a plain pointer as target, the
  // tween no longer stops when the former target is destroyed.
  if (auto core = _core.lock()) core->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onKill = std::move(callback);
  return *this;
}

void Tween::Pause() {
  // Advance returns before counting anything while this is set, so the delay stands still too.
  if (auto core = _core.lock()) core->paused = true;
}

void Tween::Play() {
  if (auto core = _core.lock()) core->paused = false;
}

void Tween::Kill(bool complete) {
  // The locked pointer keeps the core alive until KillTween and the callbacks it runs have
  // returned.
  if (auto core = _core.lock()) KillTween(*core, complete);
}

}  // namespace Engine
