#pragma once
// The game's registrations: the level kind "QuillonLevelData", the templates of a level's pieces
// (Templates::RegisterGameTemplates), the popup, background and screen templates
// (Popups::RegisterPopupTemplates), and the scenes "Boot", "Loader" and "Game" with the start-up hook
// (Scenes::AddGameScenes).

#include "platform/registry/registry.h"

namespace Content {

/// Registers the game and what it links (the loop tier, the level mechanics and below). Reads no
/// resource, so it may run before the resource root is chosen.
void RegisterContent(Engine::Registry& registry);

}  // namespace Content
