#pragma once
// PopupTest: a headless world with the game screen (from its template), a sound system that keeps a
// sound object alive for every effect it plays (so plays can be counted), a recorder of bus events,
// and helpers that tap real buttons through the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "audio/core/sound_player.h"
#include "audio/core/sound_system.h"
#include "framework/events/event_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_display.h"
#include "tests/support/engine_test.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/popups_config.h"

namespace Testing {

class PopupTest : public EngineTest {
 protected:
  using BaseScreen = Core::UI::Screens::Base::BaseScreen;
  using GameScreen = Core::UI::Screens::GameScreen;
  using Popup = Main::UI::Popups::Popup;
  using PopupsConfig = Main::UI::Popups::PopupsConfig;

  PopupTest() {
    // Every effect gets a clip far longer than any test, so its sound object stays countable.
    std::vector<Main::SoundSystem::Configuration::SoundContainer> sounds;
    for (const char* name : {"Click", "Win", "Lose", "Upgrade_Successful"})
      sounds.push_back(
          {name, 1.0f, {Engine::AudioClip::Create(name, 100, 1, std::vector<float>(100 * 600, 0.1f))}});
    auto library = std::make_shared<Main::SoundSystem::Configuration::SoundConfig>(std::move(sounds));
    world()
        .CreateObject("SoundSystem")
        .AddComponent<Main::SoundSystem::Core::SoundSystem>(
            Main::SoundSystem::Core::SoundFx::DefaultTemplate(), library);
  }

  /// The game screen, built from its template.
  GameScreen& MakeGameScreen() { return *world().Instantiate("GameScreen").GetComponent<GameScreen>(); }

  /// How many times the effect `name` has been played.
  int Plays(const std::string& name) {
    int count = 0;
    for (auto* fx : world().FindObjectsOfType<Main::SoundSystem::Core::SoundFx>(true))
      if (fx->Source() != nullptr && fx->Source()->Clip() != nullptr && fx->Source()->Clip()->Name() == name)
        ++count;
    return count;
  }
  int Clicks() { return Plays("Click"); }

  /// Records every raise of the no-argument bus events `keys`, in order, into Raised().
  void Record(std::initializer_list<Tessel::EventBus::EventKey> keys) {
    for (const auto& key : keys) {
      std::string name(key.Name());
      EventManager::Add(key, Engine::Delegate<void()>([this, name] { _raised.push_back(name); }))
          .AddTo(_recording);
    }
  }
  const std::vector<std::string>& Raised() const { return _raised; }

  /// The screen-pixel centre of `object`'s rectangle (overlay canvases: world units are pixels).
  Engine::Vector2 CenterOf(Engine::GameObject& object) {
    Engine::UIDisplay::Of(world()).UpdateLayout();
    auto corners = Engine::RectTransform::Of(object).WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  /// Presses and releases the pointer at `screen` (two frames).
  void TapAt(Engine::Vector2 screen) {
    PointerDown(screen);
    RunFrames(1);
    PointerUp();
    RunFrames(1);
  }
  /// Taps the middle of `object`.
  void Tap(Engine::GameObject& object) { TapAt(CenterOf(object)); }
  /// Taps the descendant of `root` at `path` ("Panel/Card/NextButton"); fails the test when missing.
  void Tap(Engine::GameObject& root, std::string_view path) {
    Engine::Transform* target = root.transform().Find(path);
    ASSERT_NE(target, nullptr) << "no object at " << path;
    Tap(target->gameObject());
  }

  /// The popups of type T that exist now.
  template <class T>
  std::vector<T*> Open() {
    return world().FindObjectsOfType<T>(true);
  }
  /// The one popup of type T; fails the test (and answers null) unless exactly one exists.
  template <class T>
  T* Only() {
    auto found = Open<T>();
    EXPECT_EQ(found.size(), 1u) << "popups of the asked type";
    return found.size() == 1 ? found[0] : nullptr;
  }
  /// Marks today's daily reward as collected, so that no start popup opens its popup by itself.
  void DailyRewardCollected() {
    Main::UI::Popups::StickyFactorPopup::Timer().ResetTimerToNow();
    Main::UI::Popups::StickyFactorPopup::SetCanEarn(false);
  }
  /// Lets a popup's show or hide finish (fades and pops take 0.2 to 0.3 s).
  void Settle() { RunFor(0.5f); }

  ~PopupTest() override { _recording.Dispose(); }

 private:
  EventDisposal _recording;
  std::vector<std::string> _raised;
};

}  // namespace Testing
