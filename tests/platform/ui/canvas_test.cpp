/*
 * Checks the conversions between screen points, canvas units and world points, and how rectangles
 * keep their place when the screen changes size. The first test runs a table of scaling modes on
 * overlay canvases; the second sends the same kind of point through a camera, for which
 * `FakeCamera` supplies the rays. The last one resizes the screen under anchored, stretched and
 * directly moved rectangles. Where a result depends on the canvas placing itself or on a new
 * resolution, a frame is run before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/screen.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/expect_near.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Testing::EngineTest;
using Testing::ExpectNear;

/// A perspective camera at (0, 0, -10) looking along +z with a 90 degree vertical view.
class FakeCamera : public Engine::Component {
 public:
  // Has to match the resolution the test gives the screen, or the rays would miss the points the
  // canvas works out.
  Vector2 screen{1000, 2000};
  // Maps the pixel to -1..1 on both axes and narrows x by the aspect; at 90 degrees the view
  // reaches 1 up and down at distance 1. For (750, 1500) the direction is (0.25, 0.5, 1), which
  // from z = -10 meets the plane z = 0 at (2.5, 5, 0).
  Engine::Ray ScreenPointToRay(Vector3 p) const {
    float aspect = screen.x / screen.y;
    Vector3 direction{(p.x / screen.x * 2 - 1) * aspect, p.y / screen.y * 2 - 1, 1};
    return Engine::Ray(transform().Position(), direction);
  }
};

using CanvasTest = EngineTest;

TEST_F(CanvasTest, ScreenPointsMapToCanvasUnitsOnAScaledCanvas) {
  // A corner box 100 x 100 hangs from the canvas's top-right corner (anchors and pivot (1, 1)).
  const struct {
    const char* name;
    Vector2 screen;
    Engine::CanvasScaleMode mode;
    // 0 follows the width, 1 the height. The square screen has ratios 1080 / 1080 = 1 and 1080 /
    // 1920 = 0.5625; halfway in log space is the square root of their product, 0.75, where a plain
    // average would give 0.78125.
    float match;
    float constantFactor;
    float scale;
    // The screen divided by the scale: 1080 / 0.75 = 1440.
    Vector2 canvasSize;
    Vector2 point;
    // Measured from the canvas's centre, in canvas units: the point (0, 540) is 540 pixels left of
    // the centre, and 540 / 0.75 = 720.
    Vector2 local;
  } cases[] = {
      {"half-size screen, match width",
       {540, 960},
       Engine::CanvasScaleMode::ScaleWithScreenSize,
       0,
       1,
       0.5f,
       {1080, 1920},
       {270, 480},
       {0, 0}},
      {"half-size screen, bottom-left corner",
       {540, 960},
       Engine::CanvasScaleMode::ScaleWithScreenSize,
       0,
       1,
       0.5f,
       {1080, 1920},
       {0, 0},
       {-540, -960}},
      {"square screen, match height",
       {1080, 1080},
       Engine::CanvasScaleMode::ScaleWithScreenSize,
       1,
       1,
       0.5625f,
       {1920, 1920},
       {1080, 1080},
       {960, 960}},
      {"square screen, half way blends in log space",
       {1080, 1080},
       Engine::CanvasScaleMode::ScaleWithScreenSize,
       0.5f,
       1,
       0.75f,
       {1440, 1440},
       {0, 540},
       {-720, 0}},
      {"constant pixel size of 2",
       {1000, 2000},
       Engine::CanvasScaleMode::ConstantPixelSize,
       0,
       2,
       2.0f,
       {500, 1000},
       {1000, 0},
       {250, -500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& canvas = Testing::MakeOverlayCanvas(world(), c.screen);
    canvas.SetScaleMode(c.mode);
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchWidthOrHeight(c.match);
    canvas.SetScaleFactor(c.constantFactor);
    Engine::RectTransform& corner = Engine::CreateUIObject(world(), "Corner", &canvas.rectTransform());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({0, 0});

    // No frame is run after the setters, so scale, size and conversions have to be right as soon
    // as they are asked for.
    EXPECT_NEAR(canvas.EffectiveScaleFactor(), c.scale, 1e-4f);
    Vector2 local{0.0f};
    ASSERT_TRUE(canvas.ScreenPointToLocalPoint(canvas.rectTransform(), c.point, local));
    ExpectNear(canvas.rectTransform().Size(), c.canvasSize);
    ExpectNear(local, c.local);
    // 50 canvas units in from the screen's top-right corner is (-50, -50) in the corner box.
    Vector2 inset = c.screen - Vector2{50 * c.scale};
    // At scale 0.5 the inset is 25 pixels, so the point tested is (515, 935). The corner box's
    // local origin is its pivot, the top-right corner, hence the negative result.
    ASSERT_TRUE(canvas.ScreenPointToLocalPoint(corner, inset, local));
    ExpectNear(local, {-50, -50});
    EXPECT_TRUE(
        Engine::RectTransformUtility::RectangleContainsScreenPoint(corner, inset, canvas.EventCamera()));
    // The screen's centre is at least 250 canvas units from either edge, far outside a box of 100.
    EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(corner, c.screen * 0.5f, {}));
    world().DestroyImmediate(canvas.gameObject());
  }
}

TEST_F(CanvasTest, ACameraCanvasConvertsThroughItsCamera) {
  // The cross mark's way: screen point -> local point of the canvas -> the canvas's world point.
  world().System<Engine::Screen>().SetResolution(1000, 2000);
  auto& camera = world().CreateObject("Camera").AddComponent<FakeCamera>();
  camera.transform().SetPosition({0, 0, -10});
  auto& canvas = world().CreateObject("Canvas").AddComponent<Engine::Canvas>();
  canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(Engine::UICamera::Of(camera));
  // Equal to the camera's distance from the origin, which puts the canvas on the plane z = 0.
  canvas.SetPlaneDistance(10);
  RunFrames(1);

  // The view is 10 x 20 world units at the plane z = 0, so one canvas unit is 0.01.
  ExpectNear(canvas.transform().Position(), {0, 0, 0});
  ExpectNear(canvas.transform().LossyScale(), Vector3{0.01f});
  Vector2 local{0.0f};
  // The screen's centre is (500, 1000) and one canvas unit is one pixel here, so the local point
  // is simply the difference.
  ASSERT_TRUE(canvas.ScreenPointToLocalPoint(canvas.rectTransform(), {750, 1500}, local));
  ExpectNear(local, {250, 500});
  ExpectNear(canvas.transform().TransformPoint({local, 0}), {2.5f, 5, 0});
  Vector3 point{0.0f};
  // Goes straight from the screen to the world and must agree with the two-step way above: 250 *
  // 0.01 = 2.5.
  ASSERT_TRUE(Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
      canvas.rectTransform(), {750, 1500}, canvas.EventCamera(), point));
  ExpectNear(point, {2.5f, 5, 0});

  // A destroyed camera leaves the canvas an overlay.
  world().DestroyImmediate(camera.gameObject());
  // The canvas takes up its new place in a frame, not at the moment the camera goes.
  RunFrames(1);
  EXPECT_FALSE(canvas.WorldCamera());
  // An overlay is centred on the screen in pixels, so its position is half the resolution.
  ExpectNear(canvas.transform().Position(), {500, 1000, 0});
}

TEST_F(CanvasTest, AnchoredPlacesFollowAResizedScreenAndDirectMovesStay) {
  auto& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  // "Badge" hangs 20 right and 30 down from the top-left corner; "Moved" is placed by moving its transform.
  Engine::RectTransform& badge = Engine::CreateUIObject(world(), "Badge", &canvas.rectTransform());
  badge.SetAnchors({0, 1}, {0, 1});
  badge.SetPivot({0, 1});
  badge.SetSizeDelta({100, 50});
  badge.SetAnchoredPosition({20, -30});
  Engine::RectTransform& stretched = Engine::CreateUIObject(world(), "Stretched", &canvas.rectTransform());
  stretched.Stretch();
  Engine::RectTransform& moved = Engine::CreateUIObject(world(), "Moved", &canvas.rectTransform());
  // Bypasses the anchored position on purpose; after the frame below, the rectangle must have
  // taken this place over as its own.
  moved.transform().SetLocalPosition({100, 200, 0});
  RunFrames(1);
  // Corner 1 is the top-left one: 2000 - 30 = 1970, and 1200 - 30 = 1170 after the resize.
  ExpectNear(Vector2(badge.WorldCorners()[1]), {20, 1970});
  ExpectNear(moved.AnchoredPosition(), {100, 200});

  world().System<Engine::Screen>().SetResolution(800, 1200);
  RunFrames(1);
  ExpectNear(Vector2(badge.WorldCorners()[1]), {20, 1170});
  ExpectNear(badge.AnchoredPosition(), {20, -30});
  ExpectNear(stretched.Size(), {800, 1200});
  ExpectNear(moved.AnchoredPosition(), {100, 200});
  // The offset from the centre stays (100, 200) while the centre moves from (500, 1000) to (400,
  // 600), so the place on screen changes.
  ExpectNear(Vector2(moved.transform().Position()), {500, 800});
}

}  // namespace
