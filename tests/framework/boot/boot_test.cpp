// Boot: the percent label's format, the consent gate of MainLoader and the load of the game scene with
// its progress, the additive scenes of ScenesLoader, and AppSetup's frame rate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/boot/app_setup.h"
#include "framework/boot/application_config.h"
#include "framework/boot/loading_config.h"
#include "framework/boot/main_loader.h"
#include "framework/boot/scenes_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "tests/support/engine_test.h"
#include "ui/popups/license_popup.h"
#include "ui/screens/loader_screen.h"

namespace {

using Main::Boot::MainLoader;
using Main::UI::Popups::LicensePopup;

constexpr const char* kGame = "BootTestGame";
constexpr const char* kLoader = "BootTestLoader";

/// What the test scenes built, across the process (the scene table outlives a test).
struct Built {
  // The static sits in a function so that scene builders from any test reach the same list; the
  // fixture clears it before each test.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
};

class BootTest : public Testing::EngineTest {
 protected:
  BootTest() {
    Built::Log().clear();
    auto loading = std::make_shared<Main::Boot::LoadingConfig>();
    // MainLoader takes the name of the scene to load from this config, so it loads the marker
    // scene registered below.
    loading->GameSceneName = kGame;
    Main::Boot::LoadingConfig::OverrideInstance(loading);
    Engine::SceneRegistry::Register(kGame, [](Engine::World& w) {
      // The log counts how often the scene was built; the marker object shows that it is loaded
      // now.
      Built::Log().push_back(kGame);
      w.CreateObject("GameMarker");
    });
    // The builder runs long after this loop, so it captures the name by value. The pointer stays
    // valid because it refers to a string literal.
    for (const char* name : {"Static1", "Static2", "Reload1", "Reload2"})
      Engine::SceneRegistry::Register(name, [name](Engine::World&) { Built::Log().push_back(name); });
    // A loader scene as the boot scene has it: the loader screen, a fill bar, two percent labels.
    Engine::SceneRegistry::Register(kLoader, [](Engine::World& w) {
      // The consent popup opens on this screen.
      w.Instantiate("LoaderScreen");
      Engine::GameObject& bar = w.CreateObject("Bar");
      auto& fill = bar.AddComponent<Engine::Image>();
      auto& loader = w.CreateObject("MainLoader").AddComponent<MainLoader>();
      // The bar and labels are connected while the scene is being built, because the loader
      // already writes the labels on its first frame.
      loader.fillBar = &fill;
      for (const char* label : {"Percent1", "Percent2"})
        loader.percents.emplace_back(&w.CreateObject(label).AddComponent<Engine::Text>());
    });
  }

  // Spreads a load over five frames so that the progress can be seen in steps, then starts in the
  // loader scene.
  void Boot() {
    world().SceneManagement().SetLoadFrames(5);
    world().SceneManagement().StartUp(kLoader);
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    // Needs a living MainLoader, so it cannot be called once the game scene has replaced the
    // loader scene.
    for (const auto& label : MainLoader::Instance()->percents) texts.push_back(label->GetText());
    return texts;
  }
  // Null while no consent popup exists.
  LicensePopup* License() { return world().FindObjectOfType<LicensePopup>(); }
  bool GameLoaded() { return world().Find("GameMarker") != nullptr; }
};

// The value is rounded, not cut off: 0.456 gives 45.6 and so "46%", while 0.004 gives 0.4 and so
// "0%".
TEST(MainLoaderFormat, PercentIsTheProgressTimesHundredWithoutDecimals) {
  const struct {
    float progress;
    const char* text;
  } cases[] = {{0.0f, "0%"}, {0.004f, "0%"}, {0.456f, "46%"}, {0.5f, "50%"}, {0.9f, "90%"}, {1.0f, "100%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(MainLoader::FormatPercent(c.progress), c.text);
  }
}

TEST_F(BootTest, WithConsentTheLoadShowsItsProgressFromTheFirstFrameAndReplacesTheLoader) {
  prefs().SetInt("LicenseAccept", 2);  // anything but 0 counts as accepted
  Boot();
  RunFrames(1);
  EXPECT_EQ(License(), nullptr) << "no consent popup";
  ASSERT_TRUE(MainLoader::Instance()->IsLoading()) << "the load starts on the loader's first frame";
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0%", "0%"})) << "checked in the frame it starts";
  // Four equal steps of 0.18, which is 0.9 divided by the five load frames. The last step shown is
  // 4 x 0.18 = 0.72, because the fifth frame finishes the load.
  const struct {
    float fill;
    const char* text;
  } frames[] = {{0.18f, "18%"}, {0.36f, "36%"}, {0.54f, "54%"}, {0.72f, "72%"}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.text);
    RunFrames(1);
    EXPECT_NEAR(MainLoader::Instance()->fillBar->FillAmount(), f.fill, 1e-5f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{f.text, f.text}));
  }
  // The fifth frame builds the game scene and removes the loader, so the bar and labels are gone
  // and only the outcome can be checked.
  RunFrames(1);
  EXPECT_TRUE(GameLoaded());
  EXPECT_FALSE(MainLoader::Instance()) << "the loader scene was replaced";
  EXPECT_EQ(Built::Log(), std::vector<std::string>{kGame});
}

TEST_F(BootTest, WithoutConsentThePopupGatesTheLoadUntilAcceptCloses) {
  Boot();
  // Gives the popup time to open; a whole second without a load also shows that the gate holds.
  RunFor(1.0f);
  ASSERT_NE(License(), nullptr) << "the consent popup opens on the loader screen";
  EXPECT_EQ(Core::UI::Screens::LoaderScreen::Instance()->CurrentPopupsP().size(), 1u);
  EXPECT_FALSE(MainLoader::Instance()->IsLoading());
  EXPECT_EQ(world().SceneManagement().Pending(), 0u) << "nothing loads while the popup is open";

  // A tap on the dimming background does not close it (skipBlackButton).
  auto* background = Core::UI::Screens::LoaderScreen::Instance()->CurrentPanelsP().at(0).Get();
  ASSERT_NE(background, nullptr);
  auto* button = background->GetComponentInChildren<Engine::Button>(true);
  ASSERT_NE(button, nullptr);
  button->Click();
  // Leaves enough time for a close to finish, had the tap started one.
  RunFor(1.0f);
  ASSERT_NE(License(), nullptr);
  EXPECT_FALSE(MainLoader::Instance()->IsLoading());

  License()->Accept();
  // Accept stores 1 at once, before the popup has closed. The fallback of 0 makes a missing value
  // fail.
  EXPECT_EQ(prefs().GetInt("LicenseAccept", 0), 1);
  // The load follows the popup's close rather than the call to Accept, so the test waits for the
  // scene for up to five seconds.
  ASSERT_TRUE(RunUntil([&] { return GameLoaded(); }, 5.0f)) << "the close starts the load";
}

TEST_F(BootTest, ScenesLoaderAddsStaticScenesOnceAndReloadsTheOthersOnEveryLaterCall) {
  Main::Boot::ScenesLoader* loader = nullptr;
  // The pointer is filled inside the callback, so Construct has to run it before returning.
  world().Construct([&] {
    loader = &world()
                  .CreateObject("ScenesLoader")
                  .AddComponent<Main::Boot::ScenesLoader>(std::vector<std::string>{"Static1", "Static2"},
                                                          std::vector<std::string>{"Reload1", "Reload2"});
  });
  world().SceneManagement().SetLoadFrames(1);
  // The static scenes load without a call to LoadScenes. Four frames are enough for two loads of
  // one frame.
  RunFrames(4);
  EXPECT_EQ(Built::Log(), (std::vector<std::string>{"Static1", "Static2"}));
  // The flag concerns the reloadable scenes only, so the static ones leave it false.
  EXPECT_FALSE(loader->IsScenesLoaded());

  loader->LoadScenes();
  EXPECT_TRUE(loader->IsScenesLoaded());
  EXPECT_EQ(world().SceneManagement().Pending(), 2u) << "the first call only loads";
  RunFrames(4);
  EXPECT_NE(world().FindScene("Reload1"), nullptr);

  // From the second call on, the copies already loaded are unloaded first, which makes 2 + 2 = 4
  // operations and needs the longer run of eight frames.
  loader->LoadScenes();
  EXPECT_EQ(world().SceneManagement().Pending(), 4u) << "two unloads, then two loads";
  RunFrames(8);
  EXPECT_EQ(Built::Log(),
            (std::vector<std::string>{"Static1", "Static2", "Reload1", "Reload2", "Reload1", "Reload2"}));
  // The log records builds but not unloads, so the living scenes are counted to show that one copy
  // is left.
  int reload1 = 0;
  for (const auto& scene : world().Scenes()) reload1 += scene->Name() == "Reload1" ? 1 : 0;
  EXPECT_EQ(reload1, 1) << "the old copy was unloaded";
}

TEST_F(BootTest, AppSetupAppliesTheConfiguredFrameRate) {
  EXPECT_EQ(Main::Boot::ApplicationConfig().TargetFrameRate, 60) << "the default";
  auto config = std::make_shared<Main::Boot::ApplicationConfig>();
  // Differs from the default of 60, so Init must really have read the config.
  config->TargetFrameRate = 30;
  Main::Boot::ApplicationConfig::OverrideInstance(config);
  Main::Boot::AppSetup::Init();
  EXPECT_EQ(world().Clocks().TargetFrameRate(), 30);
  // A direct call replaces the configured rate on the same clock.
  Main::Boot::AppSetup::SetTargetFrameRate(120);
  EXPECT_EQ(world().Clocks().TargetFrameRate(), 120);
}

}  // namespace
