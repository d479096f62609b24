#pragma once
// Fading occluders: scenery nearer to the camera than a followed target fades to a see-through alpha,
// and back to opaque once the target is nearer again.
//
//   FadeableController     every frame with a live target: one visibility pass from the camera rig's
//                          main camera (CameraManager::Instance()->Holder()->Main())
//   LevelFadeableProvider  the renderers the controller looks after
//   FadeableRenderer       fades its renderer's own material alpha with one tween at a time
// A pass: dT = squared distance from the camera to the target, dR the same to each renderer, in
// order; dT > dR fades the renderer out, anything else (a tie included) fades it in. Each fade starts
// from the alpha where the tween before it was stopped, so a renderer that changes side mid-fade turns
// back smoothly. The material is made transparent for the fade and gets its own setting back once a
// fade-in ends at alpha exactly 1.

#include <vector>

#include "framework/core/extended_component.h"
#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

#include "platform/rendering/renderer.h"

namespace Misc::Fadeable {

struct FadeableParameters {
  /// The controller works only while set.
  bool Enabled = true;
  /// Alpha of a faded-out renderer.
  float _alpha = 0.2f;
  /// Seconds of the fade back to opaque.
  float _fadeInDuration = 1.0f;
  /// Seconds of the fade to Alpha().
  float _fadeOutDuration = 1.0f;

  float Alpha() const { return _alpha; }
  float FadeInDuration() const { return _fadeInDuration; }
  float FadeOutDuration() const { return _fadeOutDuration; }

  QUILLON_FIELDS(FadeableParameters, Enabled, _alpha, _fadeInDuration, _fadeOutDuration)
};

class FadeableRenderer : public ::Core::ExtendedComponent {
 public:
  /// The renderer whose material fades.
  Engine::Renderer* GetRenderer() const { return _renderer.Get(); }
  void SetRenderer(Engine::Renderer* renderer) { _renderer = renderer; }
  /// The set-up aid: the first renderer on this object or below it.
  void Reset();

  /// Faded out or fading out.
  bool IsHided = false;
  const FadeableParameters& Parameters() const { return parameters; }
  void SetParameters(FadeableParameters value) { parameters = value; }

  /// Unless already hidden: stops the running fade where it stands, fades to Alpha() over
  /// FadeOutDuration(), and is hidden.
  void FadeOut();
  /// Unless not hidden: stops the running fade where it stands, fades to alpha 1 over
  /// FadeInDuration() (ending at exactly 1), and is not hidden.
  void FadeIn();

 private:
  FadeableParameters parameters;
  Engine::Ref<Engine::Renderer> _renderer;
  Engine::Tween _fadeTween;
  bool _ownTransparency = false;  // the material's own setting, put back at the end of a fade-in
  bool _fading = false;           // the material is made transparent for a fade
};

class LevelFadeableProvider : public Engine::Component {
 public:
  std::vector<Engine::Ref<FadeableRenderer>> Components;
  /// The set-up aid: every FadeableRenderer on this object and below it.
  void Reset();
};

class FadeableController : public Engine::Component {
 public:
  /// A new FadeableParameters with its defaults, on every read.
  FadeableParameters Parameters() const { return {}; }

  LevelFadeableProvider* Provider() const { return _fadeablesProvider.Get(); }
  void SetProvider(LevelFadeableProvider* provider) { _fadeablesProvider = provider; }
  Engine::GameObject* Target() const { return _target.Get(); }

  /// Follows `target`: passes run from the next frame.
  void Enable(Engine::Transform& target);
  /// Forgets the target, then ShowAll().
  void Disable();
  /// FadeIn on every renderer of the provider, in order.
  void ShowAll();
  /// FadeOut on every renderer of the provider, in order.
  void HideAll();
  /// One visibility pass for a target at `targetPosition`. Throws std::logic_error without a camera
  /// rig that has a main camera.
  void UpdateVisibility(Engine::Vector3 targetPosition);
  /// The set-up aid: the provider from this object or below it, and default parameters for each of
  /// its renderers.
  void Reset();

 protected:
  void OnFrame() override;

 private:
  Engine::Ref<LevelFadeableProvider> _fadeablesProvider;
  Engine::Ref<Engine::GameObject> _target;
};

}  // namespace Misc::Fadeable
