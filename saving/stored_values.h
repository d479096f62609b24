#pragma once
// StoredValues: reading saved values that may be damaged, without letting them stop the game.
//
// The preference store is outside input: a value may be out of its range, of the wrong kind, a record
// that does not parse, or a counter at the edge of its type. Whoever reads such a value at start
// would otherwise fail on every launch. These readers answer the default or a clamped value instead,
// and report the value once per run and key, as a warning naming the key, the reason and what the
// game uses instead:
//   LevelManager.LevelIndex: the value saved under "LevelIndex" is below 0; 0 is used (got -5)
// The damaged value stays in the store until the game writes the key again. Main thread only.

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "saving/save_system.h"

namespace Main::Saving {

class StoredValues {
 public:
  StoredValues() = delete;

  /// Logs `message` as a warning, unless a value saved under `key` was reported already this run.
  static void Report(std::string_view key, const std::string& message);
  /// Whether a value saved under `key` was reported this run.
  static bool WasReported(std::string_view key);

  /// The integer saved under `key` (`defaultValue` when absent), held within [`minimum`, `maximum`].
  /// A value of another kind answers `defaultValue`, a value outside the range the nearest bound;
  /// both are reported as the fault of `reader` ("LevelManager.LevelIndex").
  static int LoadInt(std::string_view key, int defaultValue, std::string_view reader, int minimum = INT_MIN,
                     int maximum = INT_MAX);
  /// `value` + 1 for the counter saved under `key`; at INT_MAX it stays there and is reported, so a
  /// counter saturates and never overflows.
  static int Increment(std::string_view key, int value, std::string_view reader);

  /// The record saved under `key`, or `defaultValue` when there is none or its text is not a T; that
  /// text is reported with the parser's reason as the fault of `reader`.
  template <class T>
  static T LoadRecord(std::string_view key, T defaultValue, std::string_view reader) {
    // One of the two places that catch a parse error: a damaged record must not fail every start.
    try {
      return SaveSystem::Load<T>(key, defaultValue);
    } catch (const SaveParseError& e) {
      ReportUnreadable(key, reader, e.what());
      return defaultValue;
    }
  }
  /// `text`, read from the store under `key`, as a T; nothing when it is not one (reported as for
  /// LoadRecord).
  template <class T>
  static std::optional<T> ParseRecord(std::string_view key, std::string_view text, std::string_view reader) {
    // The other place: the same reason as in LoadRecord.
    try {
      return Detail::ParseStored<T>(key, text);
    } catch (const SaveParseError& e) {
      ReportUnreadable(key, reader, e.what());
      return std::nullopt;
    }
  }

 private:
  static void ReportUnreadable(std::string_view key, std::string_view reader, const std::string& reason);
};

}  // namespace Main::Saving
