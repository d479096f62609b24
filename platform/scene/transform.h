#pragma once
// Transform: where a scene object is, relative to its parent.
//
// Local position, rotation and scale are stored; world values are derived through the parent chain and
// cached until something in the chain moves. A change stamps only the transform that changed, with a
// number from one counter that only grows; a descendant finds out when it is next read, by comparing
// the largest stamp above it with the one its world matrix was made against. Moving a parent therefore
// costs the same however many objects hang below it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace Engine {

class GameObject;
namespace Detail {
class Lifecycle;
}

enum class Space { World, Self };

class Transform {
 public:
  GameObject& gameObject() const { return *_object; }

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const { return ToEuler(_localRotation); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }

  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
  /// Scale in the world, ignoring any shear from rotated parents.
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * Axis::Forward; }
  Vector3 Right() const { return Rotation() * Axis::Right; }
  Vector3 Up() const { return Rotation() * Axis::Up; }

  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  /// Turns the forward axis towards `target`.
  void LookAt(Vector3 target, Vector3 up = Axis::Up);

  Transform* Parent() const { return _parent; }
  /// Moves under `parent` (null: to the root). With `worldPositionStays` the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const { return *_children.at(index); }
  const std::vector<Transform*>& Children() const { return _children; }
  /// The descendant at "name" or "a/b/c" (direct children at each step), or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  /// Bumped whenever this transform or one above it changes: the largest stamp on the way to the root.
  std::uint64_t Version() const {
    std::uint64_t version = _version;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent)
      if (t->_version > version) version = t->_version;
    return version;
  }

 private:
  friend class GameObject;
  friend class Detail::Lifecycle;
  explicit Transform(GameObject* object) : _object(object) {}
  void Stamp();
  void Detach();
  // Brings the world matrix up to date with the chain above and returns the chain's largest stamp.
  std::uint64_t UpdateWorld() const;

  GameObject* _object;
  // The fields a read of an unchanged transform looks at come first, so that it touches one cache line.
  Transform* _parent = nullptr;
  std::uint64_t _version = 1;  // this transform's own last change
  // The largest stamp on the chain when _world was composed (0: never composed).
  mutable std::uint64_t _worldVersion = 0;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
  mutable Matrix4 _world{1.0f};
  // The world rotation, made with the world matrix: the product of the rotations from the root down.
  mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Whether _worldToLocal is the inverse of the current world matrix (made when first asked for: a
  // parent's serves every child placed in world space).
  mutable bool _inverseCurrent = false;
  mutable Matrix4 _worldToLocal{1.0f};
  // Read by walks of the tree, not by a frame's moves: last.
  std::vector<Transform*> _children;
};

}  // namespace Engine
