#pragma once
// Small builders of the game's 3D pieces, shared by the templates and the level's scenery (the
// interface's builders are in ui_parts.h).

#include <string>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/game_object.h"

namespace Content::Templates {

/// A child of `parent` at `localPosition`, drawing `shape` scaled by `localScale` in `color` (a
/// colour with alpha below 1 is drawn see-through).
Engine::GameObject& AddMesh(Engine::GameObject& parent, std::string name, Engine::PrimitiveShape shape,
                            Engine::Vector3 localPosition, Engine::Vector3 localScale, Engine::Color color);

/// A blob shadow under `parent`: a dark disc of `radius` on the ground that follows it and shrinks as it
/// rises (Misc::FakeShadow::FakeShadow). Returns the shadow's object.
Engine::GameObject& AddShadow(Engine::GameObject& parent, float radius);

// Registration of the template families (game_templates.cpp calls them).
void RegisterUnitTemplates();
void RegisterHudTemplates();
void RegisterEffectTemplates();

}  // namespace Content::Templates
