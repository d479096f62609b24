#pragma once
// Skin forms on the player's objects: a tower or the base carries one child per skin, built from that
// skin's form under the selected visual, each shown only while its skin is selected (SkinVariant).

#include <functional>
#include <string>

#include "meta/skins/skin_data.h"
#include "platform/rendering/color.h"

namespace Engine {
class GameObject;
}

namespace Content::Templates {

/// Builds one look of a skin on `form` from the skin's data.
using SkinFormBuilder =
    std::function<void(Engine::GameObject& form, const Main::Meta::Skins::SkinData& skin)>;

/// Adds "<name> <index>" children to `parent`, one per skin of SkinsConfig, each built by `build`
/// from its form under the selected visual; only the selected skin's is active. Nothing without
/// skins.
void AddSkinForms(Engine::GameObject& parent, const std::string& name, const SkinFormBuilder& build);

/// Colour `i` of `skin`, or `fallback` when it has fewer.
Engine::Color SkinColor(const Main::Meta::Skins::SkinData& skin, std::size_t i, Engine::Color fallback);

}  // namespace Content::Templates
