#pragma once
// Builders of the grenade launcher and its button. Content builds them into the level with the
// level's grenade-hold-start signal (the same one for both):
//   Quillon::Grenade::BuildGrenadeLauncher(world.CreateObject("Grenade"), {.groundLayer = 6, .enemyLayer =
//   8}, holdStart); Quillon::Grenade::BuildGrenadeButton(Engine::CreateUIObject(world, "GrenadeButton",
//   &hud).gameObject(), {}, holdStart);
//
// A launcher built here is (root first); the root itself does not move:
//   root
//     Launcher     GrenadeLauncher; it follows the camera while the grenade is held
//       Grenade    GrenadeHandler, sphere ShapeRenderer
//         Explosion  inactive until the blast: ParticleBurst that destroys its object when over
//     AimArea      the aim marker, scaled (radius, 1, radius) by the launcher; a flat disc of radius 1
//     Input        GrenadeInput on the ground layer
// The button is an Image with a GrenadeButton and a "Grenade" label, on the given UI object.

#include <memory>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/shared/signal_event.h"

namespace Engine {
class GameObject;
}

namespace Quillon::Grenade {

class GrenadeLauncher;
class GrenadeButton;

struct GrenadeLauncherSettings {
  /// Where the held grenade sits: z along the finger's ray from the camera, x and y a fixed shift.
  Engine::Vector3 offset{0.0f, -0.3f, 3.0f};
  /// Physics layer index of the ground that can be aimed at.
  int groundLayer = 0;
  /// Physics layer index of enemies, for the blast.
  int enemyLayer = 0;
  float grenadeSize = 0.35f;
  Engine::Color grenadeColor{0.20f, 0.35f, 0.15f, 1.0f};
  Engine::Color aimColor{0.95f, 0.25f, 0.15f, 0.35f};
  Engine::Color explosionColor{1.0f, 0.60f, 0.10f, 1.0f};
  /// Particles of the explosion, and how long they fly (the effect's duration).
  int explosionParticles = 40;
  float explosionLifetime = 0.8f;
};

struct GrenadeButtonSettings {
  /// Anchored position and size in the parent's units (anchored at its bottom-right corner).
  Engine::Vector2 position{-160.0f, 160.0f};
  Engine::Vector2 size{200.0f, 200.0f};
  Engine::Color color{0.25f, 0.45f, 0.20f, 1.0f};
  Engine::Color labelColor = Engine::Color::White();
  int fontSize = 36;
};

/// Builds the launcher on `root` (see the top of this file); returns its GrenadeLauncher.
GrenadeLauncher& BuildGrenadeLauncher(Engine::GameObject& root, const GrenadeLauncherSettings& settings,
                                      std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart);
/// Builds the button on `root`, a user-interface object inside a canvas; returns its GrenadeButton.
GrenadeButton& BuildGrenadeButton(Engine::GameObject& root, const GrenadeButtonSettings& settings,
                                  std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart);

}  // namespace Quillon::Grenade
