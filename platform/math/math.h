#pragma once
// Vectors, rotations and the small helpers the game needs on top of GLM.
//
// World axes: x right, y up, z forward. Rotations compose as in `parent * child`, and `q * v` rotates v.
// Euler angles are in degrees, applied z first, then x, then y (yaw last), and read back normalised to
// [0, 360).

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Axis {
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace Axis

inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion FromEuler(Vector3 degrees);
inline Quaternion FromEuler(float x, float y, float z) {
  return FromEuler(Vector3{x, y, z});
}
/// Euler angles in degrees of `q`, each normalised to [0, 360).
Vector3 ToEuler(const Quaternion& q);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
/// A zero `forward` gives identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Axis::Up);
/// Normalised linear interpolation of rotations, along the shorter arc; t clamped to [0, 1].
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
/// Spherical interpolation; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b);
/// Rotation from `from` towards `to`, by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

/// Angle in degrees into [0, 360).
float NormalizeAngle(float degrees);
/// Shortest signed difference from `current` to `target`, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Where `v` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Bounces t between 0 and length.
float PingPong(float t, float length);
bool Approximately(float a, float b);

inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
/// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(Vector3 from, Vector3 to);
/// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
/// `v` scaled to unit length, or zero when it is too short to have a direction.
Vector3 SafeNormalize(Vector3 v);
inline float Distance(Vector3 a, Vector3 b) {
  return glm::length(a - b);
}

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  bool Contains(Vector3 p) const;
  bool Intersects(const Bounds& other) const;
  /// Grows the box to include `p`.
  void Encapsulate(Vector3 p);
  Vector3 ClosestPoint(Vector3 p) const;
};

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{Axis::Forward};

  Ray() = default;
  /// `direction` is normalised; a zero direction is kept as forward.
  Ray(Vector3 o, Vector3 d);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An infinite plane: the points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal{Axis::Up};
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 n, Vector3 point);
  /// Distance along the ray to the plane, if it meets the plane in front of its origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine

namespace Utils {

/// Rotation helpers shared by towers and other turning objects.
struct QuaternionExtensions {
  /// `root` with its yaw replaced by the yaw of the look rotation along `direction`; pitch and roll kept.
  static Engine::Quaternion LookRotationY(const Engine::Quaternion& root, Engine::Vector3 direction);
};

}  // namespace Utils
