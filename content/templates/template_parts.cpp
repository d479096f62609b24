#include "content/templates/template_parts.h"

#include "platform/scene/world.h"

namespace Content::Templates {

Engine::GameObject& AddMesh(Engine::GameObject& parent, std::string name, Engine::PrimitiveShape shape,
                            Engine::Vector3 localPosition, Engine::Vector3 localScale, Engine::Color color) {
  Engine::GameObject& mesh = parent.world().CreateObject(std::move(name), &parent.transform(), localPosition);
  mesh.transform().SetLocalScale(localScale);
  mesh.AddComponent<Engine::ShapeRenderer>(shape).SetMaterial(Engine::Material(color, color.a < 1.0f));
  return mesh;
}

Engine::RectTransform& AddUIRect(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size) {
  Engine::RectTransform& rect =
      Engine::CreateUIObject(parent.world(), std::move(name), &Engine::RectTransform::Of(parent));
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

Engine::Image& AddUIImage(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                          Engine::Vector2 position, Engine::Vector2 size, Engine::Color color) {
  auto& image = AddUIRect(parent, std::move(name), anchor, position, size).gameObject().AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

Engine::Text& AddUIText(Engine::GameObject& parent, std::string name, std::string text, int fontSize,
                        Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
  auto& label = AddUIRect(parent, std::move(name), anchor, position, size).gameObject().AddComponent<Engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(Engine::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace Content::Templates
