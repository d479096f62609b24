/*
 * Runs the capture helpers in a live world and checks what they leave behind. The hand is compared
 * with the canvas point under the pointer, a placeholder camera is checked for surviving its first
 * frame, and the visual switcher is checked through a counting hook. Input and time go through the
 * engine fixture, so a changed pointer has an effect on the hand once a frame has run.
 */
#include <gtest/gtest.h>

#include "gameplay/capture/dummy_camera.h"
#include "gameplay/capture/hand_simulator.h"
#include "gameplay/capture/visual_switcher.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Quillon::Capture;

class CaptureTest : public Testing::EngineTest {
 protected:
  /// Where the canvas puts a point under `screen`.
  Engine::Vector3 CanvasPoint(Engine::Canvas& canvas, Engine::Vector2 screen) {
    Engine::Vector3 point{0.0f};
    // A failed conversion is reported here but does not stop the test, so the caller still gets a
    // point to compare.
    EXPECT_TRUE(Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        canvas.rectTransform(), screen, canvas.EventCamera(), point));
    return point;
  }
};

TEST_F(CaptureTest, TheHandFollowsThePointerOnlyWhileShown) {
  Engine::GameObject& root = world().CreateObject("Capture");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  Engine::RectTransform& handRect = Engine::CreateUIObject(world(), "Hand", &canvas.rectTransform());
  auto& hand = handRect.gameObject().AddComponent<HandSimulator>();
  EXPECT_EQ(hand.GetCanvas(), &canvas) << "the canvas above it";

  input().SetMousePosition({300.0f, 500.0f});
  RunFrames(1);
  const Engine::Vector3 first = CanvasPoint(canvas, {300.0f, 500.0f});
  EXPECT_NEAR(glm::distance(hand.transform().Position(), first), 0.0f, 1e-3f);

  // SwitchVisible toggles: this first call deactivates the hand's own object, and the second one
  // further down activates it again.
  hand.SwitchVisible();
  EXPECT_FALSE(hand.gameObject().ActiveSelf());
  input().SetMousePosition({700.0f, 100.0f});
  RunFrames(2);
  EXPECT_NEAR(glm::distance(hand.transform().Position(), first), 0.0f, 1e-3f) << "hidden, it stays";

  hand.SwitchVisible();
  RunFrames(1);
  EXPECT_NEAR(glm::distance(hand.transform().Position(), CanvasPoint(canvas, {700.0f, 100.0f})), 0.0f, 1e-3f)
      << "shown again, under the pointer on the next frame";
}

TEST_F(CaptureTest, APlaceholderCameraGoesUnlessItIsTheMainOne) {
  const struct {
    const char* name;
    bool otherMain;  // another camera tagged main exists
    bool kept;
  } cases[] = {{"another camera is main", true, false}, {"the placeholder is main", false, true}};
  for (const auto& c : cases) {
    Engine::GameObject* other = nullptr;
    // The Ref turns false once its object is destroyed, which is how the test learns whether the
    // placeholder was kept.
    Engine::Ref<Engine::GameObject> placeholder;
    world().Construct([&] {
      if (c.otherMain) {
        other = &world().CreateObject("Main Camera");
        other->SetTag(std::string(Engine::Camera::kMainCameraTag));
        other->AddComponent<Engine::Camera>();
      }
      Engine::GameObject& dummy = world().CreateObject("Placeholder");
      // Just one camera carries the main tag in either case, so the two cases differ in who holds
      // it.
      if (!c.otherMain) dummy.SetTag(std::string(Engine::Camera::kMainCameraTag));
      dummy.AddComponent<Engine::Camera>();
      dummy.AddComponent<DummyCamera>();
      placeholder = &dummy;
    });
    RunFrames(1);
    EXPECT_EQ(static_cast<bool>(placeholder), c.kept) << c.name;
    if (other != nullptr) {
      EXPECT_EQ(Engine::Camera::Main(world()), other->GetComponent<Engine::Camera>()) << c.name;
    }
    // Both cameras go before the next case, because a leftover camera tagged main would change its
    // outcome.
    if (other != nullptr) world().Destroy(*other);
    if (placeholder) world().Destroy(*placeholder);
    RunFrames(1);
  }
}

TEST_F(CaptureTest, TheVisualSwitcherCallsItsHook) {
  auto& switcher = world().CreateObject("Switcher").AddComponent<VisualSwitcher>();
  switcher.SwitchVisual();  // no hook yet: nothing
  int switched = 0;
  // The hook is set on the class and not on this switcher, yet a switcher made earlier calls it:
  // two calls, a count of 2.
  VisualSwitcher::SetNextVisualHook([&] { ++switched; });
  switcher.SwitchVisual();
  switcher.SwitchVisual();
  EXPECT_EQ(switched, 2);
}

}  // namespace
