/*
 * Raises the cross event with the pointer at chosen places and checks where the mark appears and
 * that it is switched off and on anew. A probe on the cross records each enable and disable in
 * order.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_camera.h"
#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector2;

class CancelDrawingCrossTest : public Testing::DrawingSceneTest {};

TEST_F(CancelDrawingCrossTest, TheMarkAppearsAnewUnderThePointer) {
  const struct {
    const char* name;
    bool cameraCanvas;
    Vector2 pointer;
  } cases[] = {
      {"overlay canvas", false, {300.0f, 400.0f}},
      {"overlay canvas, another point", false, {1000.0f, 1800.0f}},
      {"canvas in front of the camera", true, {200.0f, 1500.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    if (c.cameraCanvas) {
      canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(Engine::UICamera::Of(*camera));
      canvas->SetPlaneDistance(10.0f);
    }
    RunFrames(1);
    PointerMove(c.pointer);

    // No frame runs between the pointer's move and the checks, so the mark has to be placed within
    // the Raise call.
    assets.showCrossFault->Raise();

    ASSERT_TRUE(cross->ActiveSelf());
    // Deactivated and activated again, so its appearance starts over.
    EXPECT_EQ(crossProbe->calls, (std::vector<std::string>{"enabled"}));
    const Engine::Vector3 mark = cross->transform().Position();
    // On a camera canvas the mark is a point in the world and must be projected; on an overlay
    // canvas its position is already in pixels.
    const Vector2 seen = c.cameraCanvas ? ScreenOf(mark) : Vector2{mark.x, mark.y};
    EXPECT_NEAR(seen.x, c.pointer.x, 0.05f);
    EXPECT_NEAR(seen.y, c.pointer.y, 0.05f);

    // Shown again while visible: it goes off and on.
    crossProbe->calls.clear();
    assets.showCrossFault->Raise();
    EXPECT_EQ(crossProbe->calls, (std::vector<std::string>{"disabled", "enabled"}));
  }
}

}  // namespace
