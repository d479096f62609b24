/*
 * Assembles the launcher's object tree and the button from their settings; the two are tied only
 * by the hold-start signal the caller passes to both. Each public builder does its work inside the
 * world's Construct and returns the component made there. Within the launcher, the grenade, marker
 * and input are made first, because the launcher component is then given pointers to them.
 */
#include "gameplay/grenade/grenade_templates.h"

#include <string>

#include "gameplay/grenade/grenade_button.h"
#include "gameplay/grenade/grenade_handler.h"
#include "gameplay/grenade/grenade_input.h"
#include "gameplay/grenade/grenade_launcher.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quillon::Grenade {

namespace {

void Shape(Engine::GameObject& object, Engine::PrimitiveShape shape, Engine::Color color) {
  // The second argument is true for a see-through colour: the default aim alpha of 0.35 gives
  // true, the grenade's 1.0 gives false.
  object.AddComponent<Engine::ShapeRenderer>(shape).SetMaterial(Engine::Material(color, color.a < 1.0f));
}

GrenadeHandler& BuildGrenade(Engine::GameObject& launcher, const GrenadeLauncherSettings& settings) {
  Engine::GameObject& grenadeObject = launcher.world().CreateObject("Grenade", &launcher.transform());
  Engine::GameObject& model = grenadeObject.world().CreateObject("Model", &grenadeObject.transform());
  // Only the model is scaled; scaling the grenade object would shrink its explosion child too.
  model.transform().SetLocalScale(Engine::Vector3{settings.grenadeSize});
  Shape(model, Engine::PrimitiveShape::Sphere, settings.grenadeColor);

  Engine::GameObject& explosion = grenadeObject.world().CreateObject("Explosion", &grenadeObject.transform());
  auto& burst = explosion.AddComponent<Engine::ParticleBurst>();
  burst.SetCount(settings.explosionParticles);
  burst.SetColor(settings.explosionColor);
  burst.SetLifetime(settings.explosionLifetime);
  burst.SetSpeed(6.0f);
  burst.SetSize(0.35f);
  burst.SetGravity(4.0f);
  // The blast detaches this object from the grenade, so it has to remove itself when the particles
  // are done.
  burst.SetStopAction(Engine::ParticleStopAction::Destroy);
  explosion.SetActive(false);

  auto& grenade = grenadeObject.AddComponent<GrenadeHandler>();
  grenade.SetExplosionEffect(&explosion);
  grenade.SetDamageLayer(settings.enemyLayer);
  return grenade;
}

GrenadeLauncher& BuildLauncherParts(Engine::GameObject& root, const GrenadeLauncherSettings& settings,
                                    std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart) {
  Engine::GameObject& launcherObject = root.world().CreateObject("Launcher", &root.transform());
  GrenadeHandler& grenade = BuildGrenade(launcherObject, settings);

  // A child of the root and not of the launcher, which moves with the camera: the marker must stay
  // on its ground point when the finger's ray misses.
  Engine::GameObject& aim = root.world().CreateObject("AimArea", &root.transform());
  Engine::GameObject& disc = aim.world().CreateObject("Disc", &aim.transform(), {0.0f, 0.03f, 0.0f});
  // A scale of 2 brings the cylinder's radius to 1, so the launcher's scaling makes the disc as
  // wide as the blast: radius 3 gives a disc of radius 3. The marker's y scale stays 1, which
  // keeps the 0.03 lift the same at any radius.
  disc.transform().SetLocalScale({2.0f, 0.005f, 2.0f});
  Shape(disc, Engine::PrimitiveShape::Cylinder, settings.aimColor);

  // The input needs its own object, since the launcher switches it on and off by activating that
  // object and must itself keep running.
  Engine::GameObject& inputObject = root.world().CreateObject("Input", &root.transform());
  auto& input = inputObject.AddComponent<GrenadeInput>();
  input.SetDropLayer(settings.groundLayer);

  auto& launcher = launcherObject.AddComponent<GrenadeLauncher>();
  launcher.SetGrenade(&grenade);
  launcher.SetAimArea(&aim);
  launcher.SetInput(&input);
  launcher.SetOffset(settings.offset);
  launcher.SetGrenadeHoldStart(std::move(grenadeHoldStart));
  return launcher;
}

GrenadeButton& BuildButtonParts(Engine::GameObject& root, const GrenadeButtonSettings& settings,
                                std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  // With both anchors on one corner, the size delta is the button's full size, and a negative x
  // moves it into the parent.
  rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetSizeDelta(settings.size);
  rect.SetAnchoredPosition(settings.position);
  root.AddComponent<Engine::Image>().SetColor(settings.color);
  auto& button = root.AddComponent<GrenadeButton>();
  button.SetGrenadeHoldStart(std::move(grenadeHoldStart));

  Engine::RectTransform& labelRect = Engine::CreateUIObject(root.world(), "Label", &rect);
  labelRect.Stretch();
  auto& label = labelRect.gameObject().AddComponent<Engine::Text>();
  label.SetText("Grenade");
  label.SetFontSize(settings.fontSize);
  label.SetColor(settings.labelColor);
  label.SetAlignment(Engine::TextAnchor::MiddleCenter);
  // The label covers the whole button; kept out of raycasts, it leaves the image as the press
  // target.
  label.SetRaycastTarget(false);
  return button;
}

}  // namespace

GrenadeLauncher& BuildGrenadeLauncher(Engine::GameObject& root, const GrenadeLauncherSettings& settings,
                                      std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart) {
  GrenadeLauncher* launcher = nullptr;
  // The parts are wired inside Construct so that the launcher's OnCreated finds them and can hide
  // them. The lambda must have run when Construct returns, as the pointer is dereferenced right
  // after.
  root.world().Construct(
      [&] { launcher = &BuildLauncherParts(root, settings, std::move(grenadeHoldStart)); });
  return *launcher;
}

GrenadeButton& BuildGrenadeButton(Engine::GameObject& root, const GrenadeButtonSettings& settings,
                                  std::shared_ptr<Engine::SignalEvent<>> grenadeHoldStart) {
  GrenadeButton* button = nullptr;
  root.world().Construct([&] { button = &BuildButtonParts(root, settings, std::move(grenadeHoldStart)); });
  return *button;
}

}  // namespace Quillon::Grenade
