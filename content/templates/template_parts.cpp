/*
 * Creates a child object, scales it and gives it a shape renderer with its own material.
 */
#include "content/templates/template_parts.h"

#include "platform/scene/world.h"

namespace Content::Templates {

Engine::GameObject& AddMesh(Engine::GameObject& parent, std::string name, Engine::PrimitiveShape shape,
                            Engine::Vector3 localPosition, Engine::Vector3 localScale, Engine::Color color) {
  Engine::GameObject& mesh = parent.world().CreateObject(std::move(name), &parent.transform(), localPosition);
  mesh.transform().SetLocalScale(localScale);
  // The second argument asks for see-through drawing: alpha 0.16 gives true, 1 gives false.
  mesh.AddComponent<Engine::ShapeRenderer>(shape).SetMaterial(Engine::Material(color, color.a < 1.0f));
  return mesh;
}

}  // namespace Content::Templates
