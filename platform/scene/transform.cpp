/*
 * Turns local position, rotation and scale into world values on demand. Local setters store a
 * value and take a new stamp; world setters convert into the parent's space and end in those same
 * setters. Reads of the world matrix and rotation go through UpdateWorld, which recomposes when
 * the chain's stamp has changed. Changes of parent or sibling order also raise a second counter,
 * the structure version.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/scene/detail/lifecycle.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/game_object.h"

namespace Engine {

namespace {
// Equals the _version of a new transform; _worldVersion starts lower, at 0, so the first read
// composes even if nothing was set.
std::uint64_t gTransformVersion = 1;
std::uint64_t gStructureVersion = 1;

std::uint64_t NextVersion() {
  return ++gTransformVersion;
}

// Scales, then rotates, then moves: without rotation, p = (5, 0, 0) and s = (2, 2, 2) take the
// point (1, 0, 0) to (7, 0, 0).
Matrix4 Compose(Vector3 p, const Quaternion& q, Vector3 s) {
  Matrix4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}
}  // namespace

namespace Detail {
std::uint64_t StructureVersion() {
  return gStructureVersion;
}
void BumpStructureVersion() {
  ++gStructureVersion;
}
std::uint64_t TransformVersion() {
  return gTransformVersion;
}
}  // namespace Detail

void Transform::Stamp() {
  // Nothing below is visited: each descendant sees the new stamp on its chain when it is next read.
  _version = NextVersion();
}

void Transform::SetLocalPosition(Vector3 p) {
  _localPosition = p;
  Stamp();
}

void Transform::SetLocalRotation(Quaternion q) {
  _localRotation = glm::normalize(q);
  Stamp();
}

void Transform::SetLocalScale(Vector3 s) {
  _localScale = s;
  Stamp();
}

// The recursion reaches the root first, so the parent's matrix is current before it is used here.
// With stamp 7 on the parent and 5 here, a _worldVersion of 5 no longer matches and the matrix is
// remade; the next read finds 7 and returns early.
std::uint64_t Transform::UpdateWorld() const {
  // Stamps only grow and every change takes a new one, so the chain's largest stamp differs from the one
  // the matrix was made against exactly when something on the chain changed since.
  const std::uint64_t parentChain = _parent != nullptr ? _parent->UpdateWorld() : 0;
  const std::uint64_t chain = std::max(_version, parentChain);
  if (chain == _worldVersion) return chain;
  Matrix4 local = Compose(_localPosition, _localRotation, _localScale);
  if (_parent != nullptr) {
    _world = _parent->_world * local;
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _worldVersion = chain;
  _inverseCurrent = false;
  return chain;
}

const Matrix4& Transform::LocalToWorld() const {
  UpdateWorld();
  return _world;
}

Matrix4 Transform::WorldToLocal() const {
  const Matrix4& world = LocalToWorld();
  if (!_inverseCurrent) {
    _worldToLocal = glm::inverse(world);
    _inverseCurrent = true;
  }
  return _worldToLocal;
}

Vector3 Transform::Position() const {
  return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(Vector3 p) {
  // Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) is stored as
  // (2, 0, 0).
  SetLocalPosition(_parent ? Vector3(_parent->WorldToLocal() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::Rotation() const {
  LocalToWorld();
  return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

void Transform::Translate(Vector3 delta, Space space) {
  // Self applies the rotation but not the scale, so a delta of length 1 moves one world unit even
  // under a scaled parent.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion r = FromEuler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - Position();
  if (glm::length2(dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::Detach() {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  // The chain lost its upper part, whose stamps may have been the largest: a new one keeps the
  // version rising and makes the world matrix be made again without the old parent.
  Stamp();
  Detail::BumpStructureVersion();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (Transform* p = parent; p != nullptr; p = p->_parent)
    if (p == this) return;  // refusing to make an object its own ancestor keeps the tree a tree
  // Read before Detach, which cuts the old chain these values come from.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  Detach();
  _parent = parent;
  if (parent != nullptr) parent->_children.push_back(this);
  Detail::BumpStructureVersion();
  if (worldPositionStays) {
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    // World scale 3 under parent scale -2 gives 3 / 2 * -1 = -1.5, and -2 * -1.5 is 3 again. A
    // parent scale of 0 gives 0 instead of a division by zero.
    _localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    _localPosition = parent ? Vector3(parent->WorldToLocal() * Vector4(worldPos, 1.0f)) : worldPos;
    _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
  }
  // One stamp covers the fields written directly above, and it comes before OnReparented so that
  // code called from there reads the new pose.
  Stamp();
  Detail::Lifecycle::Of(*_object).OnReparented(*_object);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

// Each pass takes the name before the first slash: "a/b" looks for a, then for b among its
// children. The first child of that name is followed, with no return to a later namesake; an empty
// path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->_object->Name() == name) {
        next = child;
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

std::size_t Transform::SiblingIndex() const {
  if (_parent == nullptr) return 0;
  auto& s = _parent->_children;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (_parent == nullptr) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C.
  // Larger values are clamped, which lets SetAsLastSibling pass the full count.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
  Stamp();
  Detail::BumpStructureVersion();
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->_children.size());
}

}  // namespace Engine
