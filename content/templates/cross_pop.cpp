/*
 * Derives scale and alpha from a single elapsed time, which activation resets and each frame
 * advances. At the end the object switches itself off, and the next activation plays it again.
 */
#include "content/templates/cross_pop.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Content::Templates {

namespace {
constexpr float kPopSeconds = 0.15f;
constexpr float kPopScale = 1.5f;
}  // namespace

void CrossPop::SetDuration(float seconds) {
  // NaN and infinity also become 0.2. The floor keeps the division in Show away from zero and the
  // duration longer than the pop.
  _duration = std::isfinite(seconds) ? std::max(0.2f, seconds) : 0.2f;
}

void CrossPop::OnCreated() {
  if (!_group) _group = gameObject().GetComponent<Engine::CanvasGroup>();
}

void CrossPop::OnEnabled() {
  _elapsed = 0.0f;
  // Applied at once, so the scale and alpha left by the last run don't show.
  Show(0.0f);
}

void CrossPop::OnFrame() {
  _elapsed += world().Clocks().DeltaTime();
  if (_elapsed >= _duration) {
    gameObject().SetActive(false);
    return;
  }
  Show(_elapsed);
}

void CrossPop::Show(float elapsed) {
  const float pop = std::clamp(elapsed / kPopSeconds, 0.0f, 1.0f);
  // Halfway through the pop, at 0.075 s, the scale is 1.5 - 0.5 * 0.5 = 1.25.
  transform().SetLocalScale(Engine::Vector3{kPopScale + (1.0f - kPopScale) * pop});
  // Fully shown for the first half, then fading out.
  const float fade = std::clamp((elapsed / _duration - 0.5f) * 2.0f, 0.0f, 1.0f);
  // With a duration of 0.6, at 0.45 s the fade is (0.75 - 0.5) * 2 = 0.5, so alpha is 0.5.
  if (auto* group = _group.Get()) group->SetAlpha(1.0f - fade);
}

}  // namespace Content::Templates
