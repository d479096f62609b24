#pragma once
// EnemyHealthBar: the bar over an enemy that shows its health fraction.

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Image;
}

namespace Engine {
class Camera;
}

namespace Quillon::Enemies {

class EnemyHealth;

/// Put it on an object that stays active (the bar's `_root` is hidden and shown by it).
class EnemyHealthBar : public Engine::Component {
 public:
  /// Shows the root if it is hidden, then sets the slider's fill to currentHealth / max health,
  /// clamped to [0, 1] (0 when the max health is 0).
  void HealthChanged(int currentHealth);
  /// Deactivates the root.
  void Hide();
  /// Hidden and full again (an enemy that is reused).
  void Reset();

  /// The bar's object, hidden until the first hit (the template builds it inactive).
  Engine::GameObject* Root() const { return _root.Get(); }
  void SetRoot(Engine::GameObject* root);
  /// The image whose fill amount shows the health fraction.
  Engine::Image* Slider() const { return _slider.Get(); }
  void SetSlider(Engine::Image* slider);
  /// The full health from creation on: the enemy's FullHealth() when its health is given (see
  /// SetHealth), else EnemiesConfig::Health().
  int MaxHp() const { return _maxHp; }
  /// The health whose full value the bar measures against.
  void SetHealth(const EnemyHealth* health);

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::GameObject> _root;
  Engine::Ref<Engine::Image> _slider;
  Engine::Ref<const EnemyHealth> _health;
  int _maxHp = 0;
};

/// Put on the bar's root: while shown, the bar turns to face the main camera, whichever way its
/// enemy walks. A hidden bar costs the frame nothing.
class EnemyHealthBarFacing : public Engine::Component {
 protected:
  void OnAfterFrame() override;

 private:
  Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Quillon::Enemies
