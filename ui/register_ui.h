#pragma once
// The user interface's configuration classes, PopupsConfig and InputConfig, and the start popup's
// openers of the meta popups this layer has (daily reward, skins). The popup templates themselves
// belong to the game (content/).

#include "platform/registry/registry.h"

namespace Main::UI {

/// Registers the user interface and what it links (the meta layer, the sound system and below).
void RegisterUi(Engine::Registry& registry);

}  // namespace Main::UI
