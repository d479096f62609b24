/*
 * Picks whether a canvas scales by width or by height, and writes that choice only when the screen
 * size differs from the last one seen. Fit, OnCreated and OnFrame all go through Apply, which
 * keeps that size in _screen.
 */
#include "content/templates/screen_fit.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_display.h"

namespace Content::Templates {

namespace {
constexpr Engine::Vector2 kReference{1080.0f, 1920.0f};
}  // namespace

// The shapes are compared by cross products, without dividing: 1920 × 1080 against 1080 × 1920
// gives 3686400 > 1166400, so 1; equal shapes give 0.
float ScreenFit::MatchFor(Engine::Vector2 screen, Engine::Vector2 reference) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 0.5f;
  // Wider than the reference (in shape): the height is the shorter side to scale by.
  return screen.x * reference.y > screen.y * reference.x ? 1.0f : 0.0f;
}

ScreenFit& ScreenFit::Fit(Engine::Canvas& canvas) {
  canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  canvas.SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  // Must come before Apply, which reads the reference back from the canvas.
  canvas.SetReferenceResolution(kReference);
  auto& fit = canvas.gameObject().AddComponent<ScreenFit>();
  fit._canvas = &canvas;
  fit.Apply();
  return fit;
}

void ScreenFit::OnCreated() {
  if (!_canvas) _canvas = GetComponent<Engine::Canvas>();
  Apply();
}

void ScreenFit::OnFrame() {
  Apply();
}

void ScreenFit::Apply() {
  Engine::Canvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  const Engine::Vector2 screen = Engine::UIDisplay::Of(world()).ScreenSize();
  if (screen == _screen) return;
  _screen = screen;
  canvas->SetMatchWidthOrHeight(MatchFor(screen, canvas->ReferenceResolution()));
}

}  // namespace Content::Templates
