#pragma once
// Ragdoll: the loose bodies a character falls as. Inactive, its bodies are kinematic and its colliders
// off; active, the bodies fall and tumble and share the total mass equally. Reload() makes it inactive
// and puts every bone back where it was on creation.

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Misc::Physic {

class Ragdoll : public Engine::Component {
 public:
  /// The editor values.
  struct Settings {
    float mass = 1.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> rbs;
    Engine::Ref<Engine::Rigidbody> centerBody;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
  };
  /// A bone and its local place on creation.
  struct BonesInfo {
    /// The bone's object (its transform is the bone).
    Engine::Ref<Engine::GameObject> Bone;
    Engine::Vector3 StartLocalPosition{0.0f};
    Engine::Quaternion StartLocalRotation{Engine::kIdentity};
  };

  Ragdoll() = default;
  explicit Ragdoll(Settings settings) : _settings(std::move(settings)) {}

  Engine::CallbackList<> _onRagdollActivated;
  Engine::CallbackList<> _onRagdollDeactivated;

  /// The body whose speed tells whether the ragdoll has settled; null without one.
  Engine::Rigidbody* CenterBody() const { return _settings.centerBody.Get(); }
  bool IsRagdollActive() const { return _active; }
  /// Bodies dynamic (true) or kinematic, each with mass ÷ body count; colliders on exactly when true.
  void SetIsRagdollActive(bool active);
  /// Inactive, and every bone back at its place on creation.
  void Reload();
  const std::vector<BonesInfo>& Bones() const { return _bonesInfo; }

 protected:
  void OnCreated() override;

 private:
  void Record(Engine::Transform& bone);

  Settings _settings;
  std::vector<BonesInfo> _bonesInfo;
  bool _active = false;
};

}  // namespace Misc::Physic
