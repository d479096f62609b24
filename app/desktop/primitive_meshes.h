#pragma once
// The meshes of the engine's primitive shapes, built once on the CPU for the renderer.
//
// Each mesh fills exactly ShapeRenderer::ShapeBounds(shape). Triangles wind anticlockwise seen from
// the side their vertex normals face (cross(b - a, c - a) points along the normals), and no triangle
// is degenerate.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/rendering/renderer.h"

namespace App {

struct MeshVertex {
  Engine::Vector3 position{0.0f};
  Engine::Vector3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

/// The mesh of `shape`, in the shape's local space.
MeshData BuildPrimitiveMesh(Engine::PrimitiveShape shape);

}  // namespace App
