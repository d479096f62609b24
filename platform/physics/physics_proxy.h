#pragma once
// PhysicsProxy: what one Bullet collision object of the physics world stands for. Internal to the
// physics layer: colliders and rigid bodies embed one, and their Bullet object's user pointer points at it.

namespace Engine {

class Collider;
class Rigidbody;

struct PhysicsProxy {
  /// The collider of a standalone object (a static collider or a trigger); null for a body.
  Collider* collider = nullptr;
  /// The one collider this object stands for, as queries test it: the standalone collider, or a body's
  /// only solid collider as of the body's last rebuild; null for a body of none or several.
  Collider* single = nullptr;
  /// The body this object is (isBody) or belongs to (a trigger attached to it); null when static.
  Rigidbody* body = nullptr;
  bool isBody = false;
  /// Layer used to filter pairs: of the collider, or of the body's only solid collider, else the body's.
  int layer = 0;
  bool trigger = false;
  /// Belongs to a body that is not kinematic.
  bool dynamic = false;
  /// False when the body's detectCollisions is off.
  bool detect = true;
  /// False for a body without solid colliders: it moves, but never touches anything.
  bool solid = true;
};

}  // namespace Engine
