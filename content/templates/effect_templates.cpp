// The level's short-lived effects (shot streaks, bursts, leaves) and the blob shadows under its units.

#include <string>

#include "content/pools/level_pools.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "content/templates/unit_feel.h"
#include "gameplay/level/timed_release.h"
#include "gameplay/towers/shot_tracer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "toolkit/shadows/fake_shadow.h"

namespace Content::Templates {

namespace {

using Engine::Vector3;

// The root carries the tracer and has two children: a streak, thin in x and y and long in z, and a
// muzzle flash that is handed to ShotFeel.
void BuildShot(Engine::GameObject& root) {
  root.AddComponent<Quillon::Towers::ShotTracer>();
  Engine::GameObject& streak =
      AddMesh(root, "Streak", Engine::PrimitiveShape::Box, {}, {0.09f, 0.09f, 0.7f}, Palette::Shot);
  // One emissive material serves both the streak and the flash, so they glow in the same colour.
  Engine::Material glow(Palette::Shot);
  glow.emission = true;
  glow.emissionColor = Palette::Shot;
  streak.GetComponent<Engine::ShapeRenderer>()->SetMaterial(glow);
  Engine::GameObject& flash =
      AddMesh(root, "MuzzleFlash", Engine::PrimitiveShape::Sphere, {}, Vector3{0.55f}, Palette::Shot);
  flash.GetComponent<Engine::ShapeRenderer>()->SetMaterial(glow);
  // Starts switched off, so a new shot doesn't show its flash until something activates it.
  flash.SetActive(false);
  root.AddComponent<ShotFeel>(flash);
}

/// A one-shot spray that gives itself back when it is over.
void BuildBurst(Engine::GameObject& root, int count, Engine::Color color, float lifetime, float speed,
                float size) {
  auto& burst = root.AddComponent<Engine::ParticleBurst>();
  burst.SetCount(count);
  burst.SetColor(color);
  burst.SetLifetime(lifetime);
  burst.SetSpeed(speed);
  burst.SetSize(size);
  burst.SetGravity(6.0f);
  // The particles do nothing to the object when they stop; the timed release below is what ends
  // the effect.
  burst.SetStopAction(Engine::ParticleStopAction::None);
  // Duration is read after the setters, so the wait follows the final settings. The extra 0.05 s
  // leaves a margin past the end of the spray: a duration of 0.45 s would be released after 0.5 s.
  root.AddComponent<Quillon::Level::TimedRelease>(burst.Duration() + 0.05f);
}

}  // namespace

Engine::GameObject& AddShadow(Engine::GameObject& parent, float radius) {
  // The scale is a full width, hence twice the radius: 0.4 gives a disc 0.8 by 0.8, flattened to a
  // height of 0.004.
  Engine::GameObject& shadow = AddMesh(parent, "Shadow", Engine::PrimitiveShape::Cylinder, {},
                                       {2.0f * radius, 0.004f, 2.0f * radius}, Palette::Shadow);
  // A round disc looks the same however it is turned about its upright axis, so no rotation axis
  // is set.
  shadow.AddComponent<Misc::FakeShadow::FakeShadow>().RotationAxis =
      Misc::FakeShadow::FakeShadow::RotationMode::None;
  return shadow;
}

// Registers the build functions by name and sets how many copies the level pools prepare. The
// preload calls use the same name constants as the registrations, so a renamed template keeps its
// pool. Both bursts share BuildBurst and differ only in numbers: the enemy burst is 16 quick
// particles of 0.45 s, the leaves 12 slower ones of 0.7 s.
void RegisterEffectTemplates() {
  Engine::Templates::Register(std::string(kShot), BuildShot);
  Engine::Templates::Register(std::string(kEnemyBurst), [](Engine::GameObject& root) {
    BuildBurst(root, 16, Palette::Burst, 0.45f, 3.5f, 0.3f);
  });
  Engine::Templates::Register(std::string(kLeaves), [](Engine::GameObject& root) {
    BuildBurst(root, 12, Palette::Leaves, 0.7f, 2.5f, 0.28f);
  });
  // Made in advance, so that a level's first hits find them ready.
  Pools::LevelPools::SetPreload(std::string(kDamageIndicator), 24);
  Pools::LevelPools::SetPreload(std::string(kShot), 24);
  // Fewer than the 24 shots prepared above; the leaves get no preload here.
  Pools::LevelPools::SetPreload(std::string(kEnemyBurst), 8);
}

}  // namespace Content::Templates
