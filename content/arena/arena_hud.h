#pragma once
// ArenaHud: the arena's own interface, on an overlay canvas below the popups' screen. A dark strip at
// the top shows the wave ("WAVE 2 / 4") and the enemies still standing; the player's health is a
// bar with its points under it; a hint at the bottom tells how to move and throw; and a "Menu" button
// (or Escape) pauses the arena and opens the settings popup (whose closing resumes it), where the way
// back to the game is. While the arena is paused its clock stands still. The labels change only when
// the numbers they show change.

#include "content/scenes/pause_control.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Core::Damagables {
class Damageable;
}
namespace Engine {
class RectTransform;
class Text;
class World;
}  // namespace Engine

namespace Content::Arena {

class ArenaDirector;

class ArenaHud : public Engine::Component {
 public:
  /// Adds the interface to `world`, reading `director` and `player`.
  static ArenaHud& Create(Engine::World& world, ArenaDirector& director,
                          Core::Damagables::Damageable& player);

  /// Pauses the arena and opens the settings popup; nothing while a popup stands open or the arena
  /// is over.
  void OpenMenu();

 protected:
  void OnFrame() override;

 private:
  Engine::Ref<ArenaDirector> _director;
  Engine::Ref<Core::Damagables::Damageable> _player;
  Engine::Ref<Engine::Text> _wave;
  Engine::Ref<Engine::Text> _enemies;
  Engine::Ref<Engine::Text> _hp;
  Engine::Ref<Engine::RectTransform> _hpFill;
  int _shownWave = -1;
  int _shownEnemies = -1;
  int _shownHp = -1;
  Scenes::PausedClock _clock;
};

}  // namespace Content::Arena
