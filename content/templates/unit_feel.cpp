/*
 * Plays sounds and runs short flashes as hits, deaths and shots happen. On an enemy, a hit starts
 * a timer and enables the component, frames count the timer down, and disabling turns the glow
 * off. A shot starts its timer on being enabled and hides its flash object when the time is up.
 */
#include "content/templates/unit_feel.h"

#include "audio/core/sound_player.h"
#include "platform/scene/world.h"

namespace Content::Templates {

namespace {
using SoundPlayer = Main::SoundSystem::Core::SoundPlayer;
using HitHandler = Engine::Delegate<void(int)>;
using DeathHandler = Engine::Delegate<void()>;
}  // namespace

void EnemyFeel::OnCreated() {
  // HandleHit enables it again when there is a flash to count down.
  SetEnabled(false);
  if (Quillon::Enemies::EnemyHealth* health = _health.Get()) {
    health->OnTookDamage().AddListener(HitHandler::Bind<&EnemyFeel::HandleHit>(this));
    health->OnDeath().AddListener(DeathHandler::Bind<&EnemyFeel::HandleDeath>(this));
    _listening = true;
  }
}

void EnemyFeel::OnDestroyed() {
  Quillon::Enemies::EnemyHealth* health = _health.Get();
  if (health == nullptr || !_listening) return;
  health->OnTookDamage().RemoveListener(HitHandler::Bind<&EnemyFeel::HandleHit>(this));
  health->OnDeath().RemoveListener(DeathHandler::Bind<&EnemyFeel::HandleDeath>(this));
  _listening = false;
}

void EnemyFeel::HandleHit(int /*damage*/) {
  // Many towers hit at once: one hit sound at a time is enough.
  SoundPlayer::PlayNotPlaying("EnemyHit");
  Engine::ShapeRenderer* body = _body.Get();
  if (body == nullptr) return;
  Engine::Material& material = body->Material();
  material.emission = true;
  material.emissionColor = Engine::Color::White();
  // A new hit restarts the time instead of adding to it. With frames of 0.04 s, 0.09 goes to 0.05,
  // 0.01 and -0.03, so the third frame ends the flash.
  _flashLeft = kFlashSeconds;
  SetEnabled(true);
}

void EnemyFeel::HandleDeath() {
  SoundPlayer::PlaySoundFx("EnemyDie");
}

void EnemyFeel::OnFrame() {
  _flashLeft -= world().Clocks().DeltaTime();
  if (_flashLeft <= 0.0f) SetEnabled(false);
}

void EnemyFeel::OnDisabled() {
  Restore();
}

void EnemyFeel::Restore() {
  _flashLeft = 0.0f;
  if (Engine::ShapeRenderer* body = _body.Get(); body != nullptr && body->HasOwnMaterial())
    body->Material().emission = false;
}

void ShotFeel::OnEnabled() {
  SoundPlayer::PlayNotPlaying("Shot");
  // Shown where it leaves the gun: the muzzle.
  _muzzle = transform().Position();
  _flashLeft = kFlashSeconds;
  if (Engine::GameObject* flash = _flash.Get()) flash->SetActive(true);
}

void ShotFeel::OnFrame() {
  Engine::GameObject* flash = _flash.Get();
  // Once the time has run out, frames do nothing until the next enabling.
  if (flash == nullptr || _flashLeft <= 0.0f) return;
  _flashLeft -= world().Clocks().DeltaTime();
  if (_flashLeft <= 0.0f) {
    flash->SetActive(false);
    return;
  }
  // Set again each frame, so the flash stays put even if the streak moves.
  flash->transform().SetPosition(_muzzle);
}

}  // namespace Content::Templates
