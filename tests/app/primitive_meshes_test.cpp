/*
 * Builds the mesh of each primitive shape and checks its geometry: extent, unit normals, winding
 * and, for solids, that the surface is closed. Triangles are read through the index list, while
 * edges are matched by position, because vertices at one point may differ in their normals.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "app/desktop/primitive_meshes.h"
#include "platform/core/enum_names.h"

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;

std::tuple<int, int, int> Key(Vector3 p) {
  // Rounds to 1/10000 of a unit, so 0.5 becomes 5000 and tiny float differences between coinciding
  // vertices vanish.
  auto q = [](float v) { return static_cast<int>(std::lround(v * 10000.0f)); };
  return {q(p.x), q(p.y), q(p.z)};
}

TEST(PrimitiveMeshes, FillTheirShapeBoundsAndFaceOutwards) {
  // Casting the index relies on the enumerators running from 0 without gaps.
  for (std::size_t i = 0; i < Engine::EnumNames<PrimitiveShape>().size(); ++i) {
    auto shape = static_cast<PrimitiveShape>(i);
    SCOPED_TRACE(std::string(Engine::EnumName(shape)));
    App::MeshData mesh = App::BuildPrimitiveMesh(shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0U);

    Engine::Bounds expected = Engine::ShapeRenderer::ShapeBounds(shape);
    // Starts inverted, so the first vertex replaces both corners.
    Vector3 lo{1e9f}, hi{-1e9f};
    for (const auto& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], expected.Min()[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], expected.Max()[axis], 1e-5f) << "axis " << axis;
    }

    // Plane and Quad are flat sheets with border edges, so the inward and edge checks do not
    // apply.
    const bool closed = shape != PrimitiveShape::Plane && shape != PrimitiveShape::Quad;
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
    int wrongWinding = 0, inward = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const auto& a = mesh.vertices[mesh.indices[t]];
      const auto& b = mesh.vertices[mesh.indices[t + 1]];
      const auto& c = mesh.vertices[mesh.indices[t + 2]];
      Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
      // The cross product points to the side from which a, b, c run anticlockwise. Using <= also
      // counts triangles of zero area.
      if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrongWinding;
      if (closed && glm::dot(a.normal, a.position - expected.center) <= 0.0f) ++inward;
      for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        auto kp = Key(p.position), kq = Key(q.position);
        // Ordering the two ends makes p-q and q-p the same edge, as neighbouring triangles run
        // along it in opposite directions.
        ++edges[kp < kq ? std::pair{kp, kq} : std::pair{kq, kp}];
      }
    }
    EXPECT_EQ(wrongWinding, 0) << "triangles must wind anticlockwise seen along their normals";
    EXPECT_EQ(inward, 0) << "normals of a convex shape point away from its centre";
    if (closed) {
      int open = 0;
      for (const auto& [edge, count] : edges) open += count != 2;
      EXPECT_EQ(open, 0) << "a closed shape has no holes: every edge joins exactly two triangles";
    }
  }
}

}  // namespace
