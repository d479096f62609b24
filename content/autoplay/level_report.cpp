/*
 * Turns the figures of one played level into a single line of text or JSON, rounding the JSON
 * numbers so that they stay short.
 */
#include "content/autoplay/level_report.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/json/json.h"

namespace Content::Autoplay {

double RoundedTo(double value, int decimals) {
  // Dividing by the exact power of ten gives the double nearest the decimal, which prints short.
  const double scale = std::pow(10.0, decimals);
  // For 17.5333 and 3 decimals, 17533.3 rounds to 17533 and gives 17.533. Halves round away from
  // zero.
  return std::round(value * scale) / scale;
}

std::string FormatReport(const LevelReport& report, ReportFormat format) {
  const char* result = report.won ? "win" : "fail";
  if (format == ReportFormat::Jsonl) {
    Engine::Json j{{"event", "level_end"},
                   {"level_index", report.levelIndex},
                   {"level", report.level},
                   {"result", result},
                   {"enemies_total", report.enemiesTotal},
                   {"enemies_alive", report.enemiesAlive},
                   {"enemies_killed", report.enemiesTotal - report.enemiesAlive},
                   {"road_length", RoundedTo(report.roadLength, 3)},
                   {"grenade_thrown", report.grenadeThrown}};
    // The key is written only for a timeout, so a reader must take its absence as false.
    if (report.timedOut) j["timeout"] = true;
    j["sim_seconds"] = RoundedTo(report.simSeconds, 3);
    j["wall_ms"] = RoundedTo(report.wallMs, 1);
    return j.dump();
  }
  // `{:<4}` pads "win" to the width of "fail", which keeps the following column aligned. Killed
  // enemies are derived, not stored: 6 in total with 2 alive prints 4.
  return fmt::format("level {}  {:<4}  enemies {} killed {}  road {:.2f}  sim {:.2f} s  wall {:.1f} ms  {}{}",
                     report.levelIndex, result, report.enemiesTotal,
                     report.enemiesTotal - report.enemiesAlive, report.roadLength, report.simSeconds,
                     report.wallMs, report.level, report.timedOut ? "  (timed out)" : "");
}

}  // namespace Content::Autoplay
