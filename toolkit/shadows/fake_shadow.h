#pragma once
// FakeShadow: a cheap blob shadow. Put it on a flat shadow object that is a child of the object it
// shades; every frame it lies on the ground plane under its parent, keeps the local rotation axes
// RotationAxis names, and scales with the parent's height along FakeShadowConfig::ScaleByDistance.
//
// Each frame, with p the parent's world position and YOffset the configured offset:
//   position  (p.x, GroundHeight() + YOffset, p.z): on the ground, whatever the parent's height
//   rotation  None: no world rotation at all (level); otherwise the local Euler angles with the
//             unnamed axes set to 0
//   scale     the local scale on creation × ScaleByDistance(|p.y − GroundHeight() − YOffset|)
// A frame in which neither the parent nor the shadow moved changes nothing. A shadow without a
// parent does nothing.

#include <cstdint>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace Misc::FakeShadow {

class FakeShadow : public Engine::Component {
 public:
  /// The local rotation axes a shadow keeps (flags).
  enum class RotationMode : int { None = 0, X = 2, Y = 4, Z = 8, All = 14 };

  /// Which local rotation axes the shadow keeps.
  RotationMode RotationAxis = RotationMode::None;

  /// Height of the ground plane the shadow lies on (world y; 0 by default).
  float GroundHeight() const { return _groundHeight; }
  void SetGroundHeight(float height) { _groundHeight = height; }
  /// The local scale taken on creation, which the curve multiplies.
  Engine::Vector3 InitialScale() const { return _initialScale; }

  /// Places, turns and scales the shadow now (what every frame does).
  void Follow();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  bool Keeps(RotationMode axis) const {
    return (static_cast<int>(RotationAxis) & static_cast<int>(axis)) != 0;
  }

  Engine::Vector3 _initialScale{1.0f};
  float _groundHeight = 0.0f;
  std::uint64_t _parentVersion = 0;
  std::uint64_t _ownVersion = 0;
};

}  // namespace Misc::FakeShadow
