/*
 * Turns input or a bot's orders into walking, aiming and throwing. Without a bot, OnFrame reads
 * the direction, then the throw, then aims at the nearest enemy; OnPhysicsStep later turns the
 * stored _move into velocity. With a bot, SetMove shuts the input out until ClearMove, and the bot
 * calls Aim and Throw itself. The preview and the grenade both take their velocity from
 * LaunchVelocity, which depends on _aim and the current position, so Aim has to run before either
 * is meaningful.
 */
#include "content/arena/arena_player.h"

#include <glm/gtx/norm.hpp>

#include "content/arena/arena_grenade.h"
#include "content/arena/arena_templates.h"
#include "modules/trajectory/trajectory_display.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_events.h"
#include "toolkit/damage/damageable.h"
#include "toolkit/input/input_providers.h"

namespace Content::Arena {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

namespace {
/// Pixels a press may move and seconds it may last and still be a tap (a throw).
constexpr float kTapPixels = 12.0f;
constexpr double kTapSeconds = 0.25;
/// Height of the hand above the player's origin.
constexpr float kHandHeight = 1.2f;
}  // namespace

void ArenaPlayer::OnCreated() {
  _rb = GetComponent<Engine::Rigidbody>();
  _hold = GetComponent<Core::Input::Providers::HoldInputProvider>();
}

Engine::Vector3 ArenaPlayer::InputDirection() {
  const Engine::Input& input = world().InputState();
  Engine::Vector3 d(0.0f);
  if (input.GetKey(Engine::KeyCode::LeftArrow)) d.x -= 1.0f;
  if (input.GetKey(Engine::KeyCode::RightArrow)) d.x += 1.0f;
  if (input.GetKey(Engine::KeyCode::UpArrow)) d.z += 1.0f;
  if (input.GetKey(Engine::KeyCode::DownArrow)) d.z -= 1.0f;
  const auto* hold = _hold.Get();
  // Without a hold provider the arrow keys alone steer.
  if (hold != nullptr && hold->IsPointerDown && input.GetMouseButton(0) && !_pressOnUI) {
    const Engine::Vector2 drag = Engine::Vector2(input.MousePosition()) - _pressPosition;
    // Screen up is away from the camera, along +z; a held press walks at full speed.
    if (glm::length(drag) > kTapPixels)
      d += Engine::Vector3(drag.x, 0.0f, drag.y) / glm::length(drag) * (hold->IsHeld() ? 1.0f : 0.5f);
  }
  // Only longer vectors are shortened, so a half-speed drag stays slow: a drag of (30, 40) pixels
  // gives (0.3, 0, 0.4). Two arrow keys give (1, 0, 1), cut to about (0.71, 0, 0.71), so diagonals
  // are no faster.
  return glm::length2(d) > 1.0f ? glm::normalize(d) : d;
}

void ArenaPlayer::ReadThrowInput() {
  const Engine::Input& input = world().InputState();
  const double now = world().Clocks().Now();
  if (input.GetMouseButtonDown(0)) {
    _pressPosition = Engine::Vector2(input.MousePosition());
    _pressTime = now;
    // A press on a button or a popup is theirs: it neither throws nor walks.
    _pressOnUI = Engine::PointerEvents::Of(world()).IsPointerOverUI(_pressPosition);
  }
  // A tap ends at 12 pixels or less and a drag walks above 12, so the release of a walk is not
  // taken for a throw.
  const bool tap = !_pressOnUI && input.GetMouseButtonUp(0) && now - _pressTime < kTapSeconds &&
                   glm::length(Engine::Vector2(input.MousePosition()) - _pressPosition) <= kTapPixels;
  if (tap || input.GetKeyDown(Engine::KeyCode::Return)) Throw();
}

Engine::Vector3 ArenaPlayer::NearestEnemyPoint() const {
  const Engine::Vector3 own = transform().Position();
  // With no living enemy in range the aim rests 4 units ahead of the player.
  Engine::Vector3 best = own + transform().Rotation() * Engine::Vector3(0, 0, 4.0f);
  // Starting at the throw range leaves out enemies farther away than a throw can land.
  float bestDistance = _design.throwRange;
  if (const auto* enemies = Damageable::GetAll(Team::Enemy)) {
    for (const Damageable* d : *enemies) {
      if (!d->IsAlive()) continue;
      const float distance = glm::length(d->transform().Position() - own);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = d->transform().Position();
      }
    }
  }
  return {best.x, 0.0f, best.z};
}

void ArenaPlayer::OnFrame() {
  if (!_botSteers) {
    _move = InputDirection();
    // Read before the new aim is set, so a throw goes to the point the preview last showed.
    ReadThrowInput();
    Aim(NearestEnemyPoint());
  }
  // Standing still keeps the last facing; a zero direction has no rotation to look along.
  if (glm::length2(_move) > 1e-4f) transform().SetRotation(Engine::LookRotation(_move));
}

void ArenaPlayer::OnPhysicsStep() {
  Engine::Rigidbody* body = _rb.Get();
  if (body == nullptr) return;
  const Engine::Vector3 v = body->Velocity();
  // The vertical speed is kept so that gravity goes on working on the body.
  body->SetVelocity({_move.x * _design.playerSpeed, v.y, _move.z * _design.playerSpeed});
}

void ArenaPlayer::SetMove(Engine::Vector3 direction) {
  _botSteers = true;
  _move = glm::length2(direction) > 1.0f ? glm::normalize(direction) : direction;
}

Engine::Vector3 ArenaPlayer::LaunchVelocity() const {
  const Engine::Vector3 hand = transform().Position() + Engine::Vector3(0, kHandHeight, 0);
  const float distance = glm::length(Engine::Vector2(_aim.x - hand.x, _aim.z - hand.z));
  // Longer throws fly longer: 0.65 s at 4 units, 0.9 s at 9. The fixed 0.45 also keeps the time
  // above zero, by which the launch formula divides.
  const float seconds = 0.45f + 0.05f * distance;
  // The full name is needed, because this method hides the free function of the same name.
  return Content::Arena::LaunchVelocity(hand, _aim, seconds,
                                        world().System<Engine::PhysicsWorld>().Gravity());
}

void ArenaPlayer::Aim(Engine::Vector3 target) {
  const Engine::Vector3 own = transform().Position();
  Engine::Vector3 offset(target.x - own.x, 0.0f, target.z - own.z);
  // A target 12 units away is pulled back along its direction to 9, the default range.
  if (glm::length(offset) > _design.throwRange) offset = glm::normalize(offset) * _design.throwRange;
  _aim = own + offset;
  _aim.y = 0.0f;
  if (auto* preview = _preview.Get(); preview != nullptr && preview->IsActiveAndEnabled()) {
    preview->SetVelocity(LaunchVelocity());
    preview->UpdateTrajectory(_aim);
  }
}

Engine::Vector3 ArenaPlayer::PredictedLanding() const {
  const auto* preview = _preview.Get();
  const auto* result = preview != nullptr ? preview->LastResult() : nullptr;
  // Falls back to the aim when there is no preview, no result yet, or an arc that hit nothing.
  return result != nullptr && result->FirstCollisionPoint ? *result->FirstCollisionPoint : _aim;
}

bool ArenaPlayer::Throw() {
  const double now = world().Clocks().Now();
  // _lastThrow starts far in the past, so the first throw passes at once. A refused throw leaves
  // the cooldown as it was.
  if (now - _lastThrow < _design.throwCooldown) return false;
  _lastThrow = now;
  const Engine::Vector3 hand = transform().Position() + Engine::Vector3(0, kHandHeight, 0);
  Engine::GameObject& grenade = world().Instantiate(std::string(kArenaGrenade));
  grenade.transform().SetPosition(hand);
  if (auto* body = grenade.GetComponent<Engine::Rigidbody>()) body->SetVelocity(LaunchVelocity());
  ++_throws;
  // Raised once the grenade has its place and speed, so listeners meet it already in flight.
  Thrown.Invoke(grenade);
  return true;
}

}  // namespace Content::Arena
