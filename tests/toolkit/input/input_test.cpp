/*
 * Checks how presses, keys and swipes become commands or numeric steering values. Readers run the
 * command objects assigned to them, which the tests replace with counters, while providers expose
 * a value that is read after each frame. Both take simulated input that is noticed when a frame
 * runs, so a press and its release need a frame between them. The fixture sets the sensitivity to
 * 2 and marks the game as started, since the touch reader stays silent otherwise.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/camera.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/input/input_providers.h"
#include "toolkit/input/input_readers.h"
#include "ui/popups/input_config.h"

namespace {

using namespace Core::Input;

/// Counts its executions.
class CountCommand : public Commands::ICommand {
 public:
  int count = 0;
  void Execute() override { ++count; }
};

class InputTest : public Testing::EngineTest {
 protected:
  InputTest() {
    auto config = std::make_shared<InputConfig>();
    config->Sensetivity = 2.0f;
    // Replaces the shared configuration, so the expected values in the tests can be worked out
    // from a sensitivity of 2.
    InputConfig::OverrideInstance(config);
    flags.SetStarted(true);
  }
  // Runs a frame after the press and another after the release, so two calls in a row put the
  // presses 2 frames apart.
  void Press() {
    input().PressMouse(0);
    RunFrames(1);
    input().ReleaseMouse(0);
    RunFrames(1);
  }

  Testing::GameFlagsFixture flags{world()};
  std::shared_ptr<CountCommand> command = std::make_shared<CountCommand>();
};

TEST_F(InputTest, ADoubleTapPausesOnlyInsideItsInterval) {
  const struct {
    int framesBetweenPresses;  // 1/60 s each
    int pauses;
  } cases[] = {{9, 1}, {11, 1}, {13, 0}, {18, 0}};  // 0.15 s, 0.18 s, 0.22 s, 0.3 s
  for (const auto& c : cases) {
    auto& reader = world().CreateObject("Touch").AddComponent<Readers::TouchInputReader>();
    reader.PauseResumeCommand = command;
    command->count = 0;
    input().PressMouse(0);
    RunFrames(1);
    input().ReleaseMouse(0);
    // The press frame already counts as one, hence the minus 1: for 9 frames apart, 1 + 8 frames
    // pass before the second press. The rows place the limit between 11 frames (0.183 s) and 13
    // frames (0.217 s).
    RunFrames(c.framesBetweenPresses - 1);
    input().PressMouse(0);
    RunFrames(1);
    input().ReleaseMouse(0);
    RunFrames(30);
    EXPECT_EQ(command->count, c.pauses) << c.framesBetweenPresses << " frames apart";
    // The old reader shares the command with the next one, so it must be gone before the next case
    // or both would count the same taps.
    world().Destroy(reader.gameObject());
    RunFrames(1);
  }
}

TEST_F(InputTest, TouchReadersAreInertWhileNoLevelIsPlayed) {
  auto& reader = world().CreateObject("Touch").AddComponent<Readers::TouchInputReader>();
  reader.PauseResumeCommand = command;
  flags.SetStarted(false);
  // Two presses about 0.03 s apart would pass as a double tap during play, so a count of 0 is due
  // to the level not being started.
  Press();
  Press();
  EXPECT_EQ(command->count, 0);
}

TEST_F(InputTest, KeysExecuteTheCommandAtTheirPlaceAndQuickLandNothing) {
  auto& reader = world().CreateObject("Keys").AddComponent<Readers::KeyInputReader>();
  auto start = std::make_shared<CountCommand>();
  reader.StartGameCommand = start;
  reader.PauseResumeCommand = command;
  RunFrames(1);
  TapKey(Engine::KeyCode::Space);
  TapKey(Engine::KeyCode::DownArrow);
  TapKey(Engine::KeyCode::LeftArrow);  // no command set: skipped
  // Of the three keys tapped so far exactly one ran the pause command, and none ran the start
  // command.
  EXPECT_EQ(command->count, 1);
  EXPECT_EQ(start->count, 0);
  TapKey(Engine::KeyCode::Return);
  EXPECT_EQ(start->count, 1);
}

// The pointer rests at one spot for 10 frames, about 0.17 s. The pause must fire once for the
// whole press, and the release must run the stop command even though no swipe took place.
TEST_F(InputTest, ASwipeReaderHeldStillPausesOncePerPressAndStopsTurningOnRelease) {
  auto& reader = world().CreateObject("Swipe").AddComponent<Readers::SwipeInputReader>();
  reader.PauseResumeCommand = command;
  auto stop = std::make_shared<CountCommand>();
  reader.StopRotateCommand = stop;
  input().SetMousePosition({400.0f, 400.0f});
  input().PressMouse(0);
  RunFrames(10);
  EXPECT_EQ(command->count, 1) << "not once a frame while the finger rests";
  input().ReleaseMouse(0);
  RunFrames(1);
  EXPECT_EQ(stop->count, 1);
}

TEST_F(InputTest, ATapAddsTheStepEachFrameForItsDurationThenClears) {
  auto& tap = world().CreateObject("Tap").AddComponent<Providers::TapInputProvider>();
  input().PressMouse(0);
  RunFrames(1);
  input().ReleaseMouse(0);
  EXPECT_FLOAT_EQ(tap.Value, 2.0f) << "sensitivity 2 × multiplier 1 in the press frame";
  EXPECT_TRUE(tap.IsPointerDown);
  int frames = 1;
  // The value climbs by 2 in each further frame (2, 4, 6 and so on) until it drops to 0. The bound
  // of 20 frames ends the loop if it never clears.
  while (tap.Value != 0.0f && frames < 20) {
    const float before = tap.Value;
    RunFrames(1);
    ++frames;
    if (tap.Value != 0.0f) {
      EXPECT_FLOAT_EQ(tap.Value - before, 2.0f);
    }
  }
  EXPECT_EQ(tap.Value, 0.0f);
  // At 60 frames a second 0.1 s is 6 frames; the tolerance of 1.5 frames accepts 5 to 7, as
  // rounding may shift the end by a frame.
  EXPECT_NEAR((frames - 1) / 60.0f, 0.1f, 1.5f / 60.0f) << "for about 0.1 s";
  EXPECT_FALSE(tap.IsPointerDown);
}

TEST_F(InputTest, AHoldGrowsFromItsTapDurationAndAShortPressGivesTwoTaps) {
  auto& hold = world().CreateObject("Hold").AddComponent<Providers::HoldInputProvider>();
  hold.SetHoldMultiplier(0.5f);
  input().PressMouse(0);
  // Long enough for the press to outlast the tap phase and count as held; growth is measured from
  // there, so the tap's own share stays out of it.
  RunFor(0.2f);
  ASSERT_TRUE(hold.IsHeld());
  const float before = hold.Value;
  RunFrames(10);
  // Ten frames at 2 × 0.5 give a gain of 10.
  EXPECT_NEAR(hold.Value - before, 10 * 2.0f * 0.5f, 1e-3f) << "sensitivity × hold multiplier a frame";
  input().ReleaseMouse(0);
  RunFrames(1);
  EXPECT_EQ(hold.Value, 0.0f);
  EXPECT_FALSE(hold.IsHeld());

  input().PressMouse(0);
  RunFrames(1);
  input().ReleaseMouse(0);
  RunFrames(1);
  // Press and release each give an impulse of 2, hence 4. The long hold above ended at 0 instead,
  // so only a short press gets the second impulse.
  EXPECT_FLOAT_EQ(hold.Value, 4.0f) << "the release adds a second tap impulse to the first";
}

TEST_F(InputTest, AnUpwardSwipeGivesAPositiveValueCappedAtItsMaximum) {
  Engine::GameObject& cameraObject = world().CreateObject("Camera");
  cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
  cameraObject.AddComponent<Engine::Camera>();
  auto& swipe = world().CreateObject("Swipe").AddComponent<Providers::SwipeInputProvider>();
  input().SetMousePosition({540.0f, 900.0f});
  input().PressMouse(0);
  RunFrames(1);
  // Ten pixels upward give a value inside the range, while the later jump of 590 pixels goes far
  // beyond it and must stop at 30.
  input().SetMousePosition({540.0f, 910.0f});
  RunFrames(1);
  EXPECT_GT(swipe.Value, 0.0f);
  EXPECT_LT(swipe.Value, 30.0f);
  input().SetMousePosition({540.0f, 1500.0f});
  RunFrames(1);
  EXPECT_FLOAT_EQ(swipe.Value, 30.0f) << "capped";
  input().ReleaseMouse(0);
  RunFrames(1);
  EXPECT_EQ(swipe.Value, 0.0f);
}

}  // namespace
