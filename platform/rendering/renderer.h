#pragma once
// Renderers: what the front-end draws for a scene object. Nothing draws in the engine itself; the
// desktop front-end reads these components each frame from the world's RendererRegistry (which they
// join while enabled), a headless run ignores them.
//
// Material semantics:
//   SharedMaterial()     the material as assigned; may be shared with other renderers, so a change to
//                        it shows on all of them.
//   Material()           this renderer's own material: on first use it copies the shared one (or a
//                        default white one), and from then on the renderer draws that copy. A change
//                        through Material() shows on this renderer only.
//   SetSharedMaterial()  draws `material` as it is, shared (the renderer's own copy is dropped).
//   SetMaterial()        gives the renderer its own copy of `material`.

#include <memory>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/rendering/material.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

class Renderer : public Component {
 public:
  /// The assigned material (null: the front-end's default white); shared with whoever else holds it.
  const std::shared_ptr<Engine::Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
  /// This renderer's own material, copied from the shared one on first use.
  Engine::Material& Material();
  /// Gives this renderer its own copy of `material`.
  void SetMaterial(const Engine::Material& material);
  /// Whether the renderer draws a material of its own (after Material() or SetMaterial()).
  bool HasOwnMaterial() const { return _ownsMaterial; }

  /// Axis-aligned box around what the renderer draws, in world space.
  virtual Bounds WorldBounds() const = 0;

 protected:
  /// Leaves the world's RendererRegistry if the renderer is in it.
  void LeaveRegistry();

 private:
  friend class RendererRegistry;

  std::shared_ptr<Engine::Material> _material;
  bool _ownsMaterial = false;
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

/// The primitive a ShapeRenderer draws, in the object's local space (scaled by its transform):
/// Box 1 × 1 × 1; Sphere of diameter 1; Capsule and Cylinder of diameter 1 and height 2 along y;
/// Plane 10 × 10 on x/z facing +y; Quad 1 × 1 on x/y facing −z. All are centred on the origin.
QUILLON_ENUM(PrimitiveShape, Box, Sphere, Capsule, Cylinder, Plane, Quad);

class ShapeRenderer : public Renderer {
 public:
  ShapeRenderer() = default;
  explicit ShapeRenderer(PrimitiveShape shape) : _shape(shape) {}

  PrimitiveShape Shape() const { return _shape; }
  void SetShape(PrimitiveShape shape) { _shape = shape; }

  /// The shape's box in the object's local space.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const override;

  /// The local box of `shape`.
  static Bounds ShapeBounds(PrimitiveShape shape);

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  PrimitiveShape _shape = PrimitiveShape::Box;
};

/// The world-space box around `local` seen through `localToWorld` (all eight corners transformed).
Bounds TransformBounds(const Matrix4& localToWorld, const Bounds& local);

}  // namespace Engine
