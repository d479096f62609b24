#pragma once
// PlayerStats: the player's running counters of plays and wins, kept in the preference store.
//
// Nothing is held in memory: every read loads the value through the save system and every write
// stores it at once. An absent key reads 0 and a read writes nothing. Callers change a counter by
// read-modify-write: SetPlaysCount(PlaysCount() + 1). Main thread only.

#include <string_view>

namespace Main::Player {

class PlayerStats {
 public:
  PlayerStats() = delete;

  static constexpr std::string_view PLAYS_COUNT_KEY = "PlaysCount";
  static constexpr std::string_view WINS_COUNT_KEY = "WinsCount";

  /// Levels started ("PlaysCount"); the game loop adds 1 at every restart.
  static int PlaysCount();
  static void SetPlaysCount(int value);
  /// Levels won ("WinsCount"); the game loop adds 1 at every win.
  static int WinsCount();
  static void SetWinsCount(int value);
};

}  // namespace Main::Player
