/*
 * Turns a box in an object's local space into its world height range and its outline on x/z. Both
 * are worked out from the transform on each call, so no stored result can go stale when the object
 * moves. Changes to the box bump a version and, while the obstacle is registered, are reported to
 * the navigation system.
 */
#include "platform/navigation/nav_obstacle.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"

namespace Engine {

void NavObstacle::SetCenter(Vector3 center) {
  _center = center;
  Changed();
}

void NavObstacle::SetSize(Vector3 size) {
  // Written as a negated >= so that NaN is rejected too.
  if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f))
    throw std::invalid_argument(fmt::format(
        "NavObstacle.SetSize: the size must not be negative (got {}, {}, {})", size.x, size.y, size.z));
  _size = size;
  Changed();
}

void NavObstacle::Changed() {
  ++_version;
  // Only an enabled obstacle carves; one that is enabled later is noticed as it joins.
  if (_navPlace != NavigationSystem::kNoPlace) world().System<NavigationSystem>().ObstacleChanged();
}

namespace {
/// The box's centre and half axes in the world.
void WorldBox(const Transform& t, Vector3 center, Vector3 size, Vector3& c, Vector3 (&half)[3]) {
  // With w = 1 the centre takes on the object's position; w = 0 keeps it out of the half axes.
  const Matrix4& m = t.LocalToWorld();
  c = Vector3{m * Vector4{center, 1.0f}};
  half[0] = Vector3{m * Vector4{size.x * 0.5f, 0.0f, 0.0f, 0.0f}};
  half[1] = Vector3{m * Vector4{0.0f, size.y * 0.5f, 0.0f, 0.0f}};
  half[2] = Vector3{m * Vector4{0.0f, 0.0f, size.z * 0.5f, 0.0f}};
}
}  // namespace

void NavObstacle::VerticalExtent(float& bottom, float& top) const {
  Vector3 c;
  Vector3 half[3];
  WorldBox(transform(), _center, _size, c, half);
  // The highest corner adds up the height of every half axis: a cube of size 2 turned 45° about x
  // gives 0 + 0.707 + 0.707 = 1.414.
  const float reach = std::abs(half[0].y) + std::abs(half[1].y) + std::abs(half[2].y);
  bottom = c.y - reach;
  top = c.y + reach;
}

NavFootprint NavObstacle::Footprint(float radius) const {
  Vector3 c;
  Vector3 half[3];
  WorldBox(transform(), _center, _size, c, half);
  NavFootprint f;
  f.center = {c.x, c.z};
  const Vector2 u{half[0].x, half[0].z};
  const Vector2 v{half[2].x, half[2].z};
  const float tilt = std::abs(half[0].y) + std::abs(half[2].y) + std::abs(half[1].x) + std::abs(half[1].z);
  const bool upright =
      tilt < 1e-4f * (1.0f + glm::length(half[0]) + glm::length(half[1]) + glm::length(half[2]));
  // The length checks also guard the normalize calls: a box with no extent along u or v has no
  // direction there and gets the axis-aligned rectangle instead.
  const bool square = glm::length(u) > 1e-6f && glm::length(v) > 1e-6f &&
                      std::abs(glm::dot(glm::normalize(u), glm::normalize(v))) < 1e-3f;
  if (upright && square) {
    f.axisU = glm::normalize(u);
    f.axisV = glm::normalize(v);
    f.halfSize = {glm::length(u), glm::length(v)};
  } else {
    f.halfSize = {std::abs(half[0].x) + std::abs(half[1].x) + std::abs(half[2].x),
                  std::abs(half[0].z) + std::abs(half[1].z) + std::abs(half[2].z)};
  }
  // The radius is in world units, so it is added after the object's scale has been applied.
  f.halfSize += Vector2{radius};
  return f;
}

void NavObstacle::OnEnabled() {
  world().System<NavigationSystem>().Add(*this);
}

void NavObstacle::OnDisabled() {
  world().System<NavigationSystem>().Remove(*this);
}

}  // namespace Engine
