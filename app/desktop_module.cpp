/*
 * Finds the front-end library beside the executable, opens it and calls its entry point with the
 * run's options. RunDesktopModule chains the steps: DesktopModulePath builds the path,
 * LoadDesktopModule turns it into a function pointer, and an exception from either becomes exit
 * code 2. HasDisplay stands apart and reads only the environment.
 */
#include "app/desktop_module.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace App {

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset: DISPLAY="" alone names no display.
    return v != nullptr && *v != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::filesystem::path DesktopModulePath(const std::filesystem::path& executable) {
  std::filesystem::path program = executable;
  if (program.empty()) {
    std::error_code error;
    program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
      throw std::runtime_error(fmt::format(
          "DesktopModule.DesktopModulePath: cannot tell where the program lies (got /proc/self/exe: {})",
          error.message()));
  }
  return program.parent_path() / kDesktopModuleName;
}

DesktopEntry LoadDesktopModule(const std::filesystem::path& path) {
  // RTLD_NOW: a symbol the program does not provide shows here, with its name, not mid-game. The
  // handle stays open for the process; the module's code runs until the program ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    throw std::runtime_error(fmt::format("DesktopModule.Load: cannot open the desktop front-end {} (got {})",
                                         path.string(), reason != nullptr ? reason : "no reason given"));
  }
  // Clears any earlier loader error, so that the reason read after dlsym belongs to this lookup.
  dlerror();
  void* entry = dlsym(module, kDesktopEntryName);
  if (entry == nullptr) {
    const char* reason = dlerror();
    throw std::runtime_error(fmt::format("DesktopModule.Load: {} has no entry point {} (got {})",
                                         path.string(), kDesktopEntryName,
                                         reason != nullptr ? reason : "a null symbol"));
  }
  return reinterpret_cast<DesktopEntry>(entry);
}

int RunDesktopModule(const RunOptions& options) {
  DesktopEntry run = nullptr;
  try {
    run = LoadDesktopModule(DesktopModulePath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon: no window can be opened: %s\n", e.what());
    return 2;
  }
  // Called outside the try, so an exception from the running window is not reported as a module
  // that failed to load.
  return run(options);
}

}  // namespace App
