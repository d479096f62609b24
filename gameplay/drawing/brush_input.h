#pragma once
// BrushInput: turns one finger (or the mouse) into the drawing position — the ground point under the
// pointer, found by a ray from the draw camera against the drawing layer — and runs the stroke.
//
// Drawing states, through the shared flags (drawing-enabled is LevelHandler's, drawing is ours):
//   ready    enabled, not drawing: a press on the drawing layer starts a stroke, unless the pointer
//            is over an interface element that catches it
//   paused   the game's time scale is 0: no stroke starts, and one in progress is cancelled
//   drawing  the position is assigned every frame while the pointer is held; lifting it raises the
//            finish-drawing signal with the last ground point; Cancel stops the stroke
// Every assignment of the drawing position is what grows the road and the path.

#include <memory>
#include <optional>
#include <utility>

#include "platform/camera/camera.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Drawing {

class BrushInput : public Engine::Component {
 public:
  /// The shared assets and scene values a level gives its brush.
  struct Settings {
    /// Index (0 to 31) of the layer that holds the drawable ground; the ray tests that layer only.
    int drawingLayer = 0;
    std::shared_ptr<Engine::SharedBool> isDrawingEnable;
    std::shared_ptr<Engine::SharedBool> isDrawing;
    std::shared_ptr<Engine::SharedVector3> drawingWorldPosition;
    std::shared_ptr<Engine::SignalEvent<Engine::Vector3>> finishDrawing;
    std::shared_ptr<Engine::SharedBool> isDrawGizmosEnable;
    std::shared_ptr<Engine::SignalEvent<>> clearDrawing;
    std::shared_ptr<Engine::SignalEvent<>> showCrossFault;
  };

  /// The debug marker of the drawing position.
  struct Gizmo {
    Engine::Vector3 center{0.0f};
    float radius = 1.0f;
  };

  BrushInput();
  explicit BrushInput(Settings settings) : _settings(std::move(settings)) {}

  /// Casts the ray from the draw camera through `screenPoint` against the drawing layer. On a hit it
  /// assigns the hit point to the drawing position and returns true; on a miss (or without a camera)
  /// it leaves the position as it is and returns false.
  bool TryUpdateWrawPoint(Engine::Vector3 screenPoint);
  /// Ends the stroke: the drawing flag goes false. Subscribed to the finish-drawing signal.
  void FinishDrawing(const Engine::Vector3& lastPosition);
  /// Cancels the stroke in progress: the drawing flag goes false, the cross-fault signal is raised at
  /// once and the clear-drawing signal `DrawingConfig::CancelDuration()` seconds of scaled time later
  /// (within this call for 0). The drawing-enabled flag is left alone, so a new stroke may follow.
  /// Nothing in the game calls it; the scene decides which fault cancels a stroke.
  void Cancel();

  /// The camera the ray is cast from: the main camera, taken on the first frame.
  Engine::Camera* DrawCamera() const { return _drawCamera.Get(); }
  int DrawingLayer() const { return _settings.drawingLayer; }
  /// The editor-only marker: a sphere of radius 1 at the drawing position, while drawing with the
  /// debug-drawing flag on.
  std::optional<Gizmo> DebugGizmo() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  using FinishCallback = Engine::SignalEvent<Engine::Vector3>::Callback;

  /// The stroke step, once per frame.
  void StrokeStep();
  /// Starts a stroke when `screenPoint` hits the drawing layer.
  void TryStartDrawing(Engine::Vector3 screenPoint);
  bool IsDrawing() const;

  Settings _settings;
  Engine::Ref<Engine::Camera> _drawCamera;
  bool _subscribed = false;
};

}  // namespace Quillon::Drawing
