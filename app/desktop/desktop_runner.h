#pragma once
// The desktop front-end: a window that shows the world every frame and feeds it input and sound.
//
//   SDL2 window (540 × 960 by default, resizable, high-density aware) with an OpenGL 3.3 core
//   context through libepoxy and vsync. Each frame: SDL events → Engine::Input, World::Step(real
//   delta), the scene and the UI drawn, the buffers swapped, then a sleep when the frame came in
//   under Time::TargetFrameRate() (vsync alone may not hold it). The engine's Screen follows the
//   drawable size in pixels and the display's density. Closing the window (or Application::Quit)
//   ends the world with World::Shutdown, which commits the preference store.
//
// The first scene is RunOptions::startScene, else the boot scene when the game registered one
// (kBootSceneName), else the demo scene (the title bar and the log then say it is a demo).
//
// The program reaches RunDesktop through the module's entry point (app/desktop_module.h); tests
// and tools that link the front-end call it directly.

#include <string>

#include "app/desktop_module.h"
#include "app/headless_runner.h"

namespace App {

/// Runs the window until it is closed (or --frames pass); returns the process exit code.
int RunDesktop(const RunOptions& options);

}  // namespace App
