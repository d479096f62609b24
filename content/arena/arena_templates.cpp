/*
 * Registers recipes that assemble the arena's enemy, grenade and preview dot from components. Each
 * recipe receives an empty root object and fills it, and the enemy's also gathers its body parts
 * into the settings of a ragdoll. Components are added so that those handing out references come
 * before those that take them. The design is copied at registration, so later instances are built
 * from that copy.
 */
#include "content/arena/arena_templates.h"

#include <string>

#include "content/arena/arena_grenade.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "modules/roaming/ai_follow_player.h"
#include "modules/roaming/close_combat_enemy.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/enemy_companions.h"
#include "modules/roaming/enemy_death_animation.h"
#include "modules/roaming/ragdoll.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"
#include "ui/popups/progressbar.h"

namespace Content::Arena {

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;
using Templates::AddMesh;

/// One loose part of the ragdoll: a mesh with a box collider and a body, kinematic until death.
Engine::Rigidbody& AddPart(Engine::GameObject& root, const char* name, PrimitiveShape shape, Vector3 at,
                           Vector3 size, Engine::Color color, Misc::Physic::Ragdoll::Settings& doll) {
  // The part is scaled to its size, so a unit collider fits it: the torso's becomes 0.6 by 0.8 by
  // 0.4. Body and collider are added to the lists together, which keeps equal indexes on the same
  // part.
  Engine::GameObject& part = AddMesh(root, name, shape, at, size, color);
  auto& collider = part.AddComponent<Engine::BoxCollider>(Vector3(1.0f));
  auto& body = part.AddComponent<Engine::Rigidbody>();
  body.SetIsKinematic(true);
  doll.rbs.emplace_back(&body);
  doll.colliders.emplace_back(&collider);
  return body;
}

// Builds a walking enemy around one upright capsule, with four kinematic parts that ride along
// until death. The damageable is shared by the health bar and the close combat, while the death
// animation gets the enemy, the main collider and the shadow.
void BuildEnemy(Engine::GameObject& root, const ArenaDesign& design) {
  using namespace Misc::Enemies;
  auto& mainCollider = root.AddComponent<Engine::CapsuleCollider>(0.35f, 1.6f);
  mainCollider.SetCenter({0, 0.8f, 0});
  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
  auto& damageable = root.AddComponent<Core::Damagables::Damageable>(
      Core::Damagables::Damageable::Settings{Core::Damagables::Team::Enemy, false, design.enemyHp});

  Misc::Physic::Ragdoll::Settings doll;
  doll.mass = 4.0f;
  // The torso serves as the ragdoll's centre and is also in its list of bodies like the other
  // parts.
  doll.centerBody =
      &AddPart(root, "Torso", PrimitiveShape::Box, {0, 0.8f, 0}, {0.6f, 0.8f, 0.4f}, Palette::Enemy, doll);
  AddPart(root, "Head", PrimitiveShape::Box, {0, 1.45f, 0}, {0.4f, 0.4f, 0.4f}, Palette::EnemyTough, doll);
  AddPart(root, "LeftLeg", PrimitiveShape::Box, {-0.17f, 0.2f, 0}, {0.2f, 0.4f, 0.2f}, Palette::EnemyTough,
          doll);
  AddPart(root, "RightLeg", PrimitiveShape::Box, {0.17f, 0.2f, 0}, {0.2f, 0.4f, 0.2f}, Palette::EnemyTough,
          doll);
  // Add new parts above this line, since the ragdoll receives the gathered lists here.
  root.AddComponent<Misc::Physic::Ragdoll>(doll);
  Engine::GameObject& shadow = Templates::AddShadow(root, 0.45f);

  // The health bar floats over the head.
  // Thick enough to read from the camera above.
  Engine::GameObject& barBack = AddMesh(root, "HealthBack", PrimitiveShape::Box, {0, 2.0f, 0},
                                        {0.9f, 0.14f, 0.14f}, Palette::HealthBack);
  // The fill is 0.02 larger than the back in each dimension, so it encloses it by 0.01 on every
  // side. Equal sizes would put their faces in one plane and make them flicker.
  Engine::GameObject& bar = AddMesh(root, "HealthFill", PrimitiveShape::Box, {0, 2.0f, 0},
                                    {0.92f, 0.16f, 0.16f}, Palette::HealthFill);
  auto& progress = root.AddComponent<Main::UI::Progressbar>();
  // Both meshes are linked before the component that ties the bar to the enemy's health is added.
  progress.bar = &bar;
  progress.barBg = &barBack;
  root.AddComponent<DamagableProgressBar>(Engine::Ref<Core::Damagables::Damageable>(&damageable));

  auto& enemy = root.AddComponent<Enemy>();
  root.AddComponent<Engine::NavAgent>();
  root.AddComponent<AIFollowPlayer>(AIFollowPlayer::Settings{
      TargetType::Player, Core::Damagables::Team::Enemy, design.enemySpeed, 0.5f, 0.15f});
  root.AddComponent<CloseCombatEnemy>(CloseCombatEnemy::Settings{
      TargetType::Player, design.enemyDamage, design.enemyAttackDelay, design.enemyReach, &damageable});
  root.AddComponent<EnemyDeathAnimation>(EnemyDeathAnimation::Settings{&enemy, &mainCollider, {}, &shadow});
}

void BuildGrenade(Engine::GameObject& root, const ArenaDesign& design) {
  // This layer is the one the scene tells physics to ignore against the player's.
  root.SetLayer(kGrenadeLayer);
  AddMesh(root, "Ball", PrimitiveShape::Sphere, {}, Vector3(0.3f), Palette::Grenade);
  // Half of the ball's 0.3 size, so the collider matches what is seen.
  root.AddComponent<Engine::SphereCollider>(0.15f);
  root.AddComponent<Engine::Rigidbody>().SetMass(0.5f);
  root.AddComponent<ArenaGrenade>(design.blastRadius, design.blastDamage);
}

}  // namespace

void RegisterArenaTemplates(const ArenaDesign& design) {
  // The lambda captures the design by value because it runs long after this call, when the
  // caller's reference may be gone.
  Engine::Templates::Register(std::string(kArenaEnemy),
                              [design](Engine::GameObject& root) { BuildEnemy(root, design); });
  Engine::Templates::Register(std::string(kArenaGrenade),
                              [design](Engine::GameObject& root) { BuildGrenade(root, design); });
  // The dot gets a mesh but no collider or body, so a previewed arc does not block anything.
  Engine::Templates::Register(std::string(kArenaDot), [](Engine::GameObject& root) {
    AddMesh(root, "Dot", PrimitiveShape::Sphere, {}, Vector3(0.16f), Palette::Aim);
  });
}

}  // namespace Content::Arena
