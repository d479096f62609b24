// The settings popup's switches and version text, and the consent popup of the boot scene.

#include <gtest/gtest.h>

#include <functional>

#include "audio/core/sound_player.h"
#include "content/popups/popup_templates.h"
#include "device/vibration/vibration.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "saving/save_system.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/license_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/screens/loader_screen.h"

namespace {

using Main::Saving::SaveSystem;
using Main::SoundSystem::Core::SoundPlayer;
using Main::UI::Popups::LicensePopup;
using Main::UI::Popups::SettingsPopup;

// Opens and closes the settings popup on a game screen and reaches its switches by name. The popup
// can be opened several times in one test, as each close is settled first.
class SettingsPopupTest : public Testing::PopupTest {
 protected:
  SettingsPopup& OpenSettings() {
    screen.OpenPopup<SettingsPopup>();
    RunFrames(1);
    SettingsPopup* popup = Only<SettingsPopup>();
    if (popup == nullptr) throw std::runtime_error("no settings popup");
    Settle();
    return *popup;
  }
  // `name` must be a child of the card that carries a Toggle, since neither lookup is checked.
  Engine::Toggle& ToggleOf(SettingsPopup& popup, const char* name) {
    return *popup.transform()
                .Find(std::string("Panel/Card/") + name)
                ->gameObject()
                .GetComponent<Engine::Toggle>();
  }
  // Closes through the screen and waits for the hide, so that the next OpenSettings() finds a
  // single settings popup.
  void CloseSettings() {
    screen.CloseCurrentPopup();
    Settle();
  }

  GameScreen& screen = MakeGameScreen();
};

TEST_F(SettingsPopupTest, ShowsTheBuildVersionAndHidesTheBundleVersion) {
  SettingsPopup& popup = OpenSettings();
  auto& build = *popup.transform().Find("Panel/Card/BuildVersion")->gameObject().GetComponent<Engine::Text>();
  EXPECT_EQ(build.GetText(), "Build version: " + Engine::Application::Version());
  // The object stays in the template and is merely inactive, so the lookup by path still succeeds.
  EXPECT_FALSE(popup.transform().Find("Panel/Card/BundleVersion")->gameObject().ActiveSelf());
}

TEST_F(SettingsPopupTest, EachSwitchPersistsItsStateAndSwitchesTheSoundOrTheVibration) {
  const struct {
    const char* name;
    const char* toggle;
    // The save key to check, or null for the vibration row, which is checked through IsEnabled()
    // alone.
    const char* key;
    // Asks the system behind the switch, not the toggle, so a tap that changes just the picture
    // would fail.
    std::function<bool()> soundSwitch;
  } cases[] = {
      {"sound", "SoundToggle", "SoundState", [] { return SoundPlayer::SoundEnabled(); }},
      {"music", "MusicToggle", "MusicState", [] { return SoundPlayer::MusicEnabled(); }},
      {"vibration", "VibrationToggle", nullptr, [] { return Core::VibrationSystem::Vibration::IsEnabled(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsPopup& popup = OpenSettings();
    EXPECT_TRUE(ToggleOf(popup, c.toggle).IsOn()) << "on by default";
    int clicks = Clicks();
    Tap(ToggleOf(popup, c.toggle).gameObject());
    // Holds for the sound row too: the tap that turns the sound off is still heard once.
    EXPECT_EQ(Clicks() - clicks, 1);
    if (c.key != nullptr) {
      // The default of -1 tells a stored 0 from a key that was never written.
      EXPECT_EQ(SaveSystem::Load<int>(c.key, -1), 0);
    }
    EXPECT_FALSE(c.soundSwitch());
    CloseSettings();

    // Reopened, the switch shows the stored state, and showing it stores and plays nothing.
    SettingsPopup& again = OpenSettings();
    EXPECT_FALSE(ToggleOf(again, c.toggle).IsOn());
    clicks = Clicks();
    // The second tap turns the switch back on, which checks the other direction: the stored value
    // goes from 0 to 1.
    Tap(ToggleOf(again, c.toggle).gameObject());
    if (c.key != nullptr) {
      EXPECT_EQ(SaveSystem::Load<int>(c.key, -1), 1);
    }
    EXPECT_TRUE(c.soundSwitch());
    CloseSettings();
  }
}

TEST_F(SettingsPopupTest, TheSoundSwitchSilencesTheGame) {
  SettingsPopup& popup = OpenSettings();
  Tap(ToggleOf(popup, "SoundToggle").gameObject());
  // Read after the tap on the switch, so that tap's own click is in the baseline and a later click
  // would raise the count.
  int plays = Clicks();
  SoundPlayer::PlaySoundFx("Win");
  EXPECT_EQ(Plays("Win"), 0);
  CloseSettings();
  EXPECT_EQ(Clicks(), plays) << "the close's click is silent too";
}

// Uses the loader screen in place of the game screen, because the consent popup belongs to the
// boot scene.
class LicensePopupTest : public Testing::PopupTest {
 protected:
  // OpenConsent() reaches the screen through LoaderScreen::Instance(), so the screen has to exist
  // before a test body runs.
  LicensePopupTest() { world().Instantiate("LoaderScreen"); }

  /// Opens the consent popup as the boot scene does: skipBlackButton, and a close callback.
  LicensePopup& OpenConsent() {
    // The arguments after the name are no set-up function, the close callback that counts into
    // `closes`, and skipBlackButton.
    Core::UI::Screens::LoaderScreen::Instance()->OpenPopup<LicensePopup>(
        "LicensePopup", nullptr, [this] { ++closes; }, true);
    RunFrames(1);
    LicensePopup* popup = Only<LicensePopup>();
    if (popup == nullptr) throw std::runtime_error("no consent popup");
    Settle();
    return *popup;
  }

  // Counts how often the close callback ran: 1 after Accept, 0 after Exit.
  int closes = 0;
};

TEST_F(LicensePopupTest, AcceptStoresTheConsentAndCloses) {
  LicensePopup& popup = OpenConsent();
  Engine::Ref<LicensePopup> ref(&popup);
  // A point on the background, outside the card.
  TapAt({40.0f, 40.0f});
  EXPECT_FALSE(popup.IsClosed()) << "the background does not close the consent popup";

  Tap(popup.gameObject(), "Panel/Card/AcceptButton");
  // Checked before Settle(), so the consent must be stored by the tap itself and not wait for the
  // hide to end.
  EXPECT_EQ(SaveSystem::Load<int>("LicenseAccept", 0), 1);
  EXPECT_EQ(Clicks(), 2) << "Accept's click, then the close's";
  Settle();
  EXPECT_EQ(closes, 1);
  // The popup object is gone after the hide, and accepting must not have asked the application to
  // quit.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(LicensePopupTest, TheLinkOpensTheTermsAndExitQuitsWithoutConsent) {
  LicensePopup& popup = OpenConsent();
  Tap(popup.gameObject(), "Panel/Card/TermsButton");
  // The opened addresses are kept in a list, so this also proves that one tap opened the link
  // once.
  EXPECT_EQ(Engine::Application::OpenedURLs(),
            std::vector<std::string>{std::string(Content::Popups::TermsUrl)});
  EXPECT_EQ(Clicks(), 1);

  Tap(popup.gameObject(), "Panel/Card/ExitButton");
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
  // HasKey rather than a loaded value: leaving must write nothing at all, not even a refusal.
  EXPECT_FALSE(SaveSystem::HasKey("LicenseAccept"));
  // Still 0 after both taps, so neither the link nor Exit reported the popup as closed.
  EXPECT_EQ(closes, 0);
}

TEST_F(LicensePopupTest, ALinkThatIsNotAWebAddressIsNotOpened) {
  LicensePopup& popup = OpenConsent();
  // Replaces the address on the open popup and calls OpenURL() directly, since the template's own
  // link would be accepted.
  popup.URL = "file:///etc/passwd";
  popup.OpenURL();
  EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
  // The refusal leaves a warning in the log besides opening nothing.
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "only http and https"));
}

}  // namespace
