/*
 * Scales a bar to show points as a share of a maximum, relative to the width captured on the first
 * frame.
 */
#include "ui/popups/progressbar.h"

#include "platform/scene/game_object.h"

namespace Main::UI {

void Progressbar::OnFirstFrame() {
  if (bar) initBarScale = bar->transform().LocalScale();
}

void Progressbar::SetupProgressbar(float newMaxPoints, float newCurPoints) {
  if (newMaxPoints == maxPoints) return;
  maxPoints = newMaxPoints;
  if (newCurPoints == -1.0f) newCurPoints = maxPoints;
  curPoints = newCurPoints;
  UpdateProgressbar(curPoints);
}

void Progressbar::UpdateProgressbar(float points) {
  if (barBg) barBg->SetActive(points > 0.0f);
  if (maxPoints == 0.0f) return;
  curPoints = points;
  if (bar) bar->SetActive(!(points == 0.0f || points == -1.0f));
  // With 30 points of 120 the share is 0.25, so an initial width of 2 becomes 0.5.
  float share = points * 100.0f / maxPoints / 100.0f;
  if (share == 0.0f) share = 0.1f;
  float width = initBarScale.x * share;
  // While initBarScale.x is still 0, before the first frame, the width is 0 and the bar keeps its
  // scale.
  if (width > 0.0f && bar) {
    Engine::Vector3 scale = bar->transform().LocalScale();
    bar->transform().SetLocalScale({width, scale.y, scale.z});
  }
}

}  // namespace Main::UI
