#pragma once
// CurrentLevel: the position, in the unbounded level sequence (the tutorial, then the main list
// repeated), of the level built now. It is kept in memory only and reads 0 before the first build
// of the run.
//
// The level manager is its only writer; it sits in the framework core so that the counters and the
// popups below the level manager can read it (the per-level attempt key, the fail window's label).
// Main thread only.

namespace Main::Levels {

class CurrentLevel {
 public:
  CurrentLevel() = delete;

  /// The position of the level built now (0 before the first build).
  static int Index();
  /// Called by the level manager whenever it moves to another position.
  static void SetIndex(int index);
};

}  // namespace Main::Levels
