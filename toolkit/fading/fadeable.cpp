/*
 * Fades scenery that stands nearer to the camera than a followed target. While a target is set,
 * OnFrame runs UpdateVisibility, which calls FadeOut or FadeIn on each renderer the provider
 * lists. Those calls repeat every frame, and IsHided turns the repeats into no-ops until the
 * renderer changes side. _fading spans the time from the first fade-out to a completed fade-in,
 * during which _ownTransparency holds the material's saved setting.
 */
#include "toolkit/fading/fadeable.h"

#include <stdexcept>

#include "platform/camera/camera.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "toolkit/camera/camera_manager.h"

namespace Misc::Fadeable {

void FadeableRenderer::Reset() {
  _renderer = GetComponentInChildren<Engine::Renderer>(true);
}

void FadeableRenderer::FadeOut() {
  if (IsHided) return;
  Engine::Renderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  _fadeTween.Kill();
  Engine::Material& material = renderer->Material();
  // Saved only once per span: when a fade-out interrupts a fade-in, the material is still forced
  // transparent, and reading it again would store true as its own setting.
  if (!_fading) {
    _ownTransparency = material.transparent;
    _fading = true;
  }
  material.transparent = true;
  Engine::Ref<Engine::Renderer> ref(renderer);
  _fadeTween = Engine::DoFadeColor(
      Engine::TweenTarget(*renderer), [ref] { return ref->Material().color; },
      [ref](Engine::Color c) { ref->Material().color = c; }, parameters.Alpha(),
      parameters.FadeOutDuration());
  IsHided = true;
}

void FadeableRenderer::FadeIn() {
  if (!IsHided) return;
  Engine::Renderer* renderer = _renderer.Get();
  // Cleared before the null test, so a component whose renderer is gone does not stay marked as
  // hidden.
  IsHided = false;
  if (renderer == nullptr) return;
  _fadeTween.Kill();
  Engine::Ref<Engine::Renderer> ref(renderer);
  // The component may be gone when the tween completes, so it is held by Ref and checked apart
  // from the renderer. Without it the alpha is still set to 1, but the saved transparency setting
  // is out of reach and the material stays as it is.
  Engine::Ref<FadeableRenderer> self(this);
  _fadeTween = Engine::DoFadeColor(
                   Engine::TweenTarget(*renderer), [ref] { return ref->Material().color; },
                   [ref](Engine::Color c) { ref->Material().color = c; }, 1.0f, parameters.FadeInDuration())
                   .OnComplete([ref, self] {
                     if (!ref) return;
                     Engine::Material& material = ref->Material();
                     material.color = material.color.WithAlpha(1.0f);
                     if (self) {
                       material.transparent = self->_ownTransparency;
                       self->_fading = false;
                     }
                   });
}

void LevelFadeableProvider::Reset() {
  // Emptied first, so running the set-up again does not list a renderer twice.
  Components.clear();
  for (FadeableRenderer* renderer : gameObject().GetComponentsInChildren<FadeableRenderer>(true))
    Components.emplace_back(renderer);
}

void FadeableController::Enable(Engine::Transform& target) {
  _target = &target.gameObject();
}

void FadeableController::Disable() {
  // Forgotten before ShowAll, so no later frame runs a pass that fades renderers out again.
  _target = nullptr;
  ShowAll();
}

void FadeableController::ShowAll() {
  if (LevelFadeableProvider* provider = _fadeablesProvider.Get())
    for (const auto& renderer : provider->Components)
      if (renderer) renderer->FadeIn();
}

void FadeableController::HideAll() {
  if (LevelFadeableProvider* provider = _fadeablesProvider.Get())
    for (const auto& renderer : provider->Components)
      if (renderer) renderer->FadeOut();
}

void FadeableController::UpdateVisibility(Engine::Vector3 targetPosition) {
  Toolkit::Cameras::CameraManager* manager = Toolkit::Cameras::CameraManager::Instance().Get();
  Toolkit::Cameras::CameraHolder* holder = manager != nullptr ? manager->Holder() : nullptr;
  const Engine::Camera* camera = holder != nullptr ? holder->Main() : nullptr;
  // Tested before the provider, so a missing camera throws even when there is nothing to fade.
  if (camera == nullptr)
    throw std::logic_error(
        "FadeableController.UpdateVisibility: the scene has no camera rig with a main camera (got none)");
  LevelFadeableProvider* provider = _fadeablesProvider.Get();
  if (provider == nullptr) return;
  const Engine::Vector3 eye = camera->transform().Position();
  const Engine::Vector3 toTarget = targetPosition - eye;
  const float dT = glm::dot(toTarget, toTarget);
  for (const auto& ref : provider->Components) {
    FadeableRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    const Engine::Renderer* drawn = renderer->GetRenderer();
    // The drawn renderer may sit on a child object, so its position is preferred; the component's
    // own is used when there is none.
    const Engine::Vector3 toRenderer =
        (drawn != nullptr ? drawn->transform() : renderer->transform()).Position() - eye;
    // Squared lengths sort like lengths, so no root is needed. A target 10 away gives 100: a
    // renderer 6 away gives 36 and fades out, one 10 or more away fades in.
    if (dT > glm::dot(toRenderer, toRenderer))
      renderer->FadeOut();
    else
      renderer->FadeIn();
  }
}

void FadeableController::Reset() {
  _fadeablesProvider = GetComponentInChildren<LevelFadeableProvider>(true);
  if (LevelFadeableProvider* provider = _fadeablesProvider.Get())
    for (const auto& renderer : provider->Components)
      if (renderer) renderer->SetParameters({});
}

void FadeableController::OnFrame() {
  const Engine::GameObject* target = _target.Get();
  // Skipping the pass without a target also means that a scene lacking a camera rig throws from
  // here only while something is followed.
  if (target == nullptr || !Parameters().Enabled) return;
  UpdateVisibility(target->transform().Position());
}

}  // namespace Misc::Fadeable
