#pragma once
// Canvas: the root of a user-interface hierarchy, and how it meets the screen.
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything; one canvas unit is ScaleFactor() pixels and world
//                       units are pixels (the canvas centre sits at the screen centre, z = 0)
//   ScreenSpaceCamera   placed PlaneDistance() in front of its world camera, filling its view; without
//                       a camera it behaves as an overlay
//   WorldSpace          an object in the scene like any other; its rectangle is set by hand, and the
//                       world camera (when set) is the one pointer events are seen through
// A root canvas in a screen-space mode places its own object every layout pass (position, rotation,
// uniform scale) and sizes its rectangle to the screen (the world's Screen) divided by the scale
// factor, so the layout scales with the window. Place such a canvas on a root object.
//
// Draw order, which pointer dispatch follows: overlay canvases above the others; then the higher
// sorting order; then, among canvases of equal order, the one created later; inside a canvas the
// hierarchy order, later siblings on top. A nested canvas takes its root's order unless it
// overrides sorting.

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_camera.h"

namespace Engine {

class RectTransform;

QUILLON_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
QUILLON_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize);

class Canvas : public Component {
 public:
  CanvasRenderMode RenderMode() const { return _renderMode; }
  void SetRenderMode(CanvasRenderMode mode);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  /// A nested canvas with this set sorts by its own order instead of its root's.
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value);

  CanvasScaleMode ScaleMode() const { return _scaleMode; }
  void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
  /// The screen size the layout was designed for (ScaleWithScreenSize). Both sides must be positive.
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  /// 0 scales with the width, 1 with the height, between blends the two (in log space).
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = Clamp01(match); }
  /// Pixels per canvas unit in ConstantPixelSize mode; must be positive.
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor);
  /// Pixels per canvas unit as the scale mode works it out for the current screen.
  float EffectiveScaleFactor() const;

  /// Distance of a ScreenSpaceCamera canvas in front of its camera.
  float PlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance) { _planeDistance = distance; }
  const UICamera& WorldCamera() const { return _worldCamera; }
  void SetWorldCamera(UICamera camera);
  /// The camera screen points are converted through: none for overlays, else the root's world camera.
  const UICamera& EventCamera() const;

  /// Whether no enabled canvas sits above this one.
  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  const Canvas& RootCanvas() const;
  /// The order this canvas draws with (its own, or its root's; see the top of this file).
  int EffectiveSortingOrder() const;
  bool IsOverlay() const;
  RectTransform& rectTransform() const;

  /// `screen` as a local point of `rect` (a rectangle inside this canvas), through EventCamera().
  bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local) const;

  /// Whether this canvas places and sizes its own rectangle (a root canvas in a screen-space mode).
  bool DrivesItsRect() const;
  /// Places and sizes the root rectangle for the current screen (the layout pass calls it).
  void ApplyRoot();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  bool PlaceBeforeCamera(Vector2 screen, float scale);

  CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  CanvasScaleMode _scaleMode = CanvasScaleMode::ConstantPixelSize;
  Vector2 _referenceResolution{1080.0f, 1920.0f};
  float _match = 0.0f;
  float _scaleFactor = 1.0f;
  float _planeDistance = 100.0f;
  UICamera _worldCamera;
};

}  // namespace Engine
