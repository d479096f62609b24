#include "app/desktop/primitive_meshes.h"

#include <cmath>
#include <numbers>

namespace App {

namespace {

using Engine::Vector3;

constexpr int kSegments = 16;     // around the y axis
constexpr int kQuarterRings = 4;  // from a pole to the equator

/// One ring of a surface of revolution: its radius and height, and its normal in the (r, y) plane.
struct ProfileRow {
  float radius;
  float y;
  float normalR;
  float normalY;
};

/// Adds triangle (a, b, c), wound so that it faces along its vertices' normals; degenerate ones
/// (at a pole) are left out.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& v = mesh.vertices;
  Vector3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::length2(face) < 1e-12f) return;
  if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// Turns `rows` about the y axis, joining consecutive rows (a hard edge, such as a cylinder's rim,
/// is a separate lathe with its own normals).
void Lathe(MeshData& mesh, const std::vector<ProfileRow>& rows) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  constexpr auto perRow = static_cast<std::uint32_t>(kSegments + 1);
  for (const ProfileRow& row : rows) {
    for (int s = 0; s <= kSegments; ++s) {
      float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      float c = std::cos(angle), sn = std::sin(angle);
      mesh.vertices.push_back({{row.radius * c, row.y, row.radius * sn},
                               Engine::SafeNormalize({row.normalR * c, row.normalY, row.normalR * sn})});
    }
  }
  for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      std::uint32_t a = first + r * perRow + s, b = a + 1, c = a + perRow, d = c + 1;
      AddTriangle(mesh, a, b, d);
      AddTriangle(mesh, a, d, c);
    }
  }
}

/// The rows of a half sphere of `radius` about height `centre`, from its pole to its equator.
void HalfSphereRows(std::vector<ProfileRow>& rows, float radius, float centre, bool top) {
  for (int i = 0; i <= kQuarterRings; ++i) {
    float k = static_cast<float>(top ? i : kQuarterRings - i) / kQuarterRings;
    float latitude = (1.0f - k) * std::numbers::pi_v<float> * 0.5f;  // 90° at the pole, 0 at the equator
    float ny = std::sin(latitude) * (top ? 1.0f : -1.0f), nr = std::cos(latitude);
    rows.push_back({radius * nr, centre + radius * ny, nr, ny});
  }
}

MeshData Box() {
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n{0.0f};
      n[axis] = sign;
      Vector3 u{0.0f}, w{0.0f};
      u[(axis + 1) % 3] = 0.5f;
      w[(axis + 2) % 3] = 0.5f;
      auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      Vector3 centre = n * 0.5f;
      for (Vector3 corner : {centre - u - w, centre + u - w, centre + u + w, centre - u + w})
        mesh.vertices.push_back({corner, n});
      AddTriangle(mesh, base, base + 1, base + 2);
      AddTriangle(mesh, base, base + 2, base + 3);
    }
  }
  return mesh;
}

MeshData FlatSquare(Vector3 u, Vector3 w, Vector3 normal) {
  MeshData mesh;
  for (Vector3 corner : {-u - w, u - w, u + w, -u + w}) mesh.vertices.push_back({corner, normal});
  AddTriangle(mesh, 0, 1, 2);
  AddTriangle(mesh, 0, 2, 3);
  return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(Engine::PrimitiveShape shape) {
  using Engine::PrimitiveShape;
  MeshData mesh;
  std::vector<ProfileRow> rows;
  switch (shape) {
    case PrimitiveShape::Box:
      return Box();
    case PrimitiveShape::Plane:
      return FlatSquare({5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f});
    case PrimitiveShape::Quad:
      return FlatSquare({0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
    case PrimitiveShape::Sphere:
      HalfSphereRows(rows, 0.5f, 0.0f, true);
      rows.pop_back();  // the equator is shared
      HalfSphereRows(rows, 0.5f, 0.0f, false);
      Lathe(mesh, rows);
      return mesh;
    case PrimitiveShape::Capsule:
      HalfSphereRows(rows, 0.5f, 0.5f, true);
      HalfSphereRows(rows, 0.5f, -0.5f, false);
      Lathe(mesh, rows);
      return mesh;
    case PrimitiveShape::Cylinder:
      Lathe(mesh, {{0.0f, 1.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 1.0f}});
      Lathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}});
      Lathe(mesh, {{0.5f, -1.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f, -1.0f}});
      return mesh;
  }
  return Box();
}

}  // namespace App
