/*
 * Checks each frame of a stroke by casting a ray from the brush's camera through the held pointer,
 * and cancels the brush when the ray misses the ground layer.
 */
#include "content/level/stroke_guard.h"

#include <optional>

#include "gameplay/drawing/brush_input.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Content::Level {

namespace {

/// Where the finger is while it is down.
std::optional<Engine::Vector3> HeldPointer(const Engine::Input& input) {
  if (input.GetMouseButton(0)) return input.MousePosition();
  if (input.TouchCount() > 0) {
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase != Engine::TouchPhase::Ended && touch.phase != Engine::TouchPhase::Canceled)
      return Engine::Vector3{touch.position, 0.0f};
  }
  return std::nullopt;
}

}  // namespace

bool StrokeGuard::PointerOnGround() const {
  const auto* brush = _settings.brush.Get();
  Engine::Camera* camera = brush != nullptr ? brush->DrawCamera() : nullptr;
  const auto pointer = HeldPointer(world().InputState());
  // Without a camera the answer is also false, so OnFrame cancels a held stroke.
  if (camera == nullptr || !pointer) return false;
  // Turns the layer number into a one-bit mask: layer 3 gives 1 << 3 = 8.
  const Engine::LayerMask mask = Engine::LayerMask{1} << static_cast<unsigned>(_settings.groundLayer);
  return world().System<Engine::PhysicsWorld>().Raycast(camera->ScreenPointToRay(*pointer), Engine::kInfinity,
                                                        mask);
}

void StrokeGuard::OnFrame() {
  if (!_settings.isDrawing || !_settings.isDrawing->Value()) return;
  auto* brush = _settings.brush.Get();
  // The pointer is tested separately because PointerOnGround is also false when nothing is held;
  // without this, lifting the finger could cancel the stroke.
  if (brush == nullptr || !HeldPointer(world().InputState())) return;
  if (!PointerOnGround()) brush->Cancel();
}

}  // namespace Content::Level
