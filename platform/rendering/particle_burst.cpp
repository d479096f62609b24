#include "platform/rendering/particle_burst.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

void ParticleBurst::SetCount(int count) {
  if (count < 0)
    throw std::invalid_argument(
        fmt::format("ParticleBurst.SetCount: the count must not be negative (got {})", count));
  _count = count;
}

void ParticleBurst::SetLifetime(float seconds) {
  if (!(seconds >= 0.0f))
    throw std::invalid_argument(
        fmt::format("ParticleBurst.SetLifetime: the lifetime must not be negative (got {})", seconds));
  _lifetime = seconds;
}

void ParticleBurst::SetStartDelay(float seconds) {
  if (!(seconds >= 0.0f))
    throw std::invalid_argument(
        fmt::format("ParticleBurst.SetStartDelay: the delay must not be negative (got {})", seconds));
  _startDelay = seconds;
}

double ParticleBurst::Now() const {
  const auto& time = world().Clocks();
  return _useUnscaledTime ? time.UnscaledNow() : time.Now();
}

void ParticleBurst::Play() {
  Stop();
  _playing = true;
  _hasPlayed = true;
  _startTime = Now();
  // A routine runs only on an active object; an effect played while inactive starts its clock and
  // finishes when it is next played while active.
  if (IsActiveAndEnabled()) _routine = StartRoutine(RunToEnd());
}

void ParticleBurst::Stop() {
  if (_routine) StopRoutine(_routine);
  _routine = {};
  _playing = false;
}

float ParticleBurst::Time() const {
  return _hasPlayed ? static_cast<float>(Now() - _startTime) : 0.0f;
}

Routine ParticleBurst::RunToEnd() {
  if (_useUnscaledTime)
    co_await WaitForSecondsRealtime{Duration()};
  else
    co_await WaitForSeconds{Duration()};
  _playing = false;
  _routine = {};
  switch (_stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      world().Destroy(gameObject());
      break;
  }
}

void ParticleBurst::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
  if (_playOnEnable) Play();
}

void ParticleBurst::OnDisabled() {
  _renderSlot.Leave();
  // Deactivation has stopped the routine already; the effect does not resume half-way.
  _routine = {};
  _playing = false;
}

Vector3 ParticleBurst::Direction(int index) const {
  // Points on a Fibonacci spiral: even coverage of the sphere without random numbers.
  int n = std::max(_count, 1);
  float i = static_cast<float>(((index % n) + n) % n) + 0.5f;
  float y = 1.0f - 2.0f * i / static_cast<float>(n);
  float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  constexpr float kGoldenAngle = 2.39996322972865332f;
  float angle = kGoldenAngle * i;
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

}  // namespace Engine
