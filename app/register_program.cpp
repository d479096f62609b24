/*
 * Fills the one registry by passing it to each layer's own registration function in turn, the game
 * content first and the modules last.
 */
#include "app/register_program.h"

#include "console/register_console.h"
#include "content/register_content.h"
#include "device/register_device.h"
#include "modules/register_modules.h"
#include "platform/registry/registry.h"
#include "toolkit/register_toolkit.h"

namespace App {

void RegisterProgram(Engine::Registry& registry) {
  Content::RegisterContent(registry);
  Core::RegisterDevice(registry);
  Main::Console::RegisterConsole(registry);
  Misc::RegisterToolkit(registry);
  Misc::RegisterModules(registry);
}

}  // namespace App
