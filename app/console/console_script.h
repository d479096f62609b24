#pragma once
// ConsoleScript: lines typed into the game's developer console without a keyboard (development
// builds only): the --console-command lines, then, when asked, what arrives on standard input.
//
// After every frame the runner calls AfterFrame. Once the console exists and has had its first frame
// (the game scene runs and its first level is built), it types one line per frame and prints the
// line ("> line") and what it produced to `out`, one line each; a failure's line starts with
// "error: ", a warning's with "warning: ". Standard input is read without waiting, every frame while
// nothing else waits: the lines that have arrived are typed, and reading stops at its end.

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace App {

class ConsoleScript {
 public:
  /// Types `lines`, then (with `readStdin`) the lines of standard input, printing to `out`.
  ConsoleScript(std::vector<std::string> lines, bool readStdin, std::FILE* out = stdout);

  /// Types the next line when the console is ready. True while lines remain (or may still come).
  bool AfterFrame();
  /// Whether every line was typed and standard input (when read) has ended.
  bool Done() const { return _pending.empty() && !_readingStdin; }
  /// Whether the console has appeared and been ready.
  bool Started() const { return _started; }
  /// Whether some line failed.
  bool Failed() const { return _failed; }
  /// Whether lines wait to be typed.
  bool HasPending() const { return !_pending.empty(); }

 private:
  void ReadStdin();

  std::deque<std::string> _pending;
  std::string _partial;
  std::FILE* _out;
  bool _readingStdin;
  bool _started = false;
  bool _failed = false;
};

}  // namespace App
