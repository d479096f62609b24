#pragma once
// SceneDrawList: what one camera draws this frame, gathered on the CPU from the world's
// RendererRegistry — shapes with their resolved materials, line ribbons, particles, world texts and
// the lights.
//
// Shapes, lines, particles and texts are drawn when their component is enabled on an active object
// whose layer the camera draws, in the registry's order (the world's object order). Opaque shapes
// ignore their material's alpha; transparent ones come back to front (farthest from the camera
// first, by the centre of their bounds; equal distances keep that order), and so do texts. Lights
// are enabled Light components on active objects, their colour times their intensity.

#include <string>
#include <vector>

#include "app/desktop/world_geometry.h"
#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace App {

struct ShapeDraw {
  Engine::PrimitiveShape shape = Engine::PrimitiveShape::Box;
  Engine::Matrix4 model{1.0f};
  Engine::Color color;
  Engine::Vector3 emission{0.0f};
  float distance = 0.0f;  // camera to the centre of the shape's bounds
};

struct DirectionalLightData {
  Engine::Vector3 direction{0.0f, -1.0f, 0.0f};  // where the light travels
  Engine::Vector3 color{1.0f};
};

struct PointLightData {
  Engine::Vector3 position{0.0f};
  Engine::Vector3 color{1.0f};
  float range = 10.0f;
};

/// A TextMesh to draw: its text, its object's matrix and how it is placed there.
struct WorldTextDraw {
  std::string text;
  bool bold = false;
  Engine::Matrix4 model{1.0f};
  Engine::Color color;
  float characterSize = 0.5f;
  int anchorColumn = 1;  // 0 left, 1 centre, 2 right
  int anchorRow = 1;     // 0 upper, 1 middle, 2 lower
  float distance = 0.0f;
};

struct SceneDrawList {
  std::vector<ShapeDraw> opaque;
  std::vector<ShapeDraw> transparent;  // back to front
  std::vector<ColorVertex> lines;      // triangles
  std::vector<ColorVertex> particles;  // triangles of camera-facing squares
  std::vector<WorldTextDraw> texts;    // back to front
  std::vector<DirectionalLightData> directionalLights;
  std::vector<PointLightData> pointLights;

  /// Empties every list, keeping the storage for the next frame.
  void Clear();
};

/// Fills `out` (cleared first) with what `camera` draws of `world`.
void CollectScene(Engine::World& world, const Engine::Camera& camera, SceneDrawList& out);

/// The cameras that draw `world`, in drawing order (as Camera::AllCameras, from the registry).
void DrawingCameras(Engine::World& world, std::vector<Engine::Camera*>& out);

}  // namespace App
