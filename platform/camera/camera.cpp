/*
 * Picks the camera to view a world through and converts points between world, viewport and screen
 * space. Viewport coordinates run from 0 to 1 across the camera's rectangle, screen coordinates
 * are pixels, and z carries the depth in front of the camera through each step. Screen conversions
 * go through the viewport ones, which share PixelRect, Aspect and TanHalfFov, so a change of
 * screen size or rectangle takes effect at the next call. The setters reject or clamp values that
 * would break these divisions.
 */
#include "platform/camera/camera.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/camera/screen.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
/// Depths closer to the camera plane than this are treated as this, so a point on the plane maps far
/// off the screen instead of to infinity.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// Finding cameras ----------------------------------------------------------------------------------

namespace {
// A requested destruction is looked for on the object and on each of its ancestors, so a camera
// below a parent that is about to go is passed over as well.
bool Leaving(const Transform* transform) {
  for (; transform != nullptr; transform = transform->Parent())
    if (transform->gameObject().IsDestroyRequested()) return true;
  return false;
}
}  // namespace

Camera* Camera::Main(World& world) {
  // The registry holds the enabled cameras of active objects, so a frame need not walk every object;
  // with more than one candidate the first in the world's object order wins.
  RendererRegistry& registry = world.System<RendererRegistry>();
  Camera* found = nullptr;
  int candidates = 0;
  registry.ForEachCamera([&](Camera& camera) {
    if (camera.gameObject().CompareTag(kMainCameraTag) && !Leaving(&camera.transform())) {
      found = &camera;
      ++candidates;
    }
  });
  if (candidates == 1) return found;
  if (candidates > 1) return Main(registry.Lists().cameras);
  // None enabled yet (say, while the objects of a batch are still being created): look at them all.
  return Main(world.FindObjectsOfType<Camera>());
}

Camera* Camera::Main(std::span<Camera* const> cameras) {
  // Takes the first match in the order of the span, so the caller's ordering decides between
  // several tagged cameras.
  for (Camera* camera : cameras)
    if (camera != nullptr && camera->Enabled() && camera->gameObject().CompareTag(kMainCameraTag) &&
        !Leaving(&camera->transform()))
      return camera;
  return nullptr;
}

Camera* Camera::Main() {
  return Main(World::Current());
}

void Camera::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void Camera::OnDisabled() {
  _renderSlot.Leave();
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->Enabled(); });
  // The stable sort keeps cameras of equal depth in the order in which the world listed them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

// Settings -----------------------------------------------------------------------------------------

void Camera::SetFieldOfView(float degrees) {
  // std::clamp would let NaN through, and every later conversion would then yield NaN.
  if (std::isnan(degrees))
    throw std::invalid_argument("Camera.SetFieldOfView: the angle is not a number (got NaN)");
  _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negated comparison so that NaN is rejected too; the same form guards the clip
  // planes and the rectangle.
  if (!(size > 0.0f))
    throw std::invalid_argument(
        fmt::format("Camera.SetOrthographicSize: the size must be greater than 0 (got {})", size));
  _orthographicSize = size;
}

void Camera::SetNearClipPlane(float distance) {
  // Each plane is checked against the current other one, so the order of calls matters: to go from
  // 1 and 10 to 20 and 50, set the far plane first, since a near plane of 20 is refused while the
  // far one is 10.
  if (!(distance > 0.0f) || !(distance < _far))
    throw std::invalid_argument(fmt::format(
        "Camera.SetNearClipPlane: the near plane must lie between 0 and the far plane {} (got {})", _far,
        distance));
  _near = distance;
}

void Camera::SetFarClipPlane(float distance) {
  if (!(distance > _near))
    throw std::invalid_argument(fmt::format(
        "Camera.SetFarClipPlane: the far plane must lie beyond the near plane {} (got {})", _near, distance));
  _far = distance;
}

bool Camera::DrawsLayer(int layer) const {
  // A shift by a negative count or by 32 and more is undefined, so such layers are answered before
  // the shift. With mask 8, only layer 3 gives true.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(_cullingMask) >> static_cast<unsigned>(layer) & 1u) != 0;
}

void Camera::SetRect(Vector4 rect) {
  float x0 = std::clamp(rect.x, 0.0f, 1.0f);
  float y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the width and height, so a part outside the screen is cut off: x
  // -0.25 with width 0.75 becomes x 0 with width 0.5.
  float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
  float y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
  if (!(x1 > x0) || !(y1 > y0))
    throw std::invalid_argument(
        fmt::format("Camera.SetRect: the rectangle leaves nothing of the screen (got {}, {}, {}, {})", rect.x,
                    rect.y, rect.z, rect.w));
  _rect = {x0, y0, x1 - x0, y1 - y0};
}

Vector4 Camera::PixelRect() const {
  Vector2 size = world().System<Screen>().Size();
  return {_rect.x * size.x, _rect.y * size.y, _rect.z * size.x, _rect.w * size.y};
}

float Camera::Aspect() const {
  Vector4 pixels = PixelRect();
  // Uses the pixels of the camera's own rectangle: the left half of a 1600 by 900 screen gives 800
  // / 900, about 0.89.
  return pixels.z / pixels.w;
}

float Camera::TanHalfFov() const {
  return std::tan(_fieldOfView * kDegToRad * 0.5f);
}

// Conversions --------------------------------------------------------------------------------------

Vector3 Camera::ViewportToCamera(Vector2 viewport, float depth) const {
  float nx = viewport.x * 2.0f - 1.0f;
  float ny = viewport.y * 2.0f - 1.0f;
  // In perspective the visible half height grows with depth: at a 90 degree field of view it is 5
  // at depth 5. An orthographic view has the same half height at any depth.
  float halfHeight = _orthographic ? _orthographicSize : TanHalfFov() * depth;
  return {nx * halfHeight * Aspect(), ny * halfHeight, depth};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Quaternion rotation = transform().Rotation();
  Vector3 onNear = ViewportToCamera({viewport.x, viewport.y}, _near);
  Vector3 origin = transform().Position() + rotation * onNear;
  // The camera sits at the origin of its own space, so in perspective the point on the near plane
  // is also the direction through it. Orthographic rays are parallel and differ only in origin.
  Vector3 direction = rotation * (_orthographic ? Axis::Forward : onNear);
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 c = glm::inverse(transform().Rotation()) * (world - transform().Position());
  float halfHeight = _orthographicSize;
  if (!_orthographic) {
    // copysign keeps the side of the plane. A point behind the camera has a negative halfHeight,
    // which mirrors x and y, so callers must check that the returned z is positive before using
    // them.
    float depth = std::abs(c.z) < kMinDepth ? std::copysign(kMinDepth, c.z) : c.z;
    halfHeight = TanHalfFov() * depth;
  }
  float nx = c.x / (halfHeight * Aspect());
  float ny = c.y / halfHeight;
  // For a 90 degree field of view and aspect 1, the camera-space point (1, 0, 2) has nx 0.5 and
  // maps to (0.75, 0.5, 2).
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return transform().Position() +
         transform().Rotation() * ViewportToCamera({viewport.x, viewport.y}, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Vector4 r = PixelRect();
  // The rectangle's offset is removed before scaling: with r.x 400 and r.z 800, screen x 600
  // becomes 0.25. Points outside the rectangle fall outside 0 to 1 and are not clamped.
  return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Vector4 r = PixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

// Matrices -----------------------------------------------------------------------------------------

Matrix4 Camera::CameraToWorldMatrix() const {
  Matrix4 m = glm::translate(Matrix4{1.0f}, transform().Position()) * glm::mat4_cast(transform().Rotation());
  // The conversions above look along +Z, while the right-handed projections below expect a view
  // along -Z; the flip of Z joins the two.
  return glm::scale(m, Vector3{1.0f, 1.0f, -1.0f});
}

Matrix4 Camera::WorldToCameraMatrix() const {
  return glm::inverse(CameraToWorldMatrix());
}

Matrix4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (_orthographic) {
    float h = _orthographicSize;
    // Both projections map depth to -1 at the near plane and 1 at the far plane, the OpenGL
    // convention.
    return glm::orthoRH_NO(-h * aspect, h * aspect, -h, h, _near, _far);
  }
  return glm::perspectiveRH_NO(_fieldOfView * kDegToRad, aspect, _near, _far);
}

}  // namespace Engine
