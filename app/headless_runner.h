#pragma once
// The headless runner: plays the game without a window, for simulation, autoplay and CI.

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct RunOptions {
  bool headless = true;
  bool autoplay = false;
  int frames = 600;            // frames to run when nothing else ends the run
  std::uint64_t seed = 1;
  std::optional<int> levels;   // number of levels to autoplay
  std::string report = "text"; // "text" or "jsonl"
  std::string dataDir;         // preference store folder; empty: the user's data folder
  std::string resources;       // resource root; empty: the shipped resources
  bool acceptTerms = false;

  // Desktop window ----------------------------------------------------------------------------------
  /// Whether --frames was given: the window then closes after that many frames.
  bool framesGiven = false;
  bool fullscreen = false;
  /// Renders the frames off screen at fixed 1/60 s steps and writes this PNG file (empty: no).
  std::string screenshot;
  /// Prints where the frame time goes, once a second (or at the end of a run of --frames).
  bool stats = false;
  /// The first scene; empty: the game's boot scene when registered, else the desktop demo.
  std::string startScene;
  /// Capsules the demo scene adds to load the renderer (0: none).
  int stressCapsules = 0;
};

/// Runs headless until the run ends; returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace App
