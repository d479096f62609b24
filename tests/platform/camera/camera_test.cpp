/*
 * Checks a camera's conversions between world, viewport and screen against worked points, and how
 * cameras are chosen, ordered and limited by their settings. Cameras take the resolution from the
 * world's Screen system, so the conversion test sets it before it converts anything. Each row of
 * its table ties one pixel and depth to one world point, and the ray, the direct conversions and
 * the matrices all have to agree on it. The remaining tests look at the main camera, drawing
 * order, culling and refused values.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Compares each axis on its own with an absolute tolerance, and names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

class CameraTest : public Testing::EngineTest {
 protected:
  // Angles are in degrees. The default tag keeps a camera from counting as the main one unless a
  // test asks for it.
  Engine::Camera& MakeCamera(Vector3 position, Vector3 euler, std::string tag = "Untagged") {
    auto& object = world().CreateObject("Camera");
    object.SetTag(std::move(tag));
    object.transform().SetPositionAndRotation(position, Engine::FromEuler(euler));
    return object.AddComponent<Engine::Camera>();
  }
};

TEST_F(CameraTest, ScreenRaysMeetTheExpectedWorldPointsAndEveryConversionInvertsThem) {
  // Half of the default 60 degree vertical field of view. At depth 10 the top edge of the view
  // lies 10 * tan30, about 5.77, above its centre; the half width is that times width over height.
  const float tan30 = std::tan(glm::radians(30.0f));
  const float portrait = 1080.0f / 1920.0f;
  const struct {
    const char* name;
    bool orthographic;
    Vector2 screenSize;
    // Left, bottom, width and height as fractions of the screen. {0.5, 0, 0.5, 1} on 1080 pixels
    // covers 540 to 1080, so its centre is at pixel 810.
    Vector4 rect;
    Vector3 position;
    Vector3 euler;
    Vector2 screen;
    // Measured along the camera's forward axis, not along the ray: the top edge point at depth 10
    // has z = 10 though it is farther than 10 from the camera. In the orthographic rows depth does
    // not change x and y, and the default half height is 5, which gives a half width of 5 * 0.5625
    // = 2.8125.
    float depth;
    Vector3 world;
  } cases[] = {
      // clang-format off
      // name                                      ortho  screen        rect             position   euler       screen       depth  world
      {"perspective, centre",                       false, {1080, 1920}, {0, 0, 1, 1},    {0, 0, 0}, {0, 0, 0},  {540, 960},  10, {0, 0, 10}},
      {"perspective, top edge",                     false, {1080, 1920}, {0, 0, 1, 1},    {0, 0, 0}, {0, 0, 0},  {540, 1920}, 10, {0, 10 * tan30, 10}},
      {"perspective, bottom-left corner",           false, {1080, 1920}, {0, 0, 1, 1},    {0, 0, 0}, {0, 0, 0},  {0, 0},      4,  {-4 * tan30 * portrait, -4 * tan30, 4}},
      {"perspective, turned right and moved",       false, {1080, 1920}, {0, 0, 1, 1},    {1, 2, 3}, {0, 90, 0}, {540, 960},  10, {11, 2, 3}},
      {"perspective, looking down: top is +z",      false, {1080, 1920}, {0, 0, 1, 1},    {0, 10, 0}, {90, 0, 0}, {540, 1920}, 10, {0, 0, 10 * tan30}},
      {"perspective, landscape screen, right edge", false, {1920, 1080}, {0, 0, 1, 1},    {0, 0, 0}, {0, 0, 0},  {1920, 540}, 10, {10 * tan30 * 1920 / 1080, 0, 10}},
      {"perspective, right half of the screen",     false, {1080, 1920}, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {0, 0, 0}, {810, 960},  10, {0, 0, 10}},
      {"orthographic, top-right corner",            true,  {1080, 1920}, {0, 0, 1, 1},    {0, 0, 0}, {0, 0, 0},  {1080, 1920}, 7, {5 * portrait, 5, 7}},
      {"orthographic, looking down, left edge",     true,  {1080, 1920}, {0, 0, 1, 1},    {0, 10, 0}, {90, 0, 0}, {0, 960},    10, {-5 * portrait, 0, 0}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world().System<Engine::Screen>().SetResolution(static_cast<int>(c.screenSize.x),
                                                   static_cast<int>(c.screenSize.y));
    auto& camera = MakeCamera(c.position, c.euler);
    camera.SetOrthographic(c.orthographic);
    camera.SetRect(c.rect);
    // Lets the near plane check work for turned cameras as well, where depth does not run along
    // the world's z axis.
    const Vector3 forward = camera.transform().Forward();

    Engine::Ray ray = camera.ScreenPointToRay({c.screen, 0});
    EXPECT_NEAR(glm::dot(ray.origin - c.position, forward), camera.NearClipPlane(), 1e-4f)
        << "the ray starts on the near plane";
    Vector3 along = c.world - ray.origin;
    // With a direction of length 1, the dot product is the distance along the ray to the spot
    // nearest the expected point. That spot equals the point only if the ray passes through it.
    ExpectNear(ray.GetPoint(glm::dot(along, ray.direction)), c.world, 1e-3f,
               "the ray passes through the point");
    // A ray pointing the opposite way would pass the check above too, so the point must also lie
    // ahead of the origin.
    EXPECT_GT(glm::dot(along, ray.direction), 0.0f);

    // The tolerance here is in pixels for x and y, hence wider than the one for world units.
    ExpectNear(camera.WorldToScreenPoint(c.world), {c.screen, c.depth}, 1e-2f, "WorldToScreenPoint");
    ExpectNear(camera.ScreenToWorldPoint({c.screen, c.depth}), c.world, 1e-3f, "ScreenToWorldPoint");
    // Going through the viewport must carry the depth along, or the way back to the world would
    // land on another plane.
    Vector3 viewport = camera.ScreenToViewportPoint({c.screen, c.depth});
    ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, 1e-3f, "ViewportToWorldPoint");

    // The front-end's matrices put the point at the same pixel, with eye-space depth along −z.
    Vector4 eye = camera.WorldToCameraMatrix() * Vector4{c.world, 1};
    EXPECT_NEAR(eye.z, -c.depth, 1e-3f);
    Vector4 clip = camera.ProjectionMatrix() * eye;
    Vector4 pixels = camera.PixelRect();
    // Dividing by w gives -1 to 1 across the view; adding 1 and halving gives 0 to 1, which is
    // then scaled and shifted by the pixel rectangle. For the right half of the screen, a centre
    // of 0 becomes 540 + 0.5 * 540 = 810.
    Vector2 fromMatrices{pixels.x + (clip.x / clip.w + 1) * 0.5f * pixels.z,
                         pixels.y + (clip.y / clip.w + 1) * 0.5f * pixels.w};
    EXPECT_NEAR(fromMatrices.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(fromMatrices.y, c.screen.y, 1e-2f);
    // Removed at once, so the next case does not share the world with this camera.
    world().DestroyImmediate(camera.gameObject());
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Engine::Camera::Main(world()), nullptr);
  // Enabled and active but untagged, so it must never be picked, although it was made first.
  MakeCamera({0, 0, 0}, {0, 0, 0});
  auto& disabled = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  disabled.SetEnabled(false);
  auto& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  auto& second = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Engine::Camera::Main(world()), &first);
  EXPECT_EQ(Engine::Camera::Main(), &first) << "the running world's main camera";
  first.gameObject().SetActive(false);
  EXPECT_EQ(Engine::Camera::Main(world()), &second);
  // A camera whose object, or a parent of it, goes at the end of the frame is not main any more:
  // a level replaced mid-frame hands over to the new level's camera at once.
  auto& parent = world().CreateObject("OldLevel");
  // The camera itself is not destroyed, only put under an object that is.
  second.transform().SetParent(&parent.transform());
  auto& next = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  // Destruction waits for the end of the frame and no frame runs here, so the second camera still
  // exists when the next line passes it over.
  world().Destroy(parent);
  EXPECT_EQ(Engine::Camera::Main(world()), &next);
  next.SetEnabled(false);
  // One tagged camera is inactive, one is going with its parent and two are disabled, which leaves
  // none.
  EXPECT_EQ(Engine::Camera::Main(world()), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndCullByLayer) {
  auto& back = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto& front = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto& middle = MakeCamera({0, 0, 0}, {0, 0, 0});
  back.SetDepth(-1);
  front.SetDepth(5);
  // The middle camera keeps its default depth, which falls between -1 and 5. It was made last, so
  // creation order alone would give a different list.
  EXPECT_EQ(Engine::Camera::AllCameras(world()), (std::vector<Engine::Camera*>{&back, &middle, &front}));
  front.SetCullingMask(1 << 5);
  EXPECT_TRUE(front.DrawsLayer(5));
  EXPECT_FALSE(front.DrawsLayer(0));
  EXPECT_TRUE(back.DrawsLayer(31)) << "the default mask draws every layer";
}

TEST_F(CameraTest, SettingsThatMakeNoViewAreRefused) {
  auto& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto& screen = world().System<Engine::Screen>();
  EXPECT_EQ(screen.Size(), (Vector2{1080, 1920})) << "a headless world has a portrait phone screen";
  EXPECT_THROW(camera.SetNearClipPlane(0), std::invalid_argument);
  // A far plane equal to the near one is refused as well, since nothing would lie between them.
  EXPECT_THROW(camera.SetFarClipPlane(camera.NearClipPlane()), std::invalid_argument);
  EXPECT_THROW(camera.SetOrthographicSize(0), std::invalid_argument);
  // A rectangle starting at 1.5 lies wholly beyond the right edge of the screen.
  EXPECT_THROW(camera.SetRect({1.5f, 0, 1, 1}), std::invalid_argument);
  EXPECT_THROW(screen.SetResolution(0, 100), std::invalid_argument);
  // Unlike the settings above, the field of view is clamped, so 500 becomes 179 and nothing is
  // thrown.
  camera.SetFieldOfView(500);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
}

}  // namespace
