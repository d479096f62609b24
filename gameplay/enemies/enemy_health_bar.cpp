/*
 * Shows an enemy's health as the fill of an image that stays hidden until the first hit, and turns
 * the visible bar with the camera.
 */
#include "gameplay/enemies/enemy_health_bar.h"

#include "gameplay/enemies/enemies_config.h"
#include "gameplay/enemies/enemy_health.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace Quillon::Enemies {

void EnemyHealthBar::SetRoot(Engine::GameObject* root) {
  _root = root;
}
void EnemyHealthBar::SetSlider(Engine::Image* slider) {
  _slider = slider;
}

void EnemyHealthBar::SetHealth(const EnemyHealth* health) {
  _health = health;
}

void EnemyHealthBar::OnCreated() {
  const EnemyHealth* health = _health.Get();
  // Read once, so a health scale changed later does not reach the bar.
  _maxHp = health != nullptr ? health->FullHealth() : EnemiesConfig::Instance().Health();
}

void EnemyHealthBar::HealthChanged(int currentHealth) {
  if (Engine::GameObject* root = _root.Get(); root != nullptr && !root->ActiveSelf()) root->SetActive(true);
  // With a full health of 120, 30 left gives 0.25. Without the casts, integer division would give
  // 0.
  const float fraction =
      _maxHp == 0 ? 0.0f : Engine::Clamp01(static_cast<float>(currentHealth) / static_cast<float>(_maxHp));
  if (Engine::Image* slider = _slider.Get()) slider->SetFillAmount(fraction);
}

void EnemyHealthBarFacing::OnAfterFrame() {
  // The main camera is looked up only while none is held, not on each frame.
  if (!_camera) _camera = Engine::Camera::Main(world());
  if (Engine::Camera* camera = _camera.Get()) transform().SetRotation(camera->transform().Rotation());
}

void EnemyHealthBar::Hide() {
  if (Engine::GameObject* root = _root.Get()) root->SetActive(false);
}

void EnemyHealthBar::Reset() {
  Hide();
  if (Engine::Image* slider = _slider.Get()) slider->SetFillAmount(1.0f);
}

}  // namespace Quillon::Enemies
