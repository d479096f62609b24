/*
 * Builds the arena's overlay once and then keeps it current by polling. Create makes the widgets
 * and hands references to the component; OnFrame reads the director, the enemy list and the
 * player, and compares them with the _shown fields before it touches a label. The wave and enemy
 * fields start at -1, which neither count can be, so the first frame fills those labels. The menu
 * button and Escape both lead to OpenMenu, which pauses through the event bus and resumes when the
 * popup closes.
 */
#include "content/arena/arena_hud.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "content/arena/arena_director.h"
#include "content/scenes/pause_control.h"
#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "framework/core/game_state_handler.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "modules/roaming/enemy.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "toolkit/damage/damageable.h"
#include "ui/popups/settings_popup.h"
#include "ui/screens/game_screen.h"

namespace Content::Arena {

namespace {

using Engine::Vector2;
using namespace Content::Templates;

constexpr Vector2 kTopCentre{0.5f, 1.0f};
constexpr Vector2 kBottomCentre{0.5f, 0.0f};
constexpr Vector2 kHpBar{420.0f, 34.0f};

}  // namespace

ArenaHud& ArenaHud::Create(Engine::World& world, ArenaDirector& director,
                           Core::Damagables::Damageable& player) {
  Engine::GameObject& root = world.CreateObject("ArenaHud");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  canvas.SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortingOrder(5);  // below the popups' screen
  FillParent(root);
  auto& hud = root.AddComponent<ArenaHud>();
  hud._director = &director;
  hud._player = &player;

  Engine::GameObject& top =
      AddDecoration(root, "TopStrip", {0.0f, 0.0f}, {1080.0f, 270.0f}, Palette::HudPanel, kTopCentre)
          .gameObject();
  hud._wave = &AddText(top, "Wave", "", TypeSize::Title, Palette::HudText, {0.0f, 70.0f}, {600.0f, 90.0f});
  hud._enemies =
      &AddText(top, "Enemies", "", TypeSize::Small, Palette::HudText, {0.0f, 5.0f}, {600.0f, 50.0f});
  // The track is 8 larger than the bar each way, 428 by 42, which leaves a border of 4 around the
  // fill.
  Engine::GameObject& track =
      AddDecoration(top, "HealthTrack", {0.0f, -65.0f}, kHpBar + Vector2{8.0f, 8.0f}, Palette::HealthBack)
          .gameObject();
  // Held at the left edge, 4 in for the border, so a smaller width empties the bar from the right.
  hud._hpFill = &Engine::RectTransform::Of(
      AddDecoration(track, "Fill", {4.0f, 0.0f}, kHpBar, Palette::HealthFill, kMiddleLeft).gameObject());
  hud._hp = &AddText(track, "Points", "", 28, Palette::HudText, {0.0f, 0.0f}, kHpBar);
  Engine::GameObject& hint =
      AddDecoration(root, "HintPanel", {0.0f, 40.0f}, {980.0f, 80.0f}, Palette::HudPanel, kBottomCentre)
          .gameObject();
  AddText(hint, "Hint", "Drag or arrows: move  -  Tap or Return: throw", TypeSize::Small, Palette::HudText,
          {}, {960.0f, 70.0f});
  // The button's callback holds a checked reference, so a click after the interface is gone does
  // nothing.
  Engine::Ref<ArenaHud> self(&hud);
  Engine::Button& menu =
      AddButton(top, "MenuButton", "Menu", Palette::Calm, {40.0f, 0.0f}, {190.0f, 100.0f}, [self] {
        if (self) self->OpenMenu();
      });
  auto& menuRect = Engine::RectTransform::Of(menu.gameObject());
  // Anchors and pivot move to the left edge first, because the position set below is measured from
  // them: 40 in from the left and 40 above the middle.
  menuRect.SetAnchors(kMiddleLeft, kMiddleLeft);
  menuRect.SetPivot(kMiddleLeft);
  menuRect.SetAnchoredPosition({40.0f, 40.0f});
  return hud;
}

void ArenaHud::OpenMenu() {
  const ArenaDirector* director = _director.Get();
  Main::Game::GameStateHandler* states = Scenes::GameStates();
  auto screen = Core::UI::Screens::GameScreen::Instance();
  if (director == nullptr || director->IsOver() || states == nullptr || !screen) return;
  // One popup at a time: Escape under an open popup must not stack the settings on it. Empty
  // entries in the list are skipped.
  for (const auto& popup : screen->CurrentPopupsP())
    if (popup) return;
  // The same Pause event is sent both to pause and to resume, so the state is checked before each
  // sending; a blind one could turn it the wrong way.
  if (!states->IsPaused()) EventManager::Invoke(MainEnumEvent::Pause);
  screen->OpenPopup<Main::UI::Popups::SettingsPopup>("SettingsPopup", nullptr, [] {
    // The state handler is looked up again, as the popup may close much later than it opened.
    if (auto* s = Scenes::GameStates(); s != nullptr && s->IsPaused())
      EventManager::Invoke(MainEnumEvent::Pause);
  });
}

void ArenaHud::OnFrame() {
  if (world().InputState().GetKeyDown(Engine::KeyCode::Escape)) OpenMenu();
  // Stands before the early return below, so the clock keeps following the pause even when the
  // director is gone.
  _clock.Follow(world().Clocks());

  const ArenaDirector* director = _director.Get();
  if (director == nullptr) return;
  const int wave = director->Wave();
  if (wave != _shownWave && _wave) {
    _shownWave = wave;
    _wave->SetText(fmt::format("WAVE {} / {}", wave, director->Waves()));
  }
  const int enemies = static_cast<int>(Misc::Enemies::Enemy::All().size());
  if (enemies != _shownEnemies && _enemies) {
    _shownEnemies = enemies;
    _enemies->SetText(enemies == 1 ? std::string("1 enemy left") : fmt::format("{} enemies left", enemies));
  }
  const Core::Damagables::Damageable* player = _player.Get();
  // A player that no longer exists shows as 0 HP.
  const int hp = player != nullptr ? player->HP() : 0;
  if (hp != _shownHp) {
    _shownHp = hp;
    // At least 1, since the bar's width is divided by it.
    const int maxHp = player != nullptr ? std::max(1, player->MAXHp()) : 1;
    if (_hp) _hp->SetText(fmt::format("{} / {} HP", hp, maxHp));
    // 25 of 100 HP gives 420 × 25 / 100 = 105 wide. The clamp keeps the fill inside its track
    // while the text shows the points as they are.
    if (auto* fill = _hpFill.Get())
      fill->SetSizeDelta(
          {kHpBar.x * static_cast<float>(std::clamp(hp, 0, maxHp)) / static_cast<float>(maxHp), kHpBar.y});
  }
}

}  // namespace Content::Arena
