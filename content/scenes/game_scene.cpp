// The game scene: the game loop and everything its first restart needs, set up as a scene editor
// would (see game_scenes.h).

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_scene.h"
#include "console/console_spawner.h"
#include "content/meta/theme_chooser.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/pause_control.h"
#include "device/notifications/push_notifications.h"
#include "framework/boot/scenes_loader.h"
#include "framework/core/game_state_handler.h"
#include "framework/core/main_handler.h"
#include "framework/core/so_game_events_provider.h"
#include "framework/events/event_listeners.h"
#include "framework/game/game_logic.h"
#include "framework/game/in_game_earned_currency.h"
#include "framework/game/player_logic.h"
#include "framework/levels/level_generators.h"
#include "framework/levels/level_manager.h"
#include "gameplay/capture/visual_switcher.h"
#include "meta/economy/currency.h"
#include "meta/economy/currency_tracker.h"
#include "meta/economy/reward.h"
#include "meta/skins/visual_manager.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"

namespace Content::Scenes {

namespace {

using Main::Meta::Economic::Currency;

/// The loop's controller with its flags, the relay and the earned-currency counter on one object.
void AddGameLogic(Engine::World& world) {
  Engine::GameObject& object = world.CreateObject("GameLogic");
  auto& logic = object.AddComponent<Main::Game::GameLogic>();
  object.AddComponent<Main::Game::GameStateHandler>();
  object.AddComponent<Main::Game::SoGameEventsProvider>();
  object.AddComponent<Main::Game::InGameEarnedCurrency>().ObservedCurrency =
      Engine::AssetRef<Currency>(std::string(kCoinsCurrency));
  logic.Reset();
  // The coins as a tracked variable ("Coins"): its added total is what quests on coins earned read.
  auto& coins = object.AddComponent<Main::Meta::Analytics::CurrencyTracker>();
  coins.Currencies.push_back({Engine::AssetRef<Currency>(std::string(kCoinsCurrency)), true, "Coins"});
}

/// The level manager, building the configured levels with one SimpleLevelGenerator.
void AddLevelManager(Engine::World& world) {
  Engine::GameObject& object = world.CreateObject("LevelManager");
  auto& manager = object.AddComponent<Main::Levels::LevelManager>();
  manager.Generators().emplace_back(&object.AddComponent<Main::Levels::SimpleLevelGenerator>());
}

void GrantLevelWinCoins() {
  Main::Meta::Economic::CurrencyReward reward;
  reward.Currency = Engine::AssetRef<Currency>(std::string(kCoinsCurrency));
  reward.Count = LevelWinCoins(Main::Levels::LevelManager::CurrentLevelIndex());
  reward.TakeReward();
}

/// Every won level credits its coins on OnWin, after the earned counter was reset by EndGame, so the
/// win popup's reward is exactly this amount.
void AddLevelReward(Engine::World& world) {
  Tessel::EventBus::Listeners::EventRecord onWin;
  onWin.eventName = std::string(Engine::EnumName(GameStatesEM::OnWin));
  onWin.callback.AddListener(&GrantLevelWinCoins);
  std::vector<Tessel::EventBus::Listeners::EventRecord> records;
  records.push_back(std::move(onWin));
  world.CreateObject("LevelReward")
      .AddComponent<Tessel::EventBus::Listeners::CompositeCustomVoidListener>(std::move(records));
}

}  // namespace

int LevelWinCoins(int levelIndex) {
  return 10 + 5 * std::clamp(levelIndex, 0, 18);
}

void BuildGameScene(Engine::World& world) {
  AddGameLogic(world);
  world.Instantiate("GameScreen");
  AddLevelManager(world);
  world.CreateObject("PlayerLogic").AddComponent<Main::Game::PlayerLogic>();
  world.CreateObject("MainHandler").AddComponent<Main::Game::MainHandler>();
  world.CreateObject("ScenesLoader").AddComponent<Main::Boot::ScenesLoader>();
  AddLevelReward(world);
  // Themes and progress skins unlock as levels are passed; the daily reward's reminders go out on
  // the notification channels registered here.
  world.CreateObject("ThemeChooser").AddComponent<Content::Meta::ThemeChooser>();
  // The capture tools' switch of the visual theme steps through every theme, locked or not.
  Quillon::Capture::VisualSwitcher::SetNextVisualHook(&Main::Meta::Skins::VisualManager::NextVisual);
  world.CreateObject("PushNotifications").AddComponent<PushNotifications>();
  PauseControl::Create(world);
  Main::SoundSystem::Core::CreateSoundObjects(
      world, ::Configuration::ObjectConfig<>::GetConfig<Main::SoundSystem::Configuration::SoundConfig>());
  world.CreateObject("ConsoleSpawner").AddComponent<Main::Console::ConsoleSpawner>();
}

}  // namespace Content::Scenes
