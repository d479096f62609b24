#pragma once
// GameFlags: the game loop's two flags as the toolkit reads them (GameLogic::Instance()->States).
// Without a game loop in the scene a level counts as not started and the game as not paused.

namespace Toolkit {

class GameFlags {
 public:
  GameFlags() = delete;
  /// Whether a level is being played.
  static bool IsStarted();
  /// Whether the game is paused.
  static bool IsPaused();
};

}  // namespace Toolkit
