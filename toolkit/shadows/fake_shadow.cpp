/*
 * Places a shadow under its parent by rewriting the shadow's own transform, and skips the work in
 * frames where neither transform's version differs from the one noted by the last Follow.
 */
#include "toolkit/shadows/fake_shadow.h"

#include <cmath>

#include "platform/scene/transform.h"
#include "toolkit/shadows/fake_shadow_config.h"

namespace Misc::FakeShadow {

void FakeShadow::OnCreated() {
  _initialScale = transform().LocalScale();
  // Loaded once, by the first shadow, and shared by all.
  FakeShadowConfig::Instance();
}

void FakeShadow::OnFrame() {
  const Engine::Transform* parent = transform().Parent();
  if (parent == nullptr) return;
  if (parent->Version() == _parentVersion && transform().Version() == _ownVersion) return;
  Follow();
}

void FakeShadow::Follow() {
  Engine::Transform& own = transform();
  const Engine::Transform* parent = own.Parent();
  if (parent == nullptr) return;
  const FakeShadowConfig& config = FakeShadowConfig::Instance();
  const Engine::Vector3 p = parent->Position();
  own.SetPosition({p.x, _groundHeight + config.YOffset(), p.z});

  if (RotationAxis == RotationMode::None) {
    own.SetRotation(Engine::kIdentity);
  } else {
    const Engine::Vector3 euler = own.LocalEulerAngles();
    own.SetLocalEulerAngles({Keeps(RotationMode::X) ? euler.x : 0.0f, Keeps(RotationMode::Y) ? euler.y : 0.0f,
                             Keeps(RotationMode::Z) ? euler.z : 0.0f});
  }

  // The distance has no sign: with the ground at 0 and the default offset of 0.1, a parent at y
  // 2.1 and one at y -1.9 both read the curve at 2.
  const float height = std::abs(p.y - _groundHeight - config.YOffset());
  own.SetLocalScale(_initialScale * config.ScaleByDistance().Evaluate(height));
  _parentVersion = parent->Version();
  // Read after the writes above, so that the shadow's own placement does not count as a move in
  // the next frame.
  _ownVersion = own.Version();
}

}  // namespace Misc::FakeShadow
