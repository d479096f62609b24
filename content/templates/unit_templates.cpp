// The templates of the level's units: enemies, damage numbers, towers, the base and the grenade, each
// with its blob shadow.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/core/sound_player.h"
#include "content/level/level_context.h"
#include "content/templates/base_damageable.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "content/templates/skin_forms.h"
#include "content/templates/template_parts.h"
#include "content/templates/unit_feel.h"
#include "gameplay/enemies/death_pose.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_templates.h"
#include "gameplay/grenade/grenade_config.h"
#include "gameplay/grenade/grenade_handler.h"
#include "gameplay/grenade/grenade_launcher.h"
#include "gameplay/grenade/grenade_templates.h"
#include "gameplay/level/object_source.h"
#include "gameplay/towers/tower_templates.h"
#include "platform/rendering/particle_burst.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/shared/signal_listener.h"
#include "toolkit/camera/camera_state_switcher.h"
#include "toolkit/damage/damageable.h"
#include "toolkit/triggers/actions/composite_actions.h"
#include "toolkit/triggers/actions/play_sound_action.h"
#include "toolkit/triggers/mono_trigger.h"

namespace Content::Templates {

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;

/// How much more health the tough kind has than the configured enemy health.
constexpr float kToughHealthScale = 1.2f;

/// Shows the grenade and its shadow once it is thrown: while the player aims, only the aim ring on
/// the ground shows where it will land (no ball hangs before the camera).
class FlightShadow : public Engine::Component {
 public:
  FlightShadow(Quillon::Grenade::GrenadeHandler& grenade, Engine::GameObject& shadow,
               Engine::GameObject* model)
      : _grenade(&grenade), _shadow(&shadow), _model(model) {}

 protected:
  void OnFrame() override {
    const Quillon::Grenade::GrenadeHandler* grenade = _grenade.Get();
    if (grenade == nullptr || !grenade->IsThrown()) return;
    if (Engine::GameObject* shadow = _shadow.Get()) shadow->SetActive(true);
    if (Engine::GameObject* model = _model.Get()) model->SetActive(true);
    SetEnabled(false);
  }

 private:
  Engine::Ref<Quillon::Grenade::GrenadeHandler> _grenade;
  Engine::Ref<Engine::GameObject> _shadow;
  Engine::Ref<Engine::GameObject> _model;
};

/// A clear red ring at the edge of the aim marker (whose mesh has radius 1 at scale 1): short
/// segments around the circle.
void AddAimRing(Engine::GameObject& aim) {
  constexpr int kSegments = 28;
  for (int i = 0; i < kSegments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
    Engine::GameObject& segment =
        AddMesh(aim, "AimRing", PrimitiveShape::Box, {std::cos(angle), 0.03f, std::sin(angle)},
                {0.05f, 0.04f, 0.24f}, Palette::AimRing);
    segment.transform().SetLocalRotation(Engine::FromEuler(0.0f, -angle * 57.29578f, 0.0f));
  }
}

/// The blast as the eye sees it, the size of the grenade's reach: a fireball that swells to the
/// blast's radius and fades, and a shock-wave ring that runs out along the ground to that radius,
/// over kSeconds of scaled time from the moment the explosion shows.
class BlastShape : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.45f;

  BlastShape(float radius, Engine::ShapeRenderer& ball, Engine::ShapeRenderer& ring)
      : _radius(radius), _ball(&ball), _ring(&ring) {}

 protected:
  void OnEnabled() override {
    _elapsed = 0.0f;
    Show(0.0f);
  }
  void OnFrame() override {
    if (_elapsed > kSeconds) return;
    _elapsed += world().Clocks().DeltaTime();
    Show(std::clamp(_elapsed / kSeconds, 0.0f, 1.0f));
  }

 private:
  void Show(float t) {
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    if (Engine::ShapeRenderer* ball = _ball.Get()) {
      ball->transform().SetLocalScale(Vector3{2.0f * _radius * std::min(1.0f, out * 1.6f)});
      ball->Material().color.a = 0.75f * (1.0f - t);
      ball->gameObject().SetActive(t < 1.0f);
    }
    if (Engine::ShapeRenderer* ring = _ring.Get()) {
      ring->transform().SetLocalScale({2.0f * _radius * out, 0.04f, 2.0f * _radius * out});
      ring->Material().color.a = 0.9f * (1.0f - t * t);
      ring->gameObject().SetActive(t < 1.0f);
    }
  }

  float _radius;
  Engine::Ref<Engine::ShapeRenderer> _ball;
  Engine::Ref<Engine::ShapeRenderer> _ring;
  float _elapsed = 0.0f;
};

/// The blast's look, its sound and the camera's shake, fired when the explosion shows.
void AddBlastReaction(Engine::GameObject& explosion, const Level::LevelContext& level) {
  Engine::GameObject& ball =
      AddMesh(explosion, "Fireball", PrimitiveShape::Sphere, {}, Vector3{1.0f}, Palette::Explosion);
  Engine::GameObject& ring = AddMesh(explosion, "ShockRing", PrimitiveShape::Cylinder, {0.0f, 0.05f, 0.0f},
                                     Vector3{1.0f}, Engine::Color::White());
  auto* ballShape = ball.GetComponent<Engine::ShapeRenderer>();
  auto* ringShape = ring.GetComponent<Engine::ShapeRenderer>();
  ballShape->SetMaterial(Engine::Material(Palette::Explosion, true));
  ringShape->SetMaterial(Engine::Material(Engine::Color::White(), true));
  explosion.AddComponent<BlastShape>(Quillon::Grenade::GrenadeConfig::Instance().Radius(), *ballShape,
                                     *ringShape);
  using namespace Utils::Triggers::Actions;
  auto& sound = explosion.AddComponent<Main::SoundSystem::Utils::PlaySoundAction>();
  sound.SetClipName("Explosion");
  auto& shake = explosion.AddComponent<CallbackAction>();
  shake.Init([states = level.Parts().cameraStates, state = level.Parts().cameraShake] {
    if (states && state) states->SetState(state);
  });
  auto& series = explosion.AddComponent<SeriesAction>();
  series.SetActions({&sound, &shake});
  explosion.AddComponent<Utils::TriggerAction::StartMonoTrigger>().Action = &series;
}

/// The base's fall when the level is lost: its building shakes and sinks into the ground over
/// kSeconds of scaled time, with the blast's sound, a spray of debris and the camera's shake, well
/// before the lose popup opens. Only the building's parts move: the base itself stays where it stood.
class BaseRuin : public Engine::Component {
 public:
  static constexpr float kSeconds = 1.2f;

  BaseRuin(float depth, std::function<void()> shake) : _depth(depth), _shake(std::move(shake)) {}

  void Begin() {
    if (_started) return;
    _started = true;
    _elapsed = 0.0f;
    _parts.clear();
    for (Engine::Transform* child : transform().Children())
      if (child->gameObject().Name() != "Shadow") _parts.push_back({child, child->LocalPosition()});
    Main::SoundSystem::Core::SoundPlayer::PlaySoundFx("Explosion");
    Quillon::Level::ObjectSource::Current().Take(world(), Engine::Templates::Get(kEnemyBurst),
                                                 transform().Position() + Vector3{0.0f, 1.0f, 0.0f},
                                                 Engine::kIdentity);
    if (_shake) _shake();
    SetEnabled(true);
  }

 protected:
  void OnCreated() override { SetEnabled(_started); }
  void OnFrame() override {
    _elapsed += world().Clocks().DeltaTime();
    const float t = std::clamp(_elapsed / kSeconds, 0.0f, 1.0f);
    // A shake that dies down, then the sinking speeds up.
    const float jitter = 0.12f * (1.0f - t) * std::sin(_elapsed * 70.0f);
    for (const auto& [part, start] : _parts)
      if (part != nullptr) part->SetLocalPosition(start + Vector3{jitter, -_depth * t * t, 0.0f});
    if (t >= 1.0f) SetEnabled(false);
  }

 private:
  float _depth;
  std::function<void()> _shake;
  std::vector<std::pair<Engine::Transform*, Vector3>> _parts;
  float _elapsed = 0.0f;
  bool _started = false;
};

/// The look of one kind of enemy: its size and colour, and whether it wears a helmet.
struct EnemyLook {
  float radius = 0.5f;
  float height = 2.0f;
  Engine::Color color = Palette::Enemy;
  bool helmet = false;
  /// Health as a multiple of the configured enemy health.
  float healthScale = 1.0f;
};

void BuildEnemyKind(Engine::GameObject& root, const EnemyLook& look) {
  Quillon::Enemies::EnemySettings settings;
  settings.bodyColor = look.color;
  settings.healthBarFillColor = Palette::HealthFill;
  settings.healthBarBackColor = Palette::HealthBack;
  settings.healthBarOffset = {0.0f, look.height + 0.45f, 0.0f};
  settings.damageIndicator = Engine::Templates::Get(kDamageIndicator);
  settings.deathEffect = Engine::Templates::Get(kEnemyBurst);
  settings.colliderRadius = look.radius;
  settings.colliderHeight = look.height;
  settings.layer = Level::kEnemyLayer;
  settings.healthScale = look.healthScale;
  Quillon::Enemies::BuildEnemy(root, settings);
  root.SetTag(std::string(kEnemyTag));
  Engine::GameObject& shadow = AddShadow(root, look.radius * 1.3f);
  if (auto* death = root.GetComponent<Quillon::Enemies::DeathPose>()) death->HideWithBody(shadow);
  if (auto* health = root.GetComponent<Quillon::Enemies::EnemyHealth>())
    if (Engine::Transform* body = root.transform().Find("Pose/Body"))
      if (auto* renderer = body->gameObject().GetComponent<Engine::ShapeRenderer>())
        root.AddComponent<EnemyFeel>(*health, *renderer);

  // Eyes on the front (+z, the way it walks), and the helmet of the tough kind, on the pose that
  // falls when it dies.
  Engine::GameObject& pose = root.transform().Find("Pose")->gameObject();
  const float eyeHeight = look.height * 0.78f;
  for (float side : {-1.0f, 1.0f}) {
    Engine::GameObject& eye = AddMesh(pose, side < 0 ? "EyeLeft" : "EyeRight", PrimitiveShape::Sphere,
                                      {side * look.radius * 0.38f, eyeHeight, look.radius * 0.82f},
                                      Vector3{look.radius * 0.36f}, Palette::EnemyEye);
    AddMesh(eye, "Pupil", PrimitiveShape::Sphere, {0.0f, 0.0f, 0.3f}, Vector3{0.5f}, Engine::Color::Black());
  }
  if (look.helmet)
    AddMesh(pose, "Helmet", PrimitiveShape::Sphere, {0.0f, look.height * 0.9f, 0.0f},
            {look.radius * 2.2f, look.radius * 1.1f, look.radius * 2.2f}, Palette::Helmet);
}

/// A tower's skin: a shell over its stone body in the skin's main colour, a ring at its foot in the
/// accent colour, and (on the head, turning with it) a cover over the turret in the second colour.
void AddTowerSkins(Engine::GameObject& root, float height) {
  AddSkinForms(root, "Skin", [height](Engine::GameObject& form, const Main::Meta::Skins::SkinData& skin) {
    AddMesh(form, "Shell", PrimitiveShape::Cylinder, {0.0f, height * 0.5f, 0.0f},
            {0.86f, height * 0.5f, 0.86f}, SkinColor(skin, 0, Palette::TowerStone));
    AddMesh(form, "Ring", PrimitiveShape::Cylinder, {0.0f, 0.16f, 0.0f}, {1.05f, 0.1f, 1.05f},
            SkinColor(skin, 2, Palette::TowerPlate));
    AddMesh(form, "Crest", PrimitiveShape::Cylinder, {0.0f, height - 0.08f, 0.0f}, {1.0f, 0.08f, 1.0f},
            SkinColor(skin, 2, Palette::TowerPlate));
  });
  if (Engine::Transform* head = root.transform().Find("Head"))
    AddSkinForms(head->gameObject(), "SkinCap",
                 [](Engine::GameObject& form, const Main::Meta::Skins::SkinData& skin) {
                   AddMesh(form, "Cover", PrimitiveShape::Box, {0.0f, 0.02f, -0.02f}, {0.66f, 0.44f, 0.62f},
                           SkinColor(skin, 1, Palette::TowerHead));
                   AddMesh(form, "Muzzle", PrimitiveShape::Box, {0.0f, 0.05f, 0.8f}, {0.2f, 0.2f, 0.12f},
                           SkinColor(skin, 2, Palette::TowerPlate));
                 });
}

void BuildTowerTemplate(Engine::GameObject& root) {
  const Level::LevelContext& level = Level::LevelContext::Require(root, "Tower");
  const Level::TowersData& data = level.Design().Towers;
  Quillon::Towers::TowerSettings settings;
  settings.radius = data.Radius + level.Bonus().radius;
  settings.damage = data.Damage + level.Bonus().damage;
  settings.enemyLayer = Level::kEnemyLayer;
  settings.bodyColor = Palette::TowerStone;
  settings.headColor = Palette::TowerHead;
  settings.rangeColor = Palette::TowerRange;
  settings.shot = Engine::Templates::Get(kShot);
  Quillon::Towers::BuildTower(root, settings, level.Assets().enemies, level.Assets().stopShooting);
  AddMesh(root, "Plate", PrimitiveShape::Box, {0.0f, 0.06f, 0.0f}, {1.7f, 0.12f, 1.7f}, Palette::TowerPlate);
  AddTowerSkins(root, settings.height);
  AddShadow(root, 1.25f);
}

void BuildBaseTemplate(Engine::GameObject& root) {
  const Level::LevelContext& level = Level::LevelContext::Require(root, "Base");
  const Level::BaseData& data = level.Design().Base;
  Quillon::Towers::PlayerBaseSettings settings;
  settings.radius = data.Radius + level.Bonus().radius;
  settings.damage = data.Damage + level.Bonus().damage;
  settings.gunCount = data.GunCount;
  settings.enemyLayer = Level::kEnemyLayer;
  settings.bodyColor = Palette::BaseWall;
  settings.gunColor = Palette::BaseGun;
  settings.rangeColor = Palette::BaseRange;
  settings.shot = Engine::Templates::Get(kShot);
  Quillon::Towers::BuildPlayerBase(root, settings, level.Assets().enemies, level.Assets().levelFinish,
                                   level.Assets().stopShooting);
  AddBaseDamageable(root);
  const Vector3 size = settings.size;
  AddMesh(root, "Door", PrimitiveShape::Box, {0.0f, 0.45f, size.z * 0.5f + 0.05f}, {0.7f, 0.9f, 0.05f},
          Palette::Pole);
  AddMesh(root, "Pole", PrimitiveShape::Cylinder, {0.0f, size.y + 0.9f, 0.0f}, {0.08f, 0.9f, 0.08f},
          Palette::Pole);
  AddMesh(root, "Flag", PrimitiveShape::Box, {0.35f, size.y + 1.5f, 0.0f}, {0.7f, 0.45f, 0.04f},
          Palette::Flag);
  // The base's skin: walls over the building in the skin's wall colour (its fourth, else its main
  // one), a roof in the accent colour and a banner in the second colour over the flag.
  AddSkinForms(root, "Skin", [size](Engine::GameObject& form, const Main::Meta::Skins::SkinData& skin) {
    AddMesh(form, "Walls", PrimitiveShape::Box, {0.0f, size.y * 0.5f, 0.0f},
            size + Vector3{0.06f, 0.02f, 0.06f}, SkinColor(skin, 3, SkinColor(skin, 0, Palette::BaseWall)));
    AddMesh(form, "Roof", PrimitiveShape::Box, {0.0f, size.y + 0.06f, 0.0f},
            {size.x + 0.3f, 0.12f, size.z + 0.3f}, SkinColor(skin, 2, Palette::Pole));
    AddMesh(form, "Banner", PrimitiveShape::Box, {0.35f, size.y + 1.5f, 0.0f}, {0.74f, 0.48f, 0.06f},
            SkinColor(skin, 1, Palette::Flag));
  });
  AddShadow(root, 0.5f * size.x + 0.5f);
  // A won level: confetti bursts over the base, in the coin's, the grass's and the ink's colours.
  Engine::BindSignal(
      root, level.Assets().levelFinish, [base = Engine::Ref<Engine::GameObject>(&root)](const bool& won) {
        if (!won || !base) return;
        Engine::World& world = base->world();
        const Engine::Color colors[] = {Palette::Coin, Palette::Go, Palette::Ink};
        for (int i = 0; i < 3; ++i) {
          Engine::GameObject& confetti = world.CreateObject(
              "Celebration", nullptr,
              base->transform().Position() + Vector3{1.2f * static_cast<float>(i - 1), 3.0f, 0.0f});
          auto& burst = confetti.AddComponent<Engine::ParticleBurst>();
          burst.SetCount(50);
          burst.SetColor(colors[i]);
          burst.SetLifetime(1.4f);
          burst.SetSpeed(7.0f);
          burst.SetSize(0.45f);
          burst.SetGravity(7.0f);
          burst.SetStopAction(Engine::ParticleStopAction::Destroy);
        }
      });
  auto& ruin = root.AddComponent<BaseRuin>(
      size.y + 2.6f, [states = level.Parts().cameraStates, state = level.Parts().cameraShake] {
        if (states && state) states->SetState(state);
      });
  if (auto* damageable = root.GetComponent<Core::Damagables::Damageable>())
    damageable->OnDeath().AddListener(Engine::CallbackList<>::Callback::Bind<&BaseRuin::Begin>(&ruin));
}

void PlayThrow() {
  Main::SoundSystem::Core::SoundPlayer::PlaySoundFx("Throw");
}

void BuildGrenadeLauncherTemplate(Engine::GameObject& root) {
  const Level::LevelContext& level = Level::LevelContext::Require(root, "GrenadeLauncher");
  Quillon::Grenade::GrenadeLauncherSettings settings;
  settings.offset = level.Design().Grenade.Offset;
  settings.groundLayer = Level::kGroundLayer;
  settings.enemyLayer = Level::kEnemyLayer;
  settings.grenadeColor = Palette::Grenade;
  settings.aimColor = Palette::Aim;
  settings.explosionColor = Palette::Explosion;
  settings.explosionParticles = 48;
  Quillon::Grenade::GrenadeLauncher& launcher =
      Quillon::Grenade::BuildGrenadeLauncher(root, settings, level.Assets().grenadeHoldStart);
  Quillon::Grenade::GrenadeHandler* grenade = launcher.Grenade();
  if (grenade == nullptr) return;
  root.world().Construct([&] {
    Engine::GameObject& shadow = AddShadow(grenade->gameObject(), 0.3f);
    shadow.SetActive(false);
    Engine::Transform* model = grenade->transform().Find("Model");
    if (model != nullptr) model->gameObject().SetActive(false);
    grenade->gameObject().AddComponent<FlightShadow>(*grenade, shadow,
                                                     model != nullptr ? &model->gameObject() : nullptr);
    if (Engine::GameObject* aim = launcher.AimArea()) AddAimRing(*aim);
    if (Engine::GameObject* explosion = grenade->ExplosionEffect()) AddBlastReaction(*explosion, level);
  });
  if (Quillon::Grenade::GrenadeInput* input = launcher.Input())
    input->OnLaunch().AddListener(Engine::CallbackList<>::Callback(&PlayThrow));
}

}  // namespace

void RegisterUnitTemplates() {
  Engine::Templates::Register(std::string(kEnemy),
                              [](Engine::GameObject& root) { BuildEnemyKind(root, {}); });
  Engine::Templates::Register(std::string(kEnemyTough), [](Engine::GameObject& root) {
    BuildEnemyKind(root, {.radius = 0.6f,
                          .height = 2.3f,
                          .color = Palette::EnemyTough,
                          .helmet = true,
                          .healthScale = kToughHealthScale});
  });
  Engine::Templates::Register(std::string(kDamageIndicator), [](Engine::GameObject& root) {
    Quillon::Enemies::BuildDamageIndicator(
        root, {.textColor = Palette::DamageText, .characterSize = 0.6f, .rise = 1.2f, .duration = 0.8f});
  });
  Engine::Templates::Register(std::string(kTower), BuildTowerTemplate);
  Engine::Templates::Register(std::string(kBase), BuildBaseTemplate);
  Engine::Templates::Register(std::string(kGrenadeLauncher), BuildGrenadeLauncherTemplate);
}

}  // namespace Content::Templates
