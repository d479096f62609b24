#pragma once
// Camera: a view of the world, and the conversions between screen, viewport and world points.
//
// The camera stands at its object's position and looks along the object's forward (+z) axis, with the
// object's up (+y) as the top of the picture; the object's scale plays no part. Screen points are pixels
// from the bottom-left corner of the screen (Screen); viewport points run from (0, 0) at the bottom-left
// to (1, 1) at the top-right of the camera's rectangle. In a point given or returned with a z, z is the
// distance in world units in front of the camera along its forward axis (negative: behind it).
//
// The matrices follow the usual graphics-API convention, for the front-end: WorldToCameraMatrix() maps
// the world into an eye space that looks along −z (x right, y up), and ProjectionMatrix() maps eye
// space into clip space with depth from −1 (near plane) to 1 (far plane).

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

/// What a camera draws before the scene: the sky, a solid colour, only a depth reset, or nothing.
QUILLON_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

class Camera : public Component {
 public:
  /// The tag that marks the main camera.
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  /// The first enabled camera on an active object tagged "MainCamera", in scene order; null when none.
  /// A camera whose object (or a parent of it) is being destroyed at the end of this frame is not
  /// main any more: the level that replaces its own mid-frame finds the new camera at once.
  /// It walks the scene: take it once (on a first frame, say) and keep it.
  static Camera* Main(World& world);
  /// Main() of the running world.
  static Camera* Main();
  /// The camera Main() picks among `cameras` (enabled cameras on active objects, in scene order),
  /// for a caller that has them already (the front-end's RendererRegistry).
  static Camera* Main(std::span<Camera* const> cameras);
  /// Every enabled camera on an active object, in drawing order: ascending Depth(), then scene order.
  static std::vector<Camera*> AllCameras(World& world);

  // Projection ------------------------------------------------------------------------------------
  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  /// Vertical field of view of a perspective camera, in degrees.
  float FieldOfView() const { return _fieldOfView; }
  /// Clamped to [0.01, 179] degrees.
  void SetFieldOfView(float degrees);
  /// Half the height of an orthographic camera's view, in world units.
  float OrthographicSize() const { return _orthographicSize; }
  /// Throws unless the size is greater than 0.
  void SetOrthographicSize(float size);
  float NearClipPlane() const { return _near; }
  /// Throws unless 0 < near.
  void SetNearClipPlane(float distance);
  float FarClipPlane() const { return _far; }
  /// Throws unless far > near.
  void SetFarClipPlane(float distance);

  // Drawing ---------------------------------------------------------------------------------------
  CameraClearFlags ClearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  /// Drawing order: cameras with a smaller depth draw first, the others over them.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  /// Bit i set: objects on layer i are drawn. −1 (every bit): everything.
  int CullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  /// Whether objects on `layer` (0 to 31) are drawn.
  bool DrawsLayer(int layer) const;

  // Where on the screen ---------------------------------------------------------------------------
  /// The camera's rectangle on the screen as (x, y, width, height) in viewport units; (0, 0, 1, 1) fills it.
  Vector4 Rect() const { return _rect; }
  /// The rectangle is clipped to the screen; throws when nothing of it remains.
  void SetRect(Vector4 rect);
  /// The rectangle in screen pixels.
  Vector4 PixelRect() const;
  float PixelWidth() const { return PixelRect().z; }
  float PixelHeight() const { return PixelRect().w; }
  /// Width over height of the camera's rectangle in pixels.
  float Aspect() const;

  // Conversions -----------------------------------------------------------------------------------
  /// The ray from the near plane through a screen point (its z is ignored).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  /// The screen point of a world point; z is its distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// The world point at screen (x, y) and z units in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Matrices for the front-end --------------------------------------------------------------------
  Matrix4 WorldToCameraMatrix() const;
  Matrix4 CameraToWorldMatrix() const;
  Matrix4 ProjectionMatrix() const;

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  friend class RendererRegistry;

  /// The camera-space point (x right, y up, z forward) at viewport (x, y) and `depth` in front.
  Vector3 ViewportToCamera(Vector2 viewport, float depth) const;
  float TanHalfFov() const;

  bool _orthographic = false;
  float _fieldOfView = 60.0f;
  float _orthographicSize = 5.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  Color _background{0.19f, 0.30f, 0.47f, 0.0f};
  float _depth = 0.0f;
  int _cullingMask = -1;
  Vector4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

}  // namespace Engine
