#pragma once
// Visuals: whole looks of the game (themes). VisualData is one visual; UnlockableVisualData one that
// a player unlocks, with its lock flag and progress in the store:
//   ID + "_locked"                    "True" or "False" (absent: IsLockedAtStart)
//   "PROGRESS_SELECTED_" + ID         int, default 0
//   "STATIC_Selected_ID_InProgress"   text shared by every visual, default "-1"

#include <string>

#include "platform/resources/assets.h"

namespace Main::Meta::Skins {

/// One visual; its asset name is used in messages.
class VisualData : public Engine::Asset {
 public:
  /// The asset name without its folders ("Visuals/Desert" is "Desert").
  std::string DisplayName() const;

  QUILLON_SERIALIZABLE_NO_FIELDS(VisualData, Engine::Asset)
};

class UnlockableVisualData : public VisualData {
 public:
  std::string ID;
  bool IsLockedAtStart = false;
  /// Levels to pass before the visual unlocks.
  int levelsToUnlock = 8;
  std::string sprite;
  std::string spriteBackground;

  /// The stored flag; a key that is absent, or text that is not "True"/"False" (any case), reads as
  /// IsLockedAtStart.
  bool IsLocked() const;
  /// Stores "True" or "False".
  void SetIsLocked(bool locked) const;
  int Progress() const;
  void SetProgress(int progress) const;
  static std::string CurrentSelectedID();
  static void SetCurrentSelectedID(const std::string& id);

  QUILLON_SERIALIZABLE(UnlockableVisualData, VisualData, ID, IsLockedAtStart, levelsToUnlock, sprite,
                       spriteBackground)
};

}  // namespace Main::Meta::Skins
