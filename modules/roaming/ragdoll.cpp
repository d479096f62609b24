/*
 * Switches a character's bones between animation and physics, and can restore the pose recorded on
 * creation.
 */
#include "modules/roaming/ragdoll.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Misc::Physic {

void Ragdoll::Record(Engine::Transform& bone) {
  _bonesInfo.push_back(
      {Engine::Ref<Engine::GameObject>(&bone.gameObject()), bone.LocalPosition(), bone.LocalRotation()});
  // Walks the whole hierarchy depth first, so a parent is stored before its children.
  for (Engine::Transform* child : bone.Children()) Record(*child);
}

void Ragdoll::OnCreated() {
  Record(transform());
  SetIsRagdollActive(false);
}

void Ragdoll::SetIsRagdollActive(bool active) {
  _active = active;
  // A mass of 70 over 10 bodies gives 7 each; the empty case avoids dividing by zero.
  const float share =
      _settings.rbs.empty() ? _settings.mass : _settings.mass / static_cast<float>(_settings.rbs.size());
  for (const auto& rb : _settings.rbs) {
    if (Engine::Rigidbody* body = rb.Get()) {
      body->SetIsKinematic(!active);
      if (share > 0.0f) body->SetMass(share);
    }
  }
  for (const auto& collider : _settings.colliders)
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(active);
  if (active)
    _onRagdollActivated.Invoke();
  else
    _onRagdollDeactivated.Invoke();
}

void Ragdoll::Reload() {
  // Bodies turn kinematic before the bones are moved, so that physics does not pull them out of
  // the restored pose.
  SetIsRagdollActive(false);
  for (const BonesInfo& info : _bonesInfo) {
    if (Engine::GameObject* bone = info.Bone.Get()) {
      bone->transform().SetLocalPosition(info.StartLocalPosition);
      bone->transform().SetLocalRotation(info.StartLocalRotation);
    }
  }
}

}  // namespace Misc::Physic
