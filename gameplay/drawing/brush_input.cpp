#include "gameplay/drawing/brush_input.h"

#include "gameplay/drawing/drawing_config.h"
#include "gameplay/drawing/input_helper.h"
#include "platform/physics/physics_world.h"
#include "platform/routines/do_delay_action.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_events.h"

namespace Quillon::Drawing {

namespace {
/// The single-layer mask of `layer`; like a shift by an int, only its low five bits count.
Engine::LayerMask LayerBit(int layer) {
  return Engine::LayerMask{1} << (static_cast<unsigned>(layer) & 31u);
}
}  // namespace

BrushInput::BrushInput() : BrushInput(Settings{}) {}

void BrushInput::OnFirstFrame() {
  _drawCamera = Engine::Camera::Main(world());
  if (_settings.finishDrawing) {
    _settings.finishDrawing->AddCallback(FinishCallback::Bind<&BrushInput::FinishDrawing>(this));
    _subscribed = true;
  }
}

void BrushInput::OnDestroyed() {
  if (_subscribed)
    _settings.finishDrawing->RemoveCallback(FinishCallback::Bind<&BrushInput::FinishDrawing>(this));
  _subscribed = false;
}

void BrushInput::OnFrame() {
  StrokeStep();
}

void BrushInput::StrokeStep() {
  if (!_settings.isDrawingEnable || !_settings.isDrawingEnable->Value()) return;

  // The game's clock stands still while it is paused: a stroke in progress is cancelled (the road
  // starts over once the game goes on) and no press starts one.
  if (world().Clocks().TimeScale() <= 0.0f) {
    if (IsDrawing()) Cancel();
    return;
  }

  const Engine::Input& input = world().InputState();
  // A press that lands on the interface (a button, a popup) belongs to it, never to the ground. It
  // is looked up where the press lands, in its frame: a touch may begin far from where the pointer
  // was when the interface last took its events.
  auto onGround = [this](Engine::Vector2 screen) {
    return !Engine::PointerEvents::Of(world()).IsPointerOverUI(screen);
  };
  // A mouse press and a touch that begins may come in one frame; both try.
  if (InputHelper::IsMouseDown(input) && onGround({input.MousePosition().x, input.MousePosition().y}))
    TryStartDrawing(input.MousePosition());
  if (InputHelper::IsTouchBegan(input) && onGround(input.GetTouch(0).position))
    TryStartDrawing({input.GetTouch(0).position, 0.0f});

  if (!IsDrawing()) return;
  if (InputHelper::IsTouchEnded(input)) _settings.isDrawing->SetValue(false);

  if (IsDrawing()) {
    TryUpdateWrawPoint(InputHelper::GetScreenTouchPosition(input));
    return;
  }
  if (_settings.finishDrawing && _settings.drawingWorldPosition)
    _settings.finishDrawing->Raise(_settings.drawingWorldPosition->Value());
}

void BrushInput::TryStartDrawing(Engine::Vector3 screenPoint) {
  if (TryUpdateWrawPoint(screenPoint) && _settings.isDrawing) _settings.isDrawing->SetValue(true);
}

bool BrushInput::TryUpdateWrawPoint(Engine::Vector3 screenPoint) {
  Engine::Camera* camera = _drawCamera.Get();
  if (camera == nullptr || !_settings.drawingWorldPosition) return false;
  const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  Engine::RaycastHit hit;
  const Engine::LayerMask mask = LayerBit(_settings.drawingLayer);
  if (!world().System<Engine::PhysicsWorld>().Raycast(ray, hit, Engine::kInfinity, mask)) return false;
  _settings.drawingWorldPosition->SetValue(hit.point);
  return true;
}

void BrushInput::FinishDrawing(const Engine::Vector3& lastPosition) {
  (void)lastPosition;
  if (_settings.isDrawing) _settings.isDrawing->SetValue(false);
}

void BrushInput::Cancel() {
  if (_settings.isDrawing) _settings.isDrawing->SetValue(false);
  if (_settings.showCrossFault) _settings.showCrossFault->Raise();
  Utils::DoDelayAction(*this, DrawingConfig::Instance().CancelDuration(), [clear = _settings.clearDrawing] {
    if (clear) clear->Raise();
  });
}

bool BrushInput::IsDrawing() const {
  return _settings.isDrawing && _settings.isDrawing->Value();
}

std::optional<BrushInput::Gizmo> BrushInput::DebugGizmo() const {
  const auto& gizmos = _settings.isDrawGizmosEnable;
  if (!gizmos || !gizmos->Value() || !IsDrawing() || !_settings.drawingWorldPosition) return std::nullopt;
  return Gizmo{_settings.drawingWorldPosition->Value(), 1.0f};
}

}  // namespace Quillon::Drawing
