#include "gameplay/drawing/brush_input.h"

#include "gameplay/drawing/drawing_config.h"
#include "gameplay/drawing/input_helper.h"
#include "platform/physics/physics_world.h"
#include "platform/routines/do_delay_action.h"
#include "platform/scene/world.h"

namespace Quillon::Drawing {

namespace {
/// The single-layer mask of `layer`; like a shift by an int, only its low five bits count.
Engine::LayerMask LayerBit(int layer) { return Engine::LayerMask{1} << (static_cast<unsigned>(layer) & 31u); }
}  // namespace

BrushInput::BrushInput() : BrushInput(Settings{}) {}

BrushInput::BrushInput(Settings settings)
    : _drawingLayer(settings.drawingLayer),
      _isDrawingEnable(std::move(settings.isDrawingEnable)),
      _isDrawing(std::move(settings.isDrawing)),
      _drawingWorldPosition(std::move(settings.drawingWorldPosition)),
      _finishDrawing(std::move(settings.finishDrawing)),
      _isDrawGizmosEnable(std::move(settings.isDrawGizmosEnable)),
      _clearDrawing(std::move(settings.clearDrawing)),
      _showCrossFault(std::move(settings.showCrossFault)) {}

void BrushInput::OnFirstFrame() {
  _drawCamera = Engine::Camera::Main(world());
  if (_finishDrawing) {
    _finishDrawing->AddCallback(FinishCallback::Bind<&BrushInput::FinishDrawing>(this));
    _subscribed = true;
  }
}

void BrushInput::OnDestroyed() {
  if (_subscribed) _finishDrawing->RemoveCallback(FinishCallback::Bind<&BrushInput::FinishDrawing>(this));
  _subscribed = false;
}

void BrushInput::OnFrame() { StrokeStep(); }

void BrushInput::StrokeStep() {
  if (!_isDrawingEnable || !_isDrawingEnable->Value()) return;

  const Engine::Input& input = world().input();
  // A mouse press and a touch that begins may come in one frame; both try.
  if (InputHelper::IsMouseDown(input)) TryStartDrawing(input.MousePosition());
  if (InputHelper::IsTouchBegan(input)) TryStartDrawing({input.GetTouch(0).position, 0.0f});

  if (!IsDrawing()) return;
  if (InputHelper::IsTouchEnded(input)) _isDrawing->SetValue(false);

  if (IsDrawing()) {
    TryUpdateWrawPoint(InputHelper::GetScreenTouchPosition(input));
    return;
  }
  if (_finishDrawing && _drawingWorldPosition) _finishDrawing->Raise(_drawingWorldPosition->Value());
}

void BrushInput::TryStartDrawing(Engine::Vector3 screenPoint) {
  if (TryUpdateWrawPoint(screenPoint) && _isDrawing) _isDrawing->SetValue(true);
}

bool BrushInput::TryUpdateWrawPoint(Engine::Vector3 screenPoint) {
  Engine::Camera* camera = _drawCamera.Get();
  if (camera == nullptr || !_drawingWorldPosition) return false;
  const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  Engine::RaycastHit hit;
  if (!world().System<Engine::PhysicsWorld>().Raycast(ray, hit, Engine::kInfinity, LayerBit(_drawingLayer)))
    return false;
  _drawingWorldPosition->SetValue(hit.point);
  return true;
}

void BrushInput::FinishDrawing(const Engine::Vector3& lastPosition) {
  (void)lastPosition;
  if (_isDrawing) _isDrawing->SetValue(false);
}

void BrushInput::Cancel() {
  if (_isDrawing) _isDrawing->SetValue(false);
  if (_showCrossFault) _showCrossFault->Raise();
  Utils::DoDelayAction(*this, DrawingConfig::Instance().CancelDuration(), [clear = _clearDrawing] {
    if (clear) clear->Raise();
  });
}

bool BrushInput::IsDrawing() const { return _isDrawing && _isDrawing->Value(); }

std::optional<BrushInput::Gizmo> BrushInput::DebugGizmo() const {
  if (!_isDrawGizmosEnable || !_isDrawGizmosEnable->Value() || !IsDrawing() || !_drawingWorldPosition)
    return std::nullopt;
  return Gizmo{_drawingWorldPosition->Value(), 1.0f};
}

}  // namespace Quillon::Drawing
