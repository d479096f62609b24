/*
 * Assembles two object trees in code: a complete enemy and the number shown for a hit. BuildEnemy
 * puts what moves, collides and takes damage on the root, hangs the visible model and the health
 * bar below it, and finally hands the parts to EnemyHandler. Each part is made before the ones
 * that refer to it, which fixes much of the order. The collider's radius and height also size the
 * model, the death pose and the effect's offset, so these stay in step.
 */
#include "gameplay/enemies/enemy_templates.h"

#include <utility>

#include "gameplay/enemies/death_pose.h"

#include <memory>

#include "gameplay/enemies/damage_indicator.h"
#include "gameplay/enemies/enemy_animator.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_health_bar.h"
#include "gameplay/enemies/enemy_movement.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quillon::Enemies {

namespace {

/// Canvas units per world unit of the bar.
constexpr float kBarScale = 0.01f;
// In canvas units: at kBarScale the bar is 1 unit wide and 0.14 high in the world, before any
// scale of the enemy itself.
constexpr Engine::Vector2 kBarSize{100.0f, 14.0f};

std::shared_ptr<const Engine::AnimatorController> MakeEnemyController() {
  using Engine::AnimatorConditionMode;
  using Engine::AnimatorParameterType;
  auto controller = std::make_shared<Engine::AnimatorController>("Enemy");
  // The parameter names must match the ones EnemyAnimator hashes, or its switches would not reach
  // these transitions. No transition leads back to Idle; that is left to the Rebind in
  // EnemyAnimator::Reset.
  controller->AddParameter("IsRun", AnimatorParameterType::Bool)
      .AddParameter("IsDead", AnimatorParameterType::Bool)
      .AddState({.name = "Idle", .length = 1.0f, .loop = true})
      .AddState({.name = "Run", .length = 0.8f, .loop = true})
      .AddState({.name = "Dead", .length = 0.6f, .loop = false})
      .AddTransition({.from = "Idle", .to = "Run", .conditions = {{"IsRun", AnimatorConditionMode::If}}})
      .AddTransition({.from = "", .to = "Dead", .conditions = {{"IsDead", AnimatorConditionMode::If}}});
  return controller;
}

/// The one controller every enemy's animator runs: it cannot change once made, and a column of 5,000
/// enemies then reads one set of states and transitions each frame instead of 5,000.
const std::shared_ptr<const Engine::AnimatorController>& EnemyController() {
  static const std::shared_ptr<const Engine::AnimatorController> controller = MakeEnemyController();
  return controller;
}

EnemyHealthBar& BuildHealthBar(Engine::GameObject& root, const EnemySettings& settings) {
  Engine::GameObject& holder =
      root.world().CreateObject("HealthBar", &root.transform(), settings.healthBarOffset);
  // The bar component sits on the holder, while Hide and HealthChanged switch only the child
  // barRoot off and on.
  auto& bar = holder.AddComponent<EnemyHealthBar>();

  Engine::GameObject& barRoot = holder.world().CreateObject("Root", &holder.transform());
  barRoot.transform().SetLocalScale(Engine::Vector3{kBarScale});
  barRoot.AddComponent<EnemyHealthBarFacing>();
  auto& canvas = barRoot.AddComponent<Engine::Canvas>();
  canvas.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
  Engine::RectTransform::Of(barRoot).SetSizeDelta(kBarSize);

  Engine::GameObject& back = barRoot.world().CreateObject("Background", &barRoot.transform());
  Engine::RectTransform::Of(back).Stretch();
  back.AddComponent<Engine::Image>().SetColor(settings.healthBarBackColor);

  Engine::GameObject& fillObject = barRoot.world().CreateObject("Fill", &barRoot.transform());
  Engine::RectTransform::Of(fillObject).Stretch();
  auto& fill = fillObject.AddComponent<Engine::Image>();
  fill.SetColor(settings.healthBarFillColor);
  // HealthChanged drives this image through its fill amount alone, which is why it is a filled
  // one: a fraction of 0.25 shows 25 of the 100 canvas units.
  fill.SetType(Engine::ImageType::Filled);
  fill.SetFillMethod(Engine::ImageFillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(1.0f);

  barRoot.SetActive(false);
  bar.SetRoot(&barRoot);
  bar.SetSlider(&fill);
  return bar;
}

}  // namespace

void BuildEnemy(Engine::GameObject& root, const EnemySettings& settings) {
  root.SetLayer(settings.layer);

  auto& collider =
      root.AddComponent<Engine::CapsuleCollider>(settings.colliderRadius, settings.colliderHeight);
  // Lifts the capsule by half its height so that its foot is at the root's origin: a height of 2
  // puts the centre at 1 and the capsule between 0 and 2.
  collider.SetCenter({0.0f, settings.colliderHeight * 0.5f, 0.0f});
  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.SetUseGravity(false);
  // The agent moves a living enemy; physics only takes over a body thrown by a blast.
  body.SetIsKinematic(true);

  auto& agent = root.AddComponent<Engine::NavAgent>();
  agent.SetUpdateRotation(false);
  auto& movement = root.AddComponent<EnemyMovement>();
  movement.SetAgent(&agent);
  auto& health = root.AddComponent<EnemyHealth>();
  // EnemyHealth and the bar both read FullHealth in their OnCreated, so the scale has to be in
  // place before then.
  health.SetHealthScale(settings.healthScale);

  Engine::GameObject& pose = root.world().CreateObject("Pose", &root.transform());
  Engine::GameObject& model =
      root.world().CreateObject("Body", &pose.transform(), {0.0f, settings.colliderHeight * 0.5f, 0.0f});
  // These factors fit a capsule shape of diameter 1 and height 2: a radius of 0.4 and a height of
  // 1.8 give a scale of 0.8, 0.9, 0.8, the size of the collider.
  model.transform().SetLocalScale(
      {settings.colliderRadius * 2.0f, settings.colliderHeight * 0.5f, settings.colliderRadius * 2.0f});
  model.AddComponent<Engine::ShapeRenderer>(Engine::PrimitiveShape::Capsule)
      .SetMaterial(Engine::Material(settings.bodyColor));
  auto& animator = model.AddComponent<Engine::Animator>(EnemyController());
  animator.SetKeepStateOnDisable(true);
  auto& enemyAnimator = root.AddComponent<EnemyAnimator>();
  enemyAnimator.SetAnimator(&animator);
  DeathPose::Settings death;
  death.animator = &animator;
  death.pose = &pose;
  death.lieHeight = settings.colliderRadius;
  // The thickness of the capsule lying down plus 0.2: a radius of 0.5 gives a depth of 1.2.
  death.sinkDepth = settings.colliderRadius * 2.0f + 0.2f;
  enemyAnimator.SetDeathPose(&root.AddComponent<DeathPose>(std::move(death)));

  EnemyHealthBar& bar = BuildHealthBar(root, settings);
  // Without this link the bar would measure against the unscaled health. With a configured health
  // of 100 and a scale of 2, it would then look full until the enemy had lost half of its 200
  // points.
  bar.SetHealth(&health);

  auto& handler = root.AddComponent<EnemyHandler>();
  handler.SetMovement(&movement);
  handler.SetAnimator(&enemyAnimator);
  handler.SetHealth(&health);
  handler.SetHealthBar(&bar);
  handler.SetCollider(&collider);
  handler.SetBody(&body);
  handler.SetDamageIndicatorTemplate(settings.damageIndicator);
  // The effect appears at half the collider's height, the middle of the body, and not at the
  // enemy's feet.
  handler.SetDeathEffectTemplate(settings.deathEffect, {0.0f, settings.colliderHeight * 0.5f, 0.0f});
}

void BuildDamageIndicator(Engine::GameObject& root, const DamageIndicatorSettings& settings) {
  auto& text = root.AddComponent<Engine::TextMesh>();
  text.SetColor(settings.textColor);
  text.SetCharacterSize(settings.characterSize);
  text.SetBold(true);
  auto& indicator = root.AddComponent<DamageIndicator>();
  indicator.SetCountText(&text);
  auto& motion = root.AddComponent<DamageIndicatorMotion>();
  // The same text goes to both components: DamageIndicator gets it as its count text, and the
  // motion works on that very text.
  motion.SetText(&text);
  motion.SetRise(settings.rise);
  motion.SetDuration(settings.duration);
}

}  // namespace Quillon::Enemies
