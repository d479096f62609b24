/*
 * Builds the developer console object when the spawner is created, or leaves Console() empty when
 * the configuration declines or the template is missing.
 */
#include "console/console_spawner.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace Main::Console {

void ConsoleSpawner::OnCreated() {
  _config = &ConsoleConfig::Instance();
  if (!_config->EnableDebugConsole()) return;
  // Looked up only once the configuration has agreed, so a build that wants no console logs no
  // warning.
  const Engine::Template console = Engine::Templates::Find(_template);
  if (!console) {
    Engine::Log::Warning(
        "ConsoleSpawner.OnCreated: ConsoleConfig asks for the developer console, which this build does not "
        "carry (got template \"{}\")",
        _template);
    return;
  }
  Engine::GameObject* parent = _parent.Get();
  _console = &world().Instantiate(console, parent != nullptr ? &parent->transform() : nullptr);
}

}  // namespace Main::Console
