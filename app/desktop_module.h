#pragma once
// The desktop front-end (app/desktop/) is a module beside the program, libquillon_desktop.so, opened
// only when a window is to be shown: a headless run, the bot and the tools never load SDL, OpenGL,
// the mixer, the font and image libraries and what those pull in. The module finds the program's
// own code in the executable, which exports it.

#include <filesystem>
#include <string>

#include "app/headless_runner.h"

namespace App {

/// The module's file name; it is looked for in the executable's folder.
inline constexpr const char* kDesktopModuleName = "libquillon_desktop.so";
/// The module's entry point: runs the window until it is closed and returns the exit code.
inline constexpr const char* kDesktopEntryName = "QuillonRunDesktop";
using DesktopEntry = int (*)(const RunOptions& options);

/// Whether a window can be opened here at all (an X11 or Wayland display is named).
bool HasDisplay();

/// Where the module is looked for: kDesktopModuleName beside `executable` (empty: the running
/// program, /proc/self/exe).
std::filesystem::path DesktopModulePath(const std::filesystem::path& executable = {});

/// The entry point of the module at `path`, opened once and kept for the process. Throws
/// std::runtime_error naming the path and the loader's reason when it cannot be opened or lacks the
/// entry point.
DesktopEntry LoadDesktopModule(const std::filesystem::path& path);

/// Opens the module beside the program and runs the window. When the module cannot be loaded, the
/// reason goes to standard error and the exit code is 2.
int RunDesktopModule(const RunOptions& options);

}  // namespace App
