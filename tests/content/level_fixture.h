#pragma once
// LevelTest: a fixture that builds one of the game's levels in the test world, starts it as closing
// the start popup does, and plays it with the autoplay bot or a scripted finger.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "content/autoplay/autoplay_bot.h"
#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "content/level/quillon_level_data.h"
#include "framework/events/event_manager.h"
#include "framework/levels/levels_config.h"
#include "platform/camera/camera.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace Testing {

class LevelTest : public EngineTest {
 protected:
  /// The configured level at `index` (tutorial first, then main).
  static std::shared_ptr<Content::Level::QuillonLevelData> Configured(int index) {
    return std::dynamic_pointer_cast<Content::Level::QuillonLevelData>(
        Main::Levels::LevelsConfig::Instance().LevelAt(index));
  }
  /// Level data read from `json` (a level file's contents).
  static std::shared_ptr<Content::Level::QuillonLevelData> FromJson(const Engine::Json& json) {
    return std::dynamic_pointer_cast<Content::Level::QuillonLevelData>(
        Engine::Assets::FromJson(json, "test"));
  }

  /// Builds `data` and runs its first frame; records the level-finish signal and the bus's results
  /// (wins and fails count every level built by this fixture).
  Content::Level::LevelContext& Build(const std::shared_ptr<Content::Level::QuillonLevelData>& data) {
    EXPECT_NE(data, nullptr);
    Engine::GameObject& root = world().Instantiate(data->Template);
    RunFrames(1);
    auto* context = root.GetComponent<Content::Level::LevelContext>();
    EXPECT_NE(context, nullptr);
    context->Assets().levelFinish->AddCallback(
        Engine::SignalEvent<bool>::Callback([this](const bool& isWin) { finishes.push_back(isWin); }));
    if (!_listening) {
      EventManager::Add(MainEnumEvent::Win, EventManager::Handler([this] { ++wins; })).AddTo(_disposal);
      EventManager::Add(MainEnumEvent::Fail, EventManager::Handler([this] { ++fails; })).AddTo(_disposal);
      _listening = true;
    }
    return *context;
  }
  /// Raises GameStatesEM::StartGame and runs one frame: drawing is enabled, the spawners have run.
  void Start() {
    EventManager::Invoke(GameStatesEM::StartGame);
    RunFrames(1);
  }
  /// Plays with a bot of `style` until the level finishes or `maxSeconds` pass; true when finished.
  bool Play(Content::Autoplay::BotStyle style, float maxSeconds = 60.0f) {
    Content::Autoplay::AutoplayBot bot(3, style);
    lastBot = bot;
    for (float t = 0.0f; t < maxSeconds && finishes.empty(); t += kFrame) {
      bot.BeforeFrame(world(), view);
      RunFrames(1);
    }
    lastBot = bot;
    return !finishes.empty();
  }

  /// The screen point of a world point, seen through the level's camera.
  Engine::Vector2 Screen(Engine::Vector3 point) {
    const Engine::Vector3 screen = view.Camera()->WorldToScreenPoint(point);
    return {screen.x, screen.y};
  }

  Content::Autoplay::LevelContextView view{world()};
  Content::Autoplay::AutoplayBot lastBot;
  /// Every value the level-finish signal was raised with, in order.
  std::vector<bool> finishes;
  int wins = 0;
  int fails = 0;

 private:
  EventDisposal _disposal;
  bool _listening = false;
};

}  // namespace Testing
