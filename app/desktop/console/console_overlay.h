#pragma once
// ConsoleOverlay: the developer console's window over the running game (development builds only),
// drawn with Dear ImGui.
//
// The backquote key opens and closes it (Escape also closes it) whenever the scene has a console
// (Engine::DeveloperConsole::Current()); the game keeps running underneath. While it is open it has
// the keyboard: no key reaches the game, and neither does the mouse over the console's window. It
// shows the console's scroll-back in the colours of the log levels, types a line on Enter, completes
// the command name on Tab and walks the history with Up and Down. Closed, it costs nothing a frame.
// It also types the --console-command lines once the game has booted (ConsoleScript).

#include <SDL.h>

#include <memory>
#include <string>

#include "app/console/console_script.h"
#include "app/headless_runner.h"

namespace App {

class ConsoleOverlay {
 public:
  /// Sets Dear ImGui up on the window's OpenGL context; `fontFolder` holds the DejaVu fonts.
  ConsoleOverlay(SDL_Window* window, SDL_GLContext context, const RunOptions& options,
                 const std::string& fontFolder);
  ~ConsoleOverlay();
  ConsoleOverlay(const ConsoleOverlay&) = delete;
  ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

  /// Takes one SDL event first; true when the console used it and the game must not see it.
  bool HandleEvent(const SDL_Event& event);
  /// After each frame of the game: opens the console for --console, types a scripted line.
  void AfterFrame();
  /// Draws the open console into the bound framebuffer.
  void Render();

 private:
  bool IsOpen() const;
  void SetOpen(bool open);
  void DrawWindow();

  SDL_Window* _window;
  bool _openAtStart;
  ConsoleScript _script;
  std::string _input;
  bool _focusInput = false;
  bool _scrollToBottom = false;
  bool _swallowBackquoteText = false;
};

}  // namespace App
