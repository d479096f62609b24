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

#include <string>

#include "app/headless_runner.h"

namespace App {

/// Whether a window can be opened here at all (an X11 or Wayland display is named).
bool HasDisplay();

/// Runs the window until it is closed (or --frames pass); returns the process exit code.
int RunDesktop(const RunOptions& options);

}  // namespace App
