/*
 * Plays a single grenade throw through pointer input and the hold-start signal, then checks who is
 * hurt, where the blast lands and what the level shows at each stage. The fixture hands one signal
 * to both the launcher and the button, so a press on the button or a direct raise starts aiming.
 * From there the pointer moves the aim, the lift throws, and the fixture's `grenade` reference
 * going empty marks the blast. Hits and the explosion object are read only after that point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/grenade/grenade_button.h"
#include "gameplay/grenade/grenade_handler.h"
#include "gameplay/grenade/grenade_input.h"
#include "gameplay/grenade/grenade_launcher.h"
#include "gameplay/grenade/grenade_templates.h"
#include "platform/camera/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "tests/gameplay/support/towers_scene.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Quillon::Enemies::EnemyHandler;
using Quillon::Grenade::GrenadeLauncher;

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

/// A level with a camera looking down at the ground from its south side, the launcher and its button.
class GrenadeTest : public Testing::Towers::TowersTest {
 protected:
  // X and y are added along the world axes, while z is a distance along the ray from the camera
  // through the finger; the off-ground test spells out this sum.
  static constexpr Vector3 kOffset{0.2f, -0.3f, 3.0f};

  GrenadeTest() {
    Engine::PointerEvents::Of(world());
    Engine::GameObject& cameraObject = world().CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    // Ten units up and pitched 30 degrees down, the middle of the view meets the ground 10 / tan
    // 30°, about 17.3 units, ahead: near z = -7.7. The targets used below lie around that point.
    cameraObject.transform().SetPositionAndRotation({0, 10, -25}, Engine::FromEuler(30, 0, 0));
    camera = &cameraObject.AddComponent<Engine::Camera>();

    launcher = &Quillon::Grenade::BuildGrenadeLauncher(world().CreateObject("GrenadeLauncher"),
                                                       {.offset = kOffset,
                                                        .groundLayer = Testing::Towers::kGroundLayer,
                                                        .enemyLayer = Testing::Towers::kEnemyLayer},
                                                       holdStart);
    auto& canvas = world().CreateObject("Hud").AddComponent<Engine::Canvas>();
    button = &Quillon::Grenade::BuildGrenadeButton(
        Engine::CreateUIObject(world(), "GrenadeButton", &canvas.rectTransform()).gameObject(), {},
        holdStart);
    // Taken before any throw, since the tests need to watch this very object disappear.
    grenade = launcher->Grenade();
    RunFrames(1);
  }

  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  bool Aiming() const { return launcher->Input()->gameObject().ActiveSelf(); }
  bool AimShown() const { return launcher->AimArea()->ActiveSelf(); }
  Vector3 AimPoint() const { return launcher->AimArea()->transform().Position(); }
  /// Takes the grenade with the finger over `point` and lifts it there; runs until the blast.
  void ThrowAt(Vector3 point) {
    PointerDown(ScreenOf(point));
    // Raised by hand because the finger lands over the target here, not on the button.
    holdStart->Raise();
    // The aim has to catch up with the pointer before the lift, which throws at the point aimed at
    // by then.
    RunFrames(2);
    PointerUp();
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(RunUntil([&] { return !grenade; }, 5.0f));
  }

  // Default member initialisers run before the constructor body, so the signal already exists when
  // the launcher and the button are built with it.
  std::shared_ptr<Engine::SignalEvent<>> holdStart = std::make_shared<Engine::SignalEvent<>>();
  Engine::Camera* camera = nullptr;
  GrenadeLauncher* launcher = nullptr;
  Quillon::Grenade::GrenadeButton* button = nullptr;
  Engine::Ref<Quillon::Grenade::GrenadeHandler> grenade;
};

TEST_F(GrenadeTest, EveryEnemyTouchingTheBlastTakesTheFullDamage) {
  // Radius 2 at ground level; a capsule of radius 0.5 whose lower sphere's centre is 0.5 up.
  const struct {
    const char* name;
    // A capsule is touched when its lower sphere's centre is within 2 + 0.5 = 2.5 of the blast. At
    // 2.4 along the ground that distance is √(2.4² + 0.5²) ≈ 2.45, a hit; at 2.6 it is about 2.65,
    // a miss.
    Vector3 offset;
    bool hit;
  } cases[] = {
      {"at the centre", {0, 0, 0}, true},
      {"near the edge", {2.4f, 0, 0}, true},
      {"beyond the edge, the other way", {0, 0, -2.4f}, true},
      {"wholly outside", {2.6f, 0, 0}, false},
      {"far away", {0, 0, 8}, false},
  };
  const Vector3 blast{1, 0, 2};
  std::vector<EnemyHandler*> enemiesHit;
  for (const auto& c : cases) enemiesHit.push_back(&SpawnEnemy(blast + c.offset));
  // The crate's centre is √(0.5² + 1²) ≈ 1.12 from the blast, well inside the radius, so distance
  // cannot be what excludes it.
  Engine::GameObject& crate = world().CreateObject("Crate");
  crate.SetLayer(Testing::Towers::kEnemyLayer);
  crate.transform().SetPosition(blast + Vector3{0, 0.5f, 1});
  crate.AddComponent<Engine::BoxCollider>();  // on the enemy layer, but no enemy: skipped
  RunFrames(1);

  ThrowAt(blast);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& hits = Hits(*enemiesHit[i]);
    // Exactly one hit, not merely some damage; the ASSERT also guards the read of `hits[0]` below.
    ASSERT_EQ(hits.size(), cases[i].hit ? 1u : 0u);
    if (cases[i].hit) {
      EXPECT_EQ(hits[0].damage, 30);
    }
  }

  EXPECT_FALSE(AimShown()) << "the blast hides the aim marker";
  Engine::GameObject* explosion = world().Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  // The effect must not hang under the grenade, which is already gone by now.
  EXPECT_EQ(explosion->transform().Parent(), nullptr);
  ExpectNear(explosion->transform().Position(), blast, 0.05f);
  RunFor(1.0f);
  EXPECT_EQ(world().Find("Explosion"), nullptr) << "the effect cleans itself up";
}

// Both enemies stand 1 unit from the blast, on opposite sides, so only the damage dealt beforehand
// sets them apart: 30 in total for the survivor against 80 + 30 = 110 for the victim.
TEST_F(GrenadeTest, ASurvivorStaysWhereItIsAndAKilledEnemyIsThrown) {
  EnemyHandler& survivor = SpawnEnemy({1, 0, 0});
  EnemyHandler& victim = SpawnEnemy({-1, 0, 0});
  victim.DealDamage(80);
  RunFrames(1);

  ThrowAt({0, 0, 0});
  RunFor(0.5f);
  EXPECT_FALSE(survivor.IsDead());
  // Compared exactly, with no tolerance: a survivor may not be nudged at all.
  EXPECT_EQ(survivor.transform().Position(), Vector3(1, 0, 0));
  EXPECT_TRUE(victim.IsDead());
  EXPECT_GT(Engine::Distance(victim.transform().Position(), {-1, 0, 0}), 0.5f);
  EXPECT_TRUE(victim.Body()->UseGravity());
}

TEST_F(GrenadeTest, TheButtonHidesOnPressAndTheLevelHasOneThrow) {
  EXPECT_FALSE(Aiming());
  EXPECT_FALSE(AimShown());
  EXPECT_FALSE(grenade->gameObject().ActiveSelf());
  EXPECT_EQ(launcher->AimArea()->transform().LocalScale(), Vector3(2, 1, 2))
      << "the marker shows the blast radius";

  // This press lands on the button itself, which starts the aiming without the test raising
  // `holdStart`.
  PointerDown({920, 160});
  RunFrames(1);
  EXPECT_FALSE(button->gameObject().ActiveSelf()) << "pressed, not yet released";
  EXPECT_TRUE(Aiming());
  EXPECT_TRUE(AimShown());
  EXPECT_TRUE(grenade->gameObject().ActiveSelf());

  const Vector3 target{-2, 0, -4};
  EnemyHandler& enemy = SpawnEnemy(target);
  PointerMove(ScreenOf(target));
  // Lets the aim reach the target before the lift fixes where the grenade goes.
  RunFrames(2);
  PointerUp();
  RunFrames(1);
  EXPECT_TRUE(launcher->IsLaunched());
  EXPECT_FALSE(Aiming());

  holdStart->Raise();
  RunFrames(1);
  EXPECT_FALSE(Aiming()) << "a hold while the grenade flies shows nothing";
  ASSERT_TRUE(RunUntil([&] { return !grenade; }, 5.0f));
  ASSERT_EQ(Hits(enemy).size(), 1u);

  // The one grenade is spent, so another hold must neither bring the aim back nor add a second
  // hit.
  holdStart->Raise();
  RunFor(1.0f);
  EXPECT_FALSE(Aiming());
  EXPECT_FALSE(AimShown());
  EXPECT_EQ(Hits(enemy).size(), 1u);
}

TEST_F(GrenadeTest, AimingOffTheGroundKeepsTheLastGroundPointAndReleasingThrowsThere) {
  PointerDown({920, 160});
  RunFrames(1);

  const Vector3 ground{3, 0, -6};
  PointerMove(ScreenOf(ground));
  RunFrames(2);
  ExpectNear(AimPoint(), ground, 0.01f);
  // Rebuilds the held position independently: 3 units from the camera along the finger's ray, then
  // the sideways and downward offsets.
  const Engine::Ray ray = camera->ScreenPointToRay(Vector3(ScreenOf(ground), 0));
  ExpectNear(grenade->transform().Position(),
             camera->transform().Position() + ray.direction * kOffset.z + Vector3{kOffset.x, kOffset.y, 0},
             0.01f);

  // Recorded before the finger leaves the ground, because the held grenade must stay put together
  // with the marker.
  const Vector3 heldAt = grenade->transform().Position();
  PointerMove({540, 1900});  // above the horizon: no ground under the finger
  RunFrames(3);
  ExpectNear(AimPoint(), ground, 0.01f);
  ExpectNear(grenade->transform().Position(), heldAt, 0.01f);

  // Stands at the last valid aim point, so its hit shows that the release used that point and not
  // the finger's position.
  EnemyHandler& atGround = SpawnEnemy(ground);
  PointerUp();
  ASSERT_TRUE(RunUntil([&] { return !grenade; }, 5.0f));
  EXPECT_EQ(Hits(atGround).size(), 1u);
  Engine::GameObject* explosion = world().Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  ExpectNear(explosion->transform().Position(), ground, 0.05f);
}

}  // namespace
