// The capture tools of --capture: the hand follows the pointer and H hides it, V asks for the next
// visual theme, and the placeholder camera is gone after the first frame.

#include "content/capture/capture_tools.h"

#include <gtest/gtest.h>

#include "gameplay/capture/hand_simulator.h"
#include "gameplay/capture/visual_switcher.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace {

class CaptureToolsTest : public Testing::EngineTest {};

TEST_F(CaptureToolsTest, TheHandFollowsThePointerAndTheKeysDriveTheTools) {
  int themes = 0;
  Quillon::Capture::VisualSwitcher::SetNextVisualHook([&themes] { ++themes; });
  Content::Capture::AddCaptureTools(world());
  input().SetMousePosition({200.0f, 300.0f});
  RunFrames(1);
  EXPECT_EQ(world().Find("PlaceholderCamera"), nullptr) << "not the main camera: it removed itself";
  auto* hand = world().FindObjectOfType<Quillon::Capture::HandSimulator>();
  ASSERT_NE(hand, nullptr);
  const Engine::Vector3 first = hand->transform().Position();
  input().SetMousePosition({260.0f, 420.0f});
  RunFrames(1);
  EXPECT_NE(hand->transform().Position(), first) << "it follows the pointer";

  TapKey(Engine::KeyCode::H);
  EXPECT_FALSE(hand->gameObject().ActiveSelf());
  TapKey(Engine::KeyCode::V);
  EXPECT_EQ(themes, 1);
  ExpectNoErrors();
}

}  // namespace
