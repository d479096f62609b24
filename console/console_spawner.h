#pragma once
// ConsoleSpawner: creates the developer console when ConsoleConfig says this build has one.
//
// On creation it takes ConsoleConfig's instance and, when EnableDebugConsole() is true, builds the
// console's template under its parent. Only development builds register that template
// (kConsoleTemplate); a build without it creates no console, says so when the configuration asks
// for one, and no command can be typed.

#include <string>
#include <string_view>

#include "console/console_config.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::Console {

/// The template of the console object (a DeveloperConsole), registered in development builds.
inline constexpr std::string_view kConsoleTemplate = "DeveloperConsole";

class ConsoleSpawner : public Engine::Component {
 public:
  ConsoleSpawner() = default;
  /// A spawner building `consoleTemplate` under `parent` (empty: a root object).
  ConsoleSpawner(std::string consoleTemplate, Engine::GameObject* parent)
      : _template(std::move(consoleTemplate)), _parent(parent) {}

  /// The console object it built; empty when the configuration or the build has none.
  Engine::GameObject* Console() const { return _console.Get(); }

 protected:
  void OnCreated() override;

 private:
  std::string _template = std::string(kConsoleTemplate);
  Engine::Ref<Engine::GameObject> _parent;  // where the console goes; empty: the scene's root
  const ConsoleConfig* _config = nullptr;
  Engine::Ref<Engine::GameObject> _console;
};

}  // namespace Main::Console
