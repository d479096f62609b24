#pragma once
// Small builders shared by the game's templates and the level's scenery.

#include <string>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Content::Templates {

/// A child of `parent` at `localPosition`, drawing `shape` scaled by `localScale` in `color` (a
/// colour with alpha below 1 is drawn see-through).
Engine::GameObject& AddMesh(Engine::GameObject& parent, std::string name, Engine::PrimitiveShape shape,
                            Engine::Vector3 localPosition, Engine::Vector3 localScale, Engine::Color color);

/// A user-interface child of `parent`, anchored and pivoted at `anchor` (0..1 of the parent), its
/// pivot `position` away from the anchor, `size` big.
Engine::RectTransform& AddUIRect(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size);
/// A plain image that lets the pointer through.
Engine::Image& AddUIImage(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                          Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
/// A label that lets the pointer through.
Engine::Text& AddUIText(Engine::GameObject& parent, std::string name, std::string text, int fontSize,
                        Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);

/// A blob shadow under `parent`: a dark disc of `radius` on the ground that follows it and shrinks as it
/// rises (Misc::FakeShadow::FakeShadow). Returns the shadow's object.
Engine::GameObject& AddShadow(Engine::GameObject& parent, float radius);

// Registration of the template families (game_templates.cpp calls them).
void RegisterUnitTemplates();
void RegisterHudTemplates();
void RegisterEffectTemplates();

}  // namespace Content::Templates
