#pragma once
// GlobalParameters: a few global choices and counters kept in the preference store.
//
// Like PlayerStats it holds nothing in memory: every read loads through the save system, every write
// stores at once, and an absent key reads its default without writing. Main thread only.
//
// DoubleLevelNumber is stored as decimal text in a fixed, locale-independent form: the shortest text
// that reads back as the same double, with "." as the decimal mark ("2", "2.5", "1e+20").
// AttemptCount is stored per level: its key is "ATTEMPT_COUNT_" + CurrentLevel::Index() (the level
// manager's CurrentLevelIndex), formed anew on every access, so after the level index changes the same
// property addresses another value. A read-modify-write must not span a change of the level index.

#include <optional>
#include <string>
#include <string_view>

class GlobalParameters {
 public:
  GlobalParameters() = delete;

  static constexpr std::string_view SKIN_ID_KEY = "SkinIDG";
  static constexpr std::string_view LEVEL_NUMBER_KEY = "LEVELNUM";
  /// The attempt key's format; {0} is the current level index in decimal.
  static constexpr std::string_view ATTEMPT_COUNT_KEY_FORMAT = "ATTEMPT_COUNT_{0}";

  /// The skin chosen in the older skin switcher ("SkinIDG", default 0).
  static int SkinID();
  static void SetSkinID(int value);

  /// The level number the win popup shows and advances ("LEVELNUM", default 1). A stored text that
  /// is not a number reads 1 and is reported once (Main::Saving::StoredValues).
  static double DoubleLevelNumber();
  /// Stores `value` as its decimal text.
  static void SetDoubleLevelNumber(double value);

  /// Attempts at the current level (default 0; a damaged value reads 0 and is reported once).
  static int AttemptCount();
  static void SetAttemptCount(int value);
  /// The key AttemptCount uses now.
  static std::string AttemptCountKey();

  /// The decimal text DoubleLevelNumber stores for `value`.
  static std::string FormatLevelNumber(double value);
  /// The number `text` is in that form: the whole text, an optional "-", digits with an optional
  /// "." and exponent, or inf / nan. Throws Main::Saving::SaveParseError otherwise.
  static double ParseLevelNumber(std::string_view text);
  /// The same, answering nothing for a text that is not a number.
  static std::optional<double> TryParseLevelNumber(std::string_view text);
};
