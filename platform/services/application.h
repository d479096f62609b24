#pragma once
// Application: services of the running program — opening a web address in the browser, quitting,
// the version text and the build flags.
//
// OpenURL accepts http and https addresses only. It hands the address to the desktop's opener
// ("xdg-open") as one argument of its argument vector, never through a shell, so no character of the
// address can change what runs. A headless world (tests, the headless runner) opens nothing: the
// address is recorded and logged instead. Quit does not end the process: it raises a flag that the
// program's runner reads after the frame.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application {
 public:
  Application() = delete;

  /// Whether OpenURL accepts `url`: "http://" or "https://" (in any case) followed by a host, with no
  /// space or control character anywhere.
  static bool IsWebAddress(std::string_view url);
  /// Opens `url` in the system browser (headless: records it). Returns false, after a warning, for an
  /// address that is not a web address or when the opener cannot be started.
  static bool OpenURL(std::string_view url);
  /// Every address OpenURL accepted since the process state was last reset, oldest first.
  static const std::vector<std::string>& OpenedURLs();

  /// Asks the runner to end the program after this frame.
  static void Quit();
  static bool IsQuitRequested();

  /// The program's version text ("0.1.0").
  static const std::string& Version();
  /// Whether this is a development build (developer console and debug tools).
  static bool IsDevelopmentBuild();
  /// Whether the program runs inside an editor. Quillon has none: always false.
  static bool IsEditor() { return false; }
};

}  // namespace Engine
