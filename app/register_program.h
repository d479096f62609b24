#pragma once
// What the game's programs are made of: every layer's kinds, configuration classes, templates,
// scenes and clip generators.

#include "platform/registry/registry.h"

namespace App {

/// Registers the game (content/ and all it links) and the layers only the programs use: the device
/// services, the developer console, the toolkit and the modules. Call it once, before any data is
/// read; it reads no resource.
void RegisterProgram(Engine::Registry& registry);

}  // namespace App
