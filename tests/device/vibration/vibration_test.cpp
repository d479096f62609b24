/*
 * Sends short pulses through Vibration::VibratePeek and checks where they end up. The back end,
 * together with the pulse's length and strength, comes from the VibrationConfig in force, which
 * most tests replace with one read from JSON. A recording back end keeps its pulses; the desktop
 * one passes them to a static rumble handler and writes to the log when nobody takes them. A
 * switch stored in the preferences can silence the peek before it reaches the back end.
 */
#include <gtest/gtest.h>

#include "device/vibration/desktop_vibration.h"
#include "device/vibration/recording_vibration.h"
#include "device/vibration/vibration.h"
#include "device/vibration/vibration_config.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using Core::VibrationSystem::DesktopVibration;
using Core::VibrationSystem::RecordingVibration;
using Core::VibrationSystem::Vibration;
using Core::VibrationSystem::VibrationConfig;
using Core::VibrationSystem::VibrationPulse;

class VibrationTest : public Testing::EngineTest {
 protected:
  /// Installs a VibrationConfig read from `json`, as the asset would give it.
  std::shared_ptr<VibrationConfig> UseConfig(const char* json) {
    // Goes through the asset reader, so the "$type" names choose the classes. The cast gives null
    // if the JSON describes some other class.
    auto config = std::dynamic_pointer_cast<VibrationConfig>(
        Engine::Assets::FromJson(Engine::ParseJson(json, "VibrationConfig"), "VibrationConfig"));
    VibrationConfig::OverrideInstance(config);
    return config;
  }
};

TEST_F(VibrationTest, APeekIsOnePulseOfTheConfiguredBackend) {
  // Fields left out fall back to 40 ms at 0.5. Values out of range are clamped: -5 ms becomes 0,
  // and a strength of 3 becomes 1.
  const struct {
    const char* name;
    const char* json;
    VibrationPulse pulse;
  } cases[] = {
      {"configured",
       R"({"$type":"VibrationConfig","Vibration":{"$type":"RecordingVibration","_peekMilliseconds":25,"_peekStrength":0.8}})",
       {25ms, 0.8f}},
      {"defaults", R"({"$type":"VibrationConfig","Vibration":{"$type":"RecordingVibration"}})", {40ms, 0.5f}},
      {"out of range",
       R"({"$type":"VibrationConfig","Vibration":{"$type":"RecordingVibration","_peekMilliseconds":-5,"_peekStrength":3}})",
       {0ms, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = UseConfig(c.json);
    Vibration::VibratePeek();
    auto recording = std::dynamic_pointer_cast<RecordingVibration>(config->Vibration);
    ASSERT_NE(recording, nullptr);
    // Every case reads a new back end from its JSON, so its list starts empty and must hold
    // exactly this pulse.
    EXPECT_EQ(recording->Pulses(), std::vector<VibrationPulse>{c.pulse});
  }
}

TEST_F(VibrationTest, WithoutABackendAPeekDoesNothing) {
  UseConfig(R"({"$type":"VibrationConfig","Vibration":null})");
  Vibration::VibratePeek();
  // A null back end is a valid setting, so not even a message is logged.
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(VibrationTest, TheShippedConfigRumblesThroughTheFrontEndsHandler) {
  std::vector<VibrationPulse> rumbled;
  DesktopVibration::SetRumbleHandler([&](const VibrationPulse& p) {
    rumbled.push_back(p);
    return true;
  });
  // No config is installed here, so the peek itself loads the shipped one. The handler returns
  // true, meaning the pulse was taken, which is why the log stays empty.
  Vibration::VibratePeek();
  ASSERT_NE(std::dynamic_pointer_cast<DesktopVibration>(VibrationConfig::Instance().Vibration), nullptr);
  EXPECT_EQ(rumbled.size(), 1u);
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(VibrationTest, DesktopPulsesWithNoControllerToTakeThemAreLogged) {
  const struct {
    const char* name;
    bool registerHandler;
    bool controllerAttached;
    bool logged;
  } cases[] = {
      {"no handler", false, false, true},
      {"handler, no controller", true, false, true},
      {"controller", true, true, false},
  };
  auto config = UseConfig(
      R"({"$type":"VibrationConfig","Vibration":{"$type":"DesktopVibration","_peekMilliseconds":30}})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's lines, which would otherwise satisfy the search for the pulse.
    log().Clear();
    int calls = 0;
    // The handler is static and may be left from the previous case or an earlier test; the first
    // case needs it gone.
    DesktopVibration::SetRumbleHandler(nullptr);
    if (c.registerHandler)
      DesktopVibration::SetRumbleHandler([&](const VibrationPulse& p) {
        EXPECT_EQ(p.duration, 30ms);
        ++calls;
        return c.controllerAttached;
      });
    Vibration::VibratePeek();
    // A registered handler is asked even with no controller attached. Its false answer, not its
    // absence, causes the log line in the second case.
    EXPECT_EQ(calls, c.registerHandler ? 1 : 0);
    EXPECT_EQ(log().Contains(Engine::LogLevel::Message, "30 ms pulse"), c.logged);
    ExpectNoErrors();
  }
}

TEST_F(VibrationTest, ThePlayersStoredSwitchSilencesThePeek) {
  auto config = UseConfig(R"({"$type":"VibrationConfig","Vibration":{"$type":"RecordingVibration"}})");
  auto recording = std::dynamic_pointer_cast<RecordingVibration>(config->Vibration);
  ASSERT_NE(recording, nullptr);
  EXPECT_TRUE(Vibration::IsEnabled()) << "on when never set";
  Vibration::SetEnabled(false);
  // The fallback of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(world().Preferences().GetInt(Vibration::EnabledKey, -1), 0);
  Vibration::VibratePeek();
  EXPECT_TRUE(recording->Pulses().empty());
  Vibration::SetEnabled(true);
  Vibration::VibratePeek();
  // One pulse, not two: the silenced peek is lost, not played later.
  EXPECT_EQ(recording->Pulses().size(), 1u);
}

}  // namespace
