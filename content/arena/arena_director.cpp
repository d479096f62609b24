/*
 * Drives the arena from the frame tick and the player's death event. OnEnabled subscribes and
 * starts wave one; OnFrame watches the enemy list and, once it is empty, either starts the break
 * routine or ends in a win; OnPlayerDead ends in a loss. Both results pass through End, which
 * raises _over, and the callers check that flag first, so the result is settled once. _waiting
 * marks the break, from the empty list until StartWave clears it.
 */
#include "content/arena/arena_director.h"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/arena/arena_templates.h"
#include "content/templates/palette.h"
#include "framework/events/event_manager.h"
#include "meta/economy/reward.h"
#include "modules/roaming/enemy.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "toolkit/damage/damageable.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/win_popup.h"
#include "ui/screens/game_screen.h"

namespace Content::Arena {

namespace {
/// Gives the label at `path` under the popup another text; nothing when the popup has no such label.
void Relabel(Main::UI::Popups::Popup& popup, std::string_view path, std::string text) {
  if (auto* label = popup.transform().Find(path))
    if (auto* t = label->gameObject().GetComponent<Engine::Text>()) t->SetText(std::move(text));
}
}  // namespace

void ArenaDirector::OnEnabled() {
  if (auto* player = _player.Get())
    player->OnDeath().AddListener(Engine::Delegate<void()>::Bind<&ArenaDirector::OnPlayerDead>(this));
  // The result popups' buttons play the arena again (the arena's loop is off and ignores them). The
  // load waits for the next frame: the popup that raised the event is still at work.
  auto again = [this] {
    if (_leaving) return;
    // Set before the load is requested, so a second button event in the same frame can't ask for
    // another load.
    _leaving = true;
    (void)world().SceneManagement().LoadSceneAsync("Arena");
  };
  EventManager::Add(MainEnumEvent::Restart, Engine::Delegate<void()>(this, again)).AddTo(_disposal);
  EventManager::Add(MainEnumEvent::NextLevel, Engine::Delegate<void()>(this, again)).AddTo(_disposal);
  // Enabling the director again later keeps the wave it had reached.
  if (_wave == 0) StartWave();
}

void ArenaDirector::OnDisabled() {
  if (auto* player = _player.Get())
    player->OnDeath().RemoveListener(Engine::Delegate<void()>::Bind<&ArenaDirector::OnPlayerDead>(this));
  _disposal.Dispose();
}

// Two draws per enemy, first the place along a wall, then the wall. With halfSize 12, edge is
// 10.5, which keeps enemies 1.5 inside the walls. Changing the number or order of draws changes
// what a given seed produces.
Engine::Vector3 ArenaDirector::SpawnPoint() {
  Engine::Random& random = world().RandomNumbers();
  const float edge = _design.halfSize - 1.5f;
  const float along = random.Range(-edge, edge);
  switch (random.Range(0, 4)) {
    case 0:
      return {along, 0.0f, edge};
    case 1:
      return {along, 0.0f, -edge};
    case 2:
      return {edge, 0.0f, along};
    default:
      return {-edge, 0.0f, along};
  }
}

void ArenaDirector::StartWave() {
  ++_wave;
  _waiting = false;
  // With the default design wave 3 brings 3 + 2 × 2 = 7 enemies, and the four waves bring 3, 5, 7
  // and 9.
  const int count = _design.firstWaveEnemies + (_wave - 1) * _design.enemiesPerWave;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& enemy = world().Instantiate(std::string(kArenaEnemy));
    enemy.transform().SetPosition(SpawnPoint());
    if (auto* e = enemy.GetComponent<Misc::Enemies::Enemy>())
      e->Dead.AddListener([this](Misc::Enemies::DeathState state) {
        // Other death states end an enemy without counting as a kill.
        if (state == Misc::Enemies::DeathState::Die) ++_kills;
      });
  }
  _alive = count;
  WaveStarted.Invoke(_wave, count);
}

void ArenaDirector::OnFrame() {
  if (_over || _waiting) return;
  // The list decides, not _kills, so a wave can also end through enemies that left without the Die
  // state.
  _alive = static_cast<int>(Misc::Enemies::Enemy::All().size());
  if (_alive > 0) return;
  if (_wave >= _design.waves) {
    End(true);
    return;
  }
  // Raised before the routine starts; otherwise the next frame would find the field still empty
  // and start a second break.
  _waiting = true;
  StartRoutine(NextWaveAfterBreak());
}

Engine::Routine ArenaDirector::NextWaveAfterBreak() {
  co_await Engine::WaitForSeconds{_design.waveBreak};
  // The player may have died during the break, and then no wave may follow.
  if (!_over) StartWave();
}

void ArenaDirector::OnPlayerDead() {
  if (!_over) End(false);
}

void ArenaDirector::End(bool won) {
  // The result is stored before the events go out, so listeners that ask IsOver or Won get the
  // final answer.
  _over = true;
  _won = won;
  EventManager::Invoke(GameStatesEM::EndGame);
  Ended.Invoke(won);
  auto screen = Core::UI::Screens::GameScreen::Instance();
  // Without a game screen the result still stands and both events have been raised; just the popup
  // is left out.
  if (!screen) return;
  if (won) {
    Main::Meta::Economic::CurrencyReward reward;
    reward.Count = _kills;
    screen->OpenPopup<Main::UI::Popups::WinPopup>(
        "WinPopup",
        [reward](Main::UI::Popups::WinPopup& popup) {
          popup.Initialize(reward);
          // Relabelling follows Initialize so that the arena's words have the last say.
          Relabel(popup, "Panel/Card/Header/Title", "Arena cleared!");
          Relabel(popup, "Panel/Card/CoinsCaption", "Enemies defeated");
          // One way on: the arena again. "Next level" would step the game's own level on.
          Relabel(popup, "Panel/Card/RestartButton/Label", "Play again");
          if (auto* next = popup.transform().Find("Panel/Card/NextButton"))
            next->gameObject().SetActive(false);
          if (auto* icon = popup.transform().Find("Panel/Card/CoinIcon"))
            if (auto* image = icon->gameObject().GetComponent<Engine::Image>())
              image->SetColor(Palette::Skull);
        },
        nullptr, true);
  } else {
    const int wave = _wave;
    screen->OpenPopup<Main::UI::Popups::LosePopup>(
        "LosePopup",
        [wave](Main::UI::Popups::LosePopup& popup) {
          Relabel(popup, "Panel/Card/Header/Title", "Arena lost");
          Relabel(popup, "Panel/Card/Body",
                  fmt::format("The enemies got you in wave {}.\nKeep moving, throw early!", wave));
        },
        nullptr, true);
  }
}

}  // namespace Content::Arena
