/*
 * Manages who owns a renderer's material and computes the boxes around primitive shapes. A flag
 * beside the material pointer tells a private copy from a shared one, and world boxes come from
 * passing the local box through TransformBounds().
 */
#include "platform/rendering/renderer.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

void Renderer::LeaveRegistry() {
  _renderSlot.Leave();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) {
  _material = std::move(material);
  // Clearing the flag makes the next Material() call copy again instead of editing the shared
  // material.
  _ownsMaterial = false;
}

Engine::Material& Renderer::Material() {
  if (!_ownsMaterial) {
    _material = _material ? _material->Clone() : std::make_shared<Engine::Material>();
    _ownsMaterial = true;
  }
  return *_material;
}

void Renderer::SetMaterial(const Engine::Material& material) {
  _material = material.Clone();
  _ownsMaterial = true;
}

void ShapeRenderer::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void ShapeRenderer::OnDisabled() {
  LeaveRegistry();
}

// The second value holds half sizes: the 10 × 10 plane has 5 on x and z.
Bounds ShapeRenderer::ShapeBounds(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Sphere:
      return {Vector3{0.0f}, Vector3{0.5f}};
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder:
      return {Vector3{0.0f}, Vector3{0.5f, 1.0f, 0.5f}};
    case PrimitiveShape::Plane:
      return {Vector3{0.0f}, Vector3{5.0f, 0.0f, 5.0f}};
    case PrimitiveShape::Quad:
      return {Vector3{0.0f}, Vector3{0.5f, 0.5f, 0.0f}};
  }
  return {};
}

Bounds ShapeRenderer::LocalBounds() const {
  return ShapeBounds(_shape);
}

Bounds ShapeRenderer::WorldBounds() const {
  return TransformBounds(transform().LocalToWorld(), LocalBounds());
}

Bounds TransformBounds(const Matrix4& localToWorld, const Bounds& local) {
  Vector3 lo = local.Min();
  Vector3 hi = local.Max();
  Vector3 first{localToWorld * Vector4{lo, 1.0f}};
  // Corner 0 (lo on all axes) seeds the box, so the loop starts at 1.
  Bounds out{first, Vector3{0.0f}};
  for (int i = 1; i < 8; ++i) {
    // Each bit of i picks lo or hi for one axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
    Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    out.Encapsulate(Vector3{localToWorld * Vector4{corner, 1.0f}});
  }
  return out;
}

}  // namespace Engine
