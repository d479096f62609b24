/*
 * Implements rotations, angle and scalar helpers, vector helpers and simple shape tests on top of
 * GLM. Callers pass and receive degrees; radians appear only around the trigonometric calls.
 * FromEuler and ToEuler rely on the same axis order, and the turning helpers build on one another:
 * RotateTowards measures with AngleBetween and moves with Slerp. Degenerate input such as a zero
 * axis or parallel ray is caught by a small threshold and given a fixed answer instead of a
 * division by almost zero.
 */
#include "platform/math/math.h"

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quaternion AngleAxis(float degrees, Vector3 axis) {
  float len = glm::length(axis);
  if (len < 1e-8f) return kIdentity;
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

// The rightmost factor acts first. ToEuler reads matrix entries that hold only for this order, so
// the two must change together.
Quaternion FromEuler(Vector3 d) {
  return AngleAxis(d.y, Axis::Up) * AngleAxis(d.x, Axis::Right) * AngleAxis(d.z, Axis::Forward);
}

Vector3 ToEuler(const Quaternion& q) {
  // m = Ry * Rx * Rz; glm is column-major, so element (row r, column c) is m[c][r].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int r, int c) { return m[c][r]; };
  // This entry is -sin(x). Rounding can push it slightly past 1, where asin would give NaN, hence
  // the clamp.
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    // Both arguments carry the same factor cos(x), which cancels in atan2 as long as x is away
    // from 90 degrees.
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: roll and yaw share an axis, put it all into yaw.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  // Pitch comes from asin, so before wrapping it lies in [-90, 90]. A pitch of 120 therefore reads
  // back as an equal rotation, about (60, 180, 180), and a pitch of -30 as 330.
  return {NormalizeAngle(x * kRadToDeg), NormalizeAngle(y * kRadToDeg), NormalizeAngle(z * kRadToDeg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  float len = glm::length(forward);
  if (len < 1e-8f) return kIdentity;
  Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  if (glm::length2(x) < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right axis.
    x = glm::cross(std::abs(z.y) < 0.9f ? Axis::Up : Axis::Forward, z);
  }
  // `up` need be neither unit length nor perpendicular to `forward`; normalising here makes the
  // cross product below unit length as well.
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation, and flipping one when the dot product is negative takes the
  // shorter arc.
  Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  Quaternion r = a * (1.0f - t) + target * t;
  return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot product is the cosine of half the angle. Rotations closer than about 0.16 degrees
  // count as equal, which RotateTowards uses to land exactly on its target.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = AngleBetween(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float NormalizeAngle(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the
  // half-open range.
  if (r >= 360.0f) r = 0.0f;
  return r;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20
  // below.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // floor wraps negative values upwards: Repeat(-1, 3) is -1 + 3 = 2.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 stays 4 in the doubled range and folds back to 3 - 1 = 2.
  return length - std::abs(t - length);
}

bool Approximately(float a, float b) {
  // The tolerance is relative for values above 1 in size and a fixed 1e-6 below that.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  // The zero test also covers a negative `maxDistance`, where the division below would otherwise
  // be by zero.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

float Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(glm::length2(from) * glm::length2(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // Parallel and opposite directions have a zero cross product and count as positive, so opposite
  // ones give 180.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  float n2 = glm::length2(normal);
  if (n2 < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

Vector3 SafeNormalize(Vector3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3{0.0f};
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 aLo = Min(), aHi = Max(), bLo = o.Min(), bHi = o.Max();
  return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z &&
         aHi.z >= bLo.z;
}

// A default box is a point at the origin, so growing one from it keeps the origin inside.
void Bounds::Encapsulate(Vector3 p) {
  *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  return glm::clamp(p, Min(), Max());
}

Ray::Ray(Vector3 o, Vector3 d) : origin(o) {
  float len = glm::length(d);
  direction = len > 1e-12f ? d / len : Axis::Forward;
}

// `distance` reads the member `normal`, so `normal` must stay declared first in the struct.
Plane::Plane(Vector3 n, Vector3 point) : normal(SafeNormalize(n)), distance(-glm::dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = glm::dot(ray.direction, normal);
  float ndot = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(vdot) < 1e-12f) {
    enter = 0.0f;
    return false;
  }
  // With the ground plane and a ray from height 5 pointing down, this is -5 / -1 = 5. When the
  // plane lies behind the origin the negative value is still written, but the result is false.
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace Engine

namespace Utils {

Engine::Quaternion QuaternionExtensions::LookRotationY(const Engine::Quaternion& root,
                                                       Engine::Vector3 direction) {
  Engine::Vector3 euler = Engine::ToEuler(root);
  float yaw = Engine::ToEuler(Engine::LookRotation(direction)).y;
  return Engine::FromEuler(euler.x, yaw, euler.z);
}

}  // namespace Utils
