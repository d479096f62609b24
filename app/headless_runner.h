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
};

/// Runs headless until the run ends; returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace App
