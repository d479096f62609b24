#pragma once
// ConsoleConfig: whether the developer console is created.

#include "framework/config/object_config.h"

namespace Main::Console {

class ConsoleConfig : public Configuration::ObjectConfig<ConsoleConfig> {
 public:
  /// Whether this build creates the console: automatically in a development build outside the
  /// editor, or in every build when forced on.
  bool EnableDebugConsole() const;
  /// The same rule for a build of the given kind.
  bool EnableDebugConsole(bool isDevelopmentBuild, bool isEditor) const;

 private:
  bool _enableDebugConsole = false;
  bool _isAutoEnableIfDebugBuild = true;

  QUILLON_CONFIG(ConsoleConfig, _enableDebugConsole, _isAutoEnableIfDebugBuild)
};

}  // namespace Main::Console
