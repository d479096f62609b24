#include "console/console_config.h"

namespace Main::Console {

namespace {
#ifdef QUILLON_DEV_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif
}  // namespace

// The engine has no editor mode: the game always runs as a player build.
bool ConsoleConfig::EnableDebugConsole() const {
  return EnableDebugConsole(kDevelopmentBuild, false);
}

bool ConsoleConfig::EnableDebugConsole(bool isDevelopmentBuild, bool isEditor) const {
  return (_isAutoEnableIfDebugBuild && isDevelopmentBuild && !isEditor) || _enableDebugConsole;
}

}  // namespace Main::Console
