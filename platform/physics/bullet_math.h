#pragma once
// Conversions between the engine's math types and Bullet's. Internal to the physics layer.

#include <LinearMath/btTransform.h>

#include "platform/math/math.h"

namespace Engine::BulletMath {

inline btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return glm::normalize(Quaternion(q.w(), q.x(), q.y(), q.z()));
}
inline btTransform ToBullet(Vector3 position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
/// The frame's axes as the columns of a matrix.
inline glm::mat3 Basis(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  glm::mat3 out;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) out[column][row] = m[row][column];
  return out;
}

}  // namespace Engine::BulletMath
