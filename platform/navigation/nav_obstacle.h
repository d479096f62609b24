#pragma once
// NavObstacle: a box that walkable surfaces leave out.
//
// The box is Center() and Size() in the object's local space, so it turns and scales with the object.
// Every enabled obstacle on an active object carves its footprint, grown by the surface's agent radius,
// out of each surface whose walking height its vertical extent reaches (from the surface up to the
// surface's agent height). Surfaces notice a moved or changed obstacle on their next query.

#include <cstdint>

#include "platform/math/math.h"
#include "platform/navigation/nav_grid.h"
#include "platform/scene/component.h"

namespace Engine {

class NavObstacle : public Component {
 public:
  NavObstacle() = default;
  explicit NavObstacle(Vector3 size, Vector3 center = Vector3{0.0f}) : _center(center), _size(size) {}

  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return _size; }
  /// Throws for a negative size.
  void SetSize(Vector3 size);
  /// Bumped by every change of the box.
  std::uint64_t Version() const { return _version; }

  /// The box's lowest and highest world height.
  void VerticalExtent(float& bottom, float& top) const;
  /// The box's outline on x/z, grown by `radius`. An upright box (turned about y only) gives its own
  /// turned rectangle; a tilted one gives the axis-aligned rectangle around it.
  NavFootprint Footprint(float radius) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  void Changed();

  Vector3 _center{0.0f};
  Vector3 _size{1.0f};
  std::uint64_t _version = 1;
  std::uint32_t _navPlace = ~std::uint32_t{0};  // its place in the navigation system's list
};

}  // namespace Engine
