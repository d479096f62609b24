#pragma once
// GameLoopTest: a headless game scene put together in code — GameLogic with its GameStateHandler,
// SoGameEventsProvider and InGameEarnedCurrency (observing an in-code "Coins"), the game screen from
// its template, a LevelManager building three placeholder levels, PlayerLogic and a sound system whose
// clips outlast any test (so plays can be counted) — and a recorder of bus events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "audio/core/sound_system.h"
#include "framework/core/game_state_handler.h"
#include "framework/core/so_game_events_provider.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "framework/game/game_loop_delays_config.h"
#include "framework/game/in_game_earned_currency.h"
#include "framework/game/player_logic.h"
#include "framework/levels/level_generators.h"
#include "framework/levels/level_manager.h"
#include "framework/levels/levels_config.h"
#include "framework/levels/placeholder_level.h"
#include "meta/economy/currency.h"
#include "platform/audio/audio_clip.h"
#include "tests/support/engine_test.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/win_popup.h"
#include "ui/screens/game_screen.h"

namespace Testing {

class GameLoopTest : public EngineTest {
 protected:
  using GameLogic = Main::Game::GameLogic;
  using StartGamePopup = Main::UI::Popups::StartGamePopup;
  using WinPopup = Main::UI::Popups::WinPopup;
  using LosePopup = Main::UI::Popups::LosePopup;

  GameLoopTest() {
    auto levels = std::make_shared<Main::Levels::LevelsConfig>();
    for (int i = 0; i < 3; ++i) {
      auto level = std::make_shared<Main::Levels::TemplateLevelData>();
      level->SetName("Main" + std::to_string(i));
      level->Template = Engine::Templates::Get(Main::Levels::kPlaceholderLevelTemplate);
      levels->Main.emplace_back(level);
    }
    Main::Levels::LevelsConfig::OverrideInstance(levels);
    delays = std::make_shared<Main::Game::GameLoopDelaysConfig>();
    Main::Game::GameLoopDelaysConfig::OverrideInstance(delays);
    coins->SetName("Currencies/Coins");
  }
  ~GameLoopTest() override { _recording.Dispose(); }

  /// Builds the scene as a scene load would: every OnCreated runs once all objects exist.
  void BuildScene() {
    world().Construct([&] {
      Engine::GameObject& object = world().CreateObject("GameLogic");
      logic = &object.AddComponent<GameLogic>();
      states = &object.AddComponent<Main::Game::GameStateHandler>();
      provider = &object.AddComponent<Main::Game::SoGameEventsProvider>(gameStarted, gameEnded);
      earned = &object.AddComponent<Main::Game::InGameEarnedCurrency>();
      earned->ObservedCurrency = coins;
      logic->Reset();
      world().Instantiate("GameScreen");
      Engine::GameObject& levels = world().CreateObject("LevelManager");
      auto& manager = levels.AddComponent<Main::Levels::LevelManager>();
      manager.Generators().emplace_back(&levels.AddComponent<Main::Levels::SimpleLevelGenerator>());
      world().CreateObject("PlayerLogic").AddComponent<Main::Game::PlayerLogic>();
      std::vector<Main::SoundSystem::Configuration::SoundContainer> sounds;
      for (const char* name : {"Click", "Win", "Lose"})
        sounds.push_back(
            {name, 1.0f, {Engine::AudioClip::Create(name, 100, 1, std::vector<float>(100 * 600, 0.1f))}});
      world()
          .CreateObject("SoundSystem")
          .AddComponent<Main::SoundSystem::Core::SoundSystem>(
              Main::SoundSystem::Core::SoundFx::DefaultTemplate(),
              std::make_shared<Main::SoundSystem::Configuration::SoundConfig>(std::move(sounds)));
    });
  }

  /// Builds the scene and runs frames until the start popup is shown.
  void Launch() {
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return Count<StartGamePopup>() == 1; }, 2.0f)) << "no start popup";
  }
  /// Closes the start popup and runs until the level has started.
  void StartLevel() {
    auto popups = world().FindObjectsOfType<StartGamePopup>(true);
    ASSERT_EQ(popups.size(), 1u);
    popups[0]->Close();
    ASSERT_TRUE(RunUntil([&] { return states->IsStarted(); }, 2.0f)) << "StartGame was not raised";
  }
  /// Launches, starts the first level and wins it (the win popup is not waited for).
  void LaunchAndWin() {
    Launch();
    StartLevel();
    EventManager::Invoke(MainEnumEvent::Win);
  }

  template <class T>
  int Count() {
    return static_cast<int>(world().FindObjectsOfType<T>(true).size());
  }
  /// How many times the effect `name` has been played.
  int Plays(const std::string& name) {
    int count = 0;
    for (auto* fx : world().FindObjectsOfType<Main::SoundSystem::Core::SoundFx>(true))
      if (fx->Source() != nullptr && fx->Source()->Clip() != nullptr && fx->Source()->Clip()->Name() == name)
        ++count;
    return count;
  }
  int StoredInt(const std::string& key) { return prefs().GetInt(key, -1); }

  /// Records every raise of the no-argument events `keys` into Raised(), in order.
  void Record(std::initializer_list<Tessel::EventBus::EventKey> keys) {
    for (const auto& key : keys) {
      std::string name(key.Name());
      EventManager::Add(key, Engine::Delegate<void()>([this, name] { _raised.push_back(name); }))
          .AddTo(_recording);
    }
  }
  /// Records a raise of the typed event `key` with payload T as its name.
  template <class T>
  void RecordTyped(Tessel::EventBus::EventKey key) {
    std::string name(key.Name());
    EventManager::Add<T>(key, [this, name](const T&) { _raised.push_back(name); }).AddTo(_recording);
  }
  std::vector<std::string>& Raised() { return _raised; }
  EventDisposal& Recording() { return _recording; }

  std::shared_ptr<Main::Game::GameLoopDelaysConfig> delays;
  std::shared_ptr<Main::Meta::Economic::Currency> coins = std::make_shared<Main::Meta::Economic::Currency>();
  std::shared_ptr<Tessel::GameEvents::VoidEvent> gameStarted =
      std::make_shared<Tessel::GameEvents::VoidEvent>();
  std::shared_ptr<Tessel::GameEvents::VoidEvent> gameEnded =
      std::make_shared<Tessel::GameEvents::VoidEvent>();
  GameLogic* logic = nullptr;
  Main::Game::GameStateHandler* states = nullptr;
  Main::Game::SoGameEventsProvider* provider = nullptr;
  Main::Game::InGameEarnedCurrency* earned = nullptr;

 private:
  EventDisposal _recording;
  std::vector<std::string> _raised;
};

}  // namespace Testing
